// SPDX-License-Identifier: GPL-3.0-or-later
// Chooses the folder of a rig backup, with the choice whether the configurations read also
// go into the list.
#pragma once

#include <QFileDialog>

class QCheckBox;

class BackupFolderDialog : public QFileDialog
{
    Q_OBJECT
public:
    BackupFolderDialog(const QString &folder, bool addToList, QWidget *parent = nullptr);

    bool addToList() const;
    QString folder() const;

private:
    QCheckBox *m_addToList;
};
