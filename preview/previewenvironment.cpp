// SPDX-License-Identifier: GPL-3.0-or-later
// What the stage plan asks of its surroundings: settings, layout folder and dialogs; tests hand in their own.
#include "previewenvironment.h"

#include "plainmessage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

PreviewEnvironment PreviewEnvironment::completed() const
{
    // Works on a copy: members the caller supplied are kept and only empty ones get a default, so
    // a test can replace a single dialog.
    PreviewEnvironment env = *this;
    if (!env.openFileName) {
        env.openFileName = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
            return QFileDialog::getOpenFileName(parent, caption, dir, filter);
        };
    }
    if (!env.saveFileName) {
        env.saveFileName = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
            return QFileDialog::getSaveFileName(parent, caption, dir, filter);
        };
    }
    if (!env.question) {
        env.question = [](QWidget *parent, const QString &title, const QString &text) {
            // Only an explicit Yes gives true. No, or any other way the box is left, gives false.
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes;
        };
    }
    if (!env.failure) {
        env.failure = [](QWidget *parent, const QString &title, const QString &text, const QString &details) {
            // File names come from outside: shown as typed, never as markup.
            plainMessage(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::NoButton,
                         QString(), details);
        };
    }
    if (!env.unsaved) {
        env.unsaved = [](QWidget *parent, const QString &title, const QString &text) {
            // Save is the default button, and its text becomes "Save…".
            const int answer = plainMessage(parent, QMessageBox::Warning, title, text,
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Save, QCoreApplication::translate("PreviewEnvironment", "Save…"));
            // Any answer other than Save or Discard, including closing the box, is treated as
            // Cancel.
            return answer == QMessageBox::Save      ? Unsaved::Save
                   : answer == QMessageBox::Discard ? Unsaved::Discard
                                                    : Unsaved::Cancel;
        };
    }
    return env;
}
