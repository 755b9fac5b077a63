// SPDX-License-Identifier: GPL-3.0-or-later
// Chooses the folder of a rig backup.
#include "backupfolderdialog.h"

#include <QCheckBox>
#include <QGridLayout>

// The check box is parented to the dialog, so it is deleted with it; its starting state comes from
// addToList, and it is placed into the layout only at the end of the constructor.
BackupFolderDialog::BackupFolderDialog(const QString &folder, bool addToList, QWidget *parent)
    : QFileDialog(parent, tr("Back up all dimmers into"), folder)
    , m_addToList(new QCheckBox(tr("Also add the configurations to the list"), this))
{
    setObjectName(QStringLiteral("BackupFolderDialog"));
    // The toolkit's own dialog: the desktop's has no room for the check box.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
    setLabelText(QFileDialog::Accept, tr("Back up"));
    m_addToList->setObjectName(QStringLiteral("cBAddToList"));
    m_addToList->setChecked(addToList);
    // The toolkit's dialog lays itself out in a grid, and the box goes into a new row below the
    // last one, spanning every column; if the layout is not a grid, the box is never placed.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_addToList, grid->rowCount(), 0, 1, grid->columnCount());
}

bool BackupFolderDialog::addToList() const
{
    return m_addToList->isChecked();
}

QString BackupFolderDialog::folder() const
{
    // In Directory mode the first selected entry is the chosen folder; nothing selected gives an
    // empty string.
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
