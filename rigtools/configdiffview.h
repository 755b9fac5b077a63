// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the differences between two configurations: how many, and a tree of them grouped as
// the editor pages group them, or "No differences".
#pragma once

#include "configdiff.h"

#include <QWidget>

class ConfigDiffModel;
class QLabel;
class QTreeView;

class ConfigDiffView : public QWidget
{
    Q_OBJECT
public:
    // Groups with at most this many differences are shown open; larger ones (a reshaped
    // curve has hundreds of outputs) closed, so that the others stay in sight.
    static constexpr int OpenGroupSize = 24;
    // Narrowest a value column gets.
    static constexpr int MinValueWidth = 120;

    explicit ConfigDiffView(QWidget *parent = nullptr);

    void setComparison(const QList<ConfigDifferenceGroup> &groups, const QString &beforeTitle,
                       const QString &afterTitle);

    ConfigDiffModel *model() const { return m_model; }
    QTreeView *tree() const { return m_tree; }
    // "No differences", or how many in how many groups.
    QString summaryText() const;

private:
    ConfigDiffModel *m_model;
    QLabel *m_summary;
    QTreeView *m_tree;
};
