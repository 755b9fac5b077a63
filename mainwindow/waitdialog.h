// SPDX-License-Identifier: GPL-3.0-or-later
// The frameless busy dialog shown while the connection manager works.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

class WaitDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 300;
    static constexpr int Height = 200;

    explicit WaitDialog(QWidget *parent = nullptr);

    using QDialog::show;
    // Shows text, centred on the parent window; a nonzero timeout closes the dialog
    // after that many milliseconds (0: it stays until rejected).
    void show(const QString &text, int mstimeout);

    QString text() const;
    // Changes the text only, leaving the dialog where it is.
    void setText(const QString &text);

private:
    void centre();

    QLabel *label;
    QProgressBar *progress;
    QTimer *timer;
};
