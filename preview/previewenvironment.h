// SPDX-License-Identifier: GPL-3.0-or-later
// What the stage plan asks of its surroundings: settings, layout folder and dialogs; tests hand in their own.
#pragma once

#include <QString>

#include <functional>

class QSettings;
class QWidget;

struct PreviewEnvironment
{
    // The answers to a question about unsaved changes.
    enum class Unsaved { Save, Discard, Cancel };

    // Answers a file dialog: parent, caption, start path, filter; an empty text is a cancel.
    using FileDialog = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    // Asks a Yes/No question (parent, title, text) whose default answer is No.
    using Question = std::function<bool(QWidget *, const QString &, const QString &)>;
    // Shows a failure (parent, title, text, details such as the file and the place in it).
    using Failure = std::function<void(QWidget *, const QString &, const QString &, const QString &)>;
    // Asks what to do with unsaved changes (parent, title, text): save them, drop them or stop.
    using UnsavedQuestion = std::function<Unsaved(QWidget *, const QString &, const QString &)>;

    // The store of "lastLayout"; nullptr: the application's own settings. Not owned.
    QSettings *settings = nullptr;
    // Start folder of the layout dialogs; empty: the last layout's folder, else the user's
    // documents (never the program's folder, which an installed tool cannot write).
    QString layoutDirectory;
    // Empty functions mean the toolkit's own dialogs and message boxes.
    FileDialog openFileName;
    FileDialog saveFileName;
    Question question;
    Failure failure;
    UnsavedQuestion unsaved;

    // A copy with every empty member replaced by its default.
    PreviewEnvironment completed() const;
};
