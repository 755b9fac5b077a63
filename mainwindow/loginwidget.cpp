// SPDX-License-Identifier: GPL-3.0-or-later
// One row of the devices dialog: a dimmer to tick and, when it has passwords, its password.
#include "loginwidget.h"
#include "ui_loginwidget.h"

#include <QPushButton>

LoginWidget::LoginWidget(const DeviceInfo &info, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LoginWidget)
    , device(info)
{
    ui->setupUi(this);
    connect(ui->pBShowPass, &QPushButton::released, this, &LoginWidget::showPassword);
    ui->lEPasswd->setVisible(device.passwordProtected);
    ui->pBShowPass->setVisible(device.passwordProtected);
    // The name comes from the network: shown as typed, never as markup that could load a file
    // or grow the row.
    ui->lIp->setTextFormat(Qt::PlainText);
    ui->lName->setTextFormat(Qt::PlainText);
    ui->lIp->setText(QHostAddress(device.address.toIPv4Address()).toString());
    ui->lName->setText(device.name);
}

LoginWidget::~LoginWidget()
{
    delete ui;
}

bool LoginWidget::isChecked() const
{
    return ui->cBConnect->isChecked();
}

QString LoginWidget::password() const
{
    // A field that is not offered carries nothing, whatever it may hold.
    return device.passwordProtected ? ui->lEPasswd->text() : QString();
}

void LoginWidget::showPassword()
{
    ui->lEPasswd->setEchoMode(ui->lEPasswd->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                              : QLineEdit::Password);
}

void LoginWidget::setCanconnect(bool can)
{
    ui->cBConnect->setChecked(can);
}
