// SPDX-License-Identifier: GPL-3.0-or-later
// The differences between two configurations as a tree: one row per group, its count in the
// title, and below it one row per field with the value on each side.
#pragma once

#include "configdiff.h"

#include <QAbstractItemModel>

class ConfigDiffModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { FieldColumn, BeforeColumn, AfterColumn, ColumnCount };

    explicit ConfigDiffModel(QObject *parent = nullptr);

    // beforeTitle and afterTitle head the value columns ("On the dimmer", "To be sent").
    void setComparison(const QList<ConfigDifferenceGroup> &groups, const QString &beforeTitle,
                       const QString &afterTitle);
    const QList<ConfigDifferenceGroup> &groups() const { return m_groups; }
    int differenceCount() const { return m_count; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Group rows carry no internal id; a field row carries its group's row + 1.
    QList<ConfigDifferenceGroup> m_groups;
    QString m_beforeTitle;
    QString m_afterTitle;
    int m_count = 0;
};
