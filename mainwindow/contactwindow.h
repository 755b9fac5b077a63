// SPDX-License-Identifier: GPL-3.0-or-later
// The maker's contact details, shown from the Help menu.
#pragma once

#include <QDialog>

namespace Ui {
class ContactWindow;
}

class ContactWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ContactWindow(QWidget *parent = nullptr);
    ~ContactWindow() override;

private slots:
    void on_okButton_clicked();

private:
    Ui::ContactWindow *ui;
};
