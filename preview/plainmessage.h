// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes whose text is shown as typed: names and file names from outside are never markup.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Runs a modal message box with a plain text and returns the standard button pressed.
// saveText, when given, replaces the text of the Save button (as in "Save all…"); details,
// when given, is the plain informative text below (the file, the place in it).
int plainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                 const QString &saveText = QString(), const QString &details = QString());
