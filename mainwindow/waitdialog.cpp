// SPDX-License-Identifier: GPL-3.0-or-later
// The frameless busy dialog shown while the connection manager works.
#include "waitdialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

WaitDialog::WaitDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , label(new QLabel(tr("Please Wait"), this))
    , progress(new QProgressBar(this))
    , timer(new QTimer(this))
{
    setObjectName(QStringLiteral("WaitDialog"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    label->setObjectName(QStringLiteral("lWaitText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The texts name dimmers and labels as they came.
    label->setTextFormat(Qt::PlainText);
    progress->setObjectName(QStringLiteral("pBWait"));
    // An empty range makes the bar a moving busy indicator.
    progress->setRange(0, 0);
    layout->addWidget(label);
    layout->addWidget(progress);

    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &QDialog::reject);
    centre();
}

void WaitDialog::show(const QString &text, int mstimeout)
{
    setModal(true);
    centre();
    label->setText(text);
    if (mstimeout != 0)
        timer->start(mstimeout);
    else
        timer->stop();
    QDialog::show();
    // Over any dialog that was open when the operation began: that one is blocked now.
    raise();
    activateWindow();
}

QString WaitDialog::text() const
{
    return label->text();
}

void WaitDialog::setText(const QString &text)
{
    label->setText(text);
}

void WaitDialog::centre()
{
    QRect area(0, 0, Width, Height);
    if (const QWidget *owner = parentWidget())
        area.moveCenter(owner->window()->frameGeometry().center());
    setGeometry(area);
}
