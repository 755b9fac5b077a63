// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog around the difference view: before a send (Send or Cancel), or to compare (Close).
#pragma once

#include "configdiff.h"

#include <QDialog>

class ConfigDiffView;
class QLabel;
class QPushButton;

class ConfigDiffDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Purpose { Send, Compare };

    // heading says what is compared with what; it is shown as typed (names come from dimmers).
    ConfigDiffDialog(Purpose purpose, const QString &title, const QString &heading,
                     const QList<ConfigDifferenceGroup> &groups, const QString &beforeTitle,
                     const QString &afterTitle, QWidget *parent = nullptr);

    ConfigDiffView *view() const { return m_view; }
    // The Send button of a dialog before a send; nullptr for a comparison.
    QPushButton *sendButton() const { return m_send; }

private:
    ConfigDiffView *m_view;
    QPushButton *m_send = nullptr;
};
