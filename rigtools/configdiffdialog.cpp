// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog around the difference view.
#include "configdiffdialog.h"

#include "configdiffview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The view is parented to the dialog, and the dialog's buttons decide what exec() returns.
ConfigDiffDialog::ConfigDiffDialog(Purpose purpose, const QString &title, const QString &heading,
                                   const QList<ConfigDifferenceGroup> &groups, const QString &beforeTitle,
                                   const QString &afterTitle, QWidget *parent)
    : QDialog(parent)
    , m_view(new ConfigDiffView(this))
{
    setObjectName(QStringLiteral("ConfigDiffDialog"));
    setWindowTitle(title);
    resize(760, 540);

    auto *headingLabel = new QLabel(heading, this);
    headingLabel->setObjectName(QStringLiteral("lDiffHeading"));
    // Shown as plain text, because the heading can hold names that come from dimmers.
    headingLabel->setTextFormat(Qt::PlainText);
    headingLabel->setWordWrap(true);
    m_view->setComparison(groups, beforeTitle, afterTitle);

    auto *buttons = new QDialogButtonBox(this);
    // Send gives Send (accept role) and Cancel; Compare gives only Close, which rejects.
    if (purpose == Purpose::Send) {
        m_send = buttons->addButton(tr("Send"), QDialogButtonBox::AcceptRole);
        m_send->setObjectName(QStringLiteral("pBSend"));
        buttons->addButton(QDialogButtonBox::Cancel);
        // The user chose to send; Enter goes on with it, Esc or Cancel writes nothing.
        m_send->setDefault(true);
    } else {
        buttons->addButton(QDialogButtonBox::Close);
    }
    // Only Send makes exec() return Accepted; Cancel, Close and Esc all end the dialog as
    // rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
}
