// SPDX-License-Identifier: GPL-3.0-or-later
// What a rig backup did: one row per dimmer with the file written or why it failed.
#pragma once

#include "backuprun.h"

#include <QDialog>

class QTreeWidget;

class BackupSummaryDialog : public QDialog
{
    Q_OBJECT
public:
    enum Column { DimmerColumn, AddressColumn, ResultColumn, ColumnCount };

    BackupSummaryDialog(const QString &folder, const QList<BackupRun::Result> &results, QWidget *parent = nullptr);

    // "Backup into FOLDER: 3 of 4 written, 1 failed."
    static QString headingText(const QString &folder, const QList<BackupRun::Result> &results);
    // The file's name, or "Failed: REASON", or "Not read: cancelled".
    static QString resultText(const BackupRun::Result &result);

    QTreeWidget *table() const { return m_table; }

private:
    QTreeWidget *m_table;
};
