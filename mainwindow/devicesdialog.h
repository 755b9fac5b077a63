// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of dimmers to connect to, one row with a tick box (and password) per dimmer.
#pragma once

#include "discovery.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class LoginWidget;

namespace Ui {
class DevicesDialog;
}

class DevicesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int InitialWidth = 527;
    static constexpr int InitialHeight = 358;

    // message: shown above the rows; hidden when empty.
    DevicesDialog(const QList<DeviceInfo> &devices, const QString &message, QWidget *parent = nullptr);
    ~DevicesDialog() override;

    // The ticked rows in order, each with its typed password.
    QList<QPair<DeviceInfo, QString>> selectedDevices() const;
    QList<LoginWidget *> rows() const { return loginWidgets; }

public slots:
    void setAllChecked(bool checked);

private:
    Ui::DevicesDialog *ui;
    QList<LoginWidget *> loginWidgets;
};
