// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of dimmers to connect to, one row with a tick box (and password) per dimmer.
#include "devicesdialog.h"
#include "ui_devicesdialog.h"

#include "loginwidget.h"

#include <QCheckBox>
#include <QPushButton>

// Builds one LoginWidget row per discovered device in the scroll area and keeps the rows in
// loginWidgets in the given order. setAllChecked ticks or unticks every row when the check-all box
// toggles. selectedDevices, read after the dialog is accepted, returns each ticked row's device
// with its password. OK and Cancel only accept or reject.
DevicesDialog::DevicesDialog(const QList<DeviceInfo> &devices, const QString &message, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DevicesDialog)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    resize(InitialWidth, InitialHeight);

    ui->lMessage->setText(message);
    ui->lMessage->setVisible(!message.isEmpty());

    for (const DeviceInfo &device : devices) {
        auto *row = new LoginWidget(device, ui->scrollAreaWidgetContents);
        ui->devicesLayout->addWidget(row);
        loginWidgets.append(row);
    }
    // The trailing stretch keeps the rows packed at the top when they fill less than the area's
    // height.
    ui->devicesLayout->addStretch();

    connect(ui->pBOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pBCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cBCheckAll, &QCheckBox::toggled, this, &DevicesDialog::setAllChecked);
}

DevicesDialog::~DevicesDialog()
{
    delete ui;
}

void DevicesDialog::setAllChecked(bool checked)
{
    for (LoginWidget *row : qAsConst(loginWidgets))
        row->setCanconnect(checked);
}

QList<QPair<DeviceInfo, QString>> DevicesDialog::selectedDevices() const
{
    QList<QPair<DeviceInfo, QString>> selected;
    for (const LoginWidget *row : loginWidgets) {
        if (row->isChecked())
            selected.append(qMakePair(row->deviceInfo(), row->password()));
    }
    return selected;
}
