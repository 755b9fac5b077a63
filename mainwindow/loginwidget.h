// SPDX-License-Identifier: GPL-3.0-or-later
// One row of the devices dialog: a dimmer to tick and, when it has passwords, its password.
#pragma once

#include "discovery.h"

#include <QString>
#include <QWidget>

namespace Ui {
class LoginWidget;
}

class LoginWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LoginWidget(const DeviceInfo &info, QWidget *parent = nullptr);
    ~LoginWidget() override;

    bool isChecked() const;
    DeviceInfo deviceInfo() const { return device; }
    // The typed password; empty for a dimmer without passwords.
    QString password() const;

public slots:
    void showPassword();
    void setCanconnect(bool can);

private:
    Ui::LoginWidget *ui;
    DeviceInfo device;
};
