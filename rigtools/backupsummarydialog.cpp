// SPDX-License-Identifier: GPL-3.0-or-later
// What a rig backup did.
#include "backupsummarydialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Counts the same way as BackupRun::count, but over a plain list, so the heading can be built from
// results alone without a run.
int countOf(const QList<BackupRun::Result> &results, BackupRun::Result::State state)
{
    int n = 0;
    for (const BackupRun::Result &r : results) {
        if (r.state == state)
            ++n;
    }
    return n;
}

} // namespace

BackupSummaryDialog::BackupSummaryDialog(const QString &folder, const QList<BackupRun::Result> &results,
                                         QWidget *parent)
    : QDialog(parent)
    , m_table(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("BackupSummaryDialog"));
    setWindowTitle(tr("Backup"));
    resize(720, 360);

    auto *heading = new QLabel(headingText(folder, results), this);
    heading->setObjectName(QStringLiteral("lBackupHeading"));
    // The folder path is shown as typed, never read as markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_table->setObjectName(QStringLiteral("tWBackupResults"));
    m_table->setRootIsDecorated(false);
    m_table->setColumnCount(ColumnCount);
    m_table->setHeaderLabels({tr("Dimmer"), tr("Address"), tr("Result")});
    m_table->header()->setStretchLastSection(true);
    // One warning icon, shared by every row that was not written.
    const QIcon failedIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const BackupRun::Result &r : results) {
        // Names from dimmers are items' plain text, never markup.
        const QString name = r.read ? r.config.name : r.device.name;
        auto *item = new QTreeWidgetItem(
            m_table, {name, QHostAddress(r.device.address.toIPv4Address()).toString(), resultText(r)});
        if (r.state != BackupRun::Result::Written)
            item->setIcon(ResultColumn, failedIcon);
        // Only rows with a path, that is written ones, get the full path as a tooltip.
        if (!r.path.isEmpty())
            item->setToolTip(ResultColumn, QDir::toNativeSeparators(r.path));
    }
    // The Result column stretches to fill the width; the other two fit their contents.
    m_table->resizeColumnToContents(DimmerColumn);
    m_table->resizeColumnToContents(AddressColumn);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close carries the reject role; connecting it to accept makes closing through the button end
    // the dialog as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
}

QString BackupSummaryDialog::headingText(const QString &folder, const QList<BackupRun::Result> &results)
{
    const int written = countOf(results, BackupRun::Result::Written);
    const int failed = countOf(results, BackupRun::Result::Failed);
    const int cancelled = countOf(results, BackupRun::Result::Cancelled);
    // With 4 results, 3 written and 1 failed, this gives "Backup into F: 3 of 4 written, 1
    // failed."
    QString text = tr("Backup into %1: %2 of %3 written")
                       .arg(QDir::toNativeSeparators(folder))
                       .arg(written)
                       .arg(results.size());
    if (failed > 0)
        text += tr(", %1 failed").arg(failed);
    if (cancelled > 0)
        text += tr(", %1 not read (cancelled)").arg(cancelled);
    // The full stop comes after whichever optional parts were added.
    return text + QLatin1Char('.');
}

QString BackupSummaryDialog::resultText(const BackupRun::Result &result)
{
    switch (result.state) {
    // Only the file name is shown here; the full path is in the row's tooltip.
    case BackupRun::Result::Written: return QFileInfo(result.path).fileName();
    case BackupRun::Result::Failed: return tr("Failed: %1").arg(result.error);
    case BackupRun::Result::Cancelled:
    // Pending is handled like Cancelled, because finish() turns every unanswered dimmer from
    // Pending into Cancelled.
    case BackupRun::Result::Pending: break;
    }
    return tr("Not read: cancelled");
}
