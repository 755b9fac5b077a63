// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the differences between two configurations.
#include "configdiffview.h"

#include "configdiffmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

// The model is parented to this widget and shared with the tree, so both see the same comparison.
ConfigDiffView::ConfigDiffView(QWidget *parent)
    : QWidget(parent)
    , m_model(new ConfigDiffModel(this))
    , m_summary(new QLabel(this))
    , m_tree(new QTreeView(this))
{
    m_summary->setObjectName(QStringLiteral("lDiffSummary"));
    // Shown as plain text, and made bold so the count stands out above the tree.
    m_summary->setTextFormat(Qt::PlainText);
    QFont font = m_summary->font();
    font.setBold(true);
    m_summary->setFont(font);

    m_tree->setObjectName(QStringLiteral("tVDifferences"));
    m_tree->setModel(m_model);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The Field column takes the spare width instead of the last column, and the value columns fit
    // their contents.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(ConfigDiffModel::FieldColumn, QHeaderView::Stretch);
    // The value columns as wide as their titles (entry names, file names) and values.
    m_tree->header()->setMinimumSectionSize(MinValueWidth);
    m_tree->header()->setSectionResizeMode(ConfigDiffModel::BeforeColumn, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(ConfigDiffModel::AfterColumn, QHeaderView::ResizeToContents);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summary);
    layout->addWidget(m_tree, 1);
}

void ConfigDiffView::setComparison(const QList<ConfigDifferenceGroup> &groups, const QString &beforeTitle,
                                   const QString &afterTitle)
{
    m_model->setComparison(groups, beforeTitle, afterTitle);
    // The summary is set after the model, because summaryText reads its count from the model.
    m_summary->setText(summaryText());
    // Nothing to list: the summary says it all.
    m_tree->setVisible(!groups.isEmpty());
    // A group with 24 differences opens; one with 25 stays closed.
    for (int row = 0; row < groups.size(); ++row) {
        if (groups.at(row).differences.size() <= OpenGroupSize)
            m_tree->expand(m_model->index(row, 0));
    }
}

QString ConfigDiffView::summaryText() const
{
    const int count = m_model->differenceCount();
    if (count == 0)
        return ConfigDiff::noDifferencesText();
    // For example, 30 differences across 3 groups reads "Differences: 30 (groups: 3)".
    return tr("Differences: %1 (groups: %2)").arg(count).arg(m_model->groups().size());
}
