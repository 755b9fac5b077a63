// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes whose text is shown as typed: names and file names from outside are never markup.
#include "plainmessage.h"

#include <QAbstractButton>
#include <QLabel>

int plainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                 const QString &saveText, const QString &details)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) {
        box.setInformativeText(details);
        // The box gives its informative label no format of its own: rich text would be guessed.
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (!saveText.isEmpty()) {
        if (QAbstractButton *save = box.button(QMessageBox::Save))
            save->setText(saveText);
    }
    return box.exec();
}
