// SPDX-License-Identifier: GPL-3.0-or-later
// The maker's contact details, shown from the Help menu.
#include "contactwindow.h"
#include "ui_contactwindow.h"

ContactWindow::ContactWindow(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ContactWindow)
{
    ui->setupUi(this);
    setWindowTitle(tr("VL940 - Contact"));
}

ContactWindow::~ContactWindow()
{
    delete ui;
}

void ContactWindow::on_okButton_clicked()
{
    close();
}
