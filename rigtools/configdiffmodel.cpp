// SPDX-License-Identifier: GPL-3.0-or-later
// The differences between two configurations as a tree.
#include "configdiffmodel.h"

#include <QFont>

ConfigDiffModel::ConfigDiffModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

// Resetting the model makes views drop every index they held, and the total count is worked out
// once here.
void ConfigDiffModel::setComparison(const QList<ConfigDifferenceGroup> &groups, const QString &beforeTitle,
                                    const QString &afterTitle)
{
    beginResetModel();
    m_groups = groups;
    m_beforeTitle = beforeTitle;
    m_afterTitle = afterTitle;
    m_count = ConfigDiff::count(groups);
    endResetModel();
    // The value column titles change with each comparison, so views are told to repaint those
    // headers.
    emit headerDataChanged(Qt::Horizontal, BeforeColumn, AfterColumn);
}

QModelIndex ConfigDiffModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0 || row >= rowCount(parent))
        return QModelIndex();
    // Group rows get id 0, and field rows get their group's row + 1; for example, the second field
    // of the third group is (1, column, 3).
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex ConfigDiffModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return QModelIndex();
    // Subtracting 1 from the id gives the group row, and a parent is always in column 0.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int ConfigDiffModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_groups.size();
    // Only column 0 of a group row has children; field rows have none.
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return m_groups.at(parent.row()).differences.size();
}

int ConfigDiffModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant ConfigDiffModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (index.internalId() == 0) {
        const ConfigDifferenceGroup &group = m_groups.at(index.row());
        // A group shows only its title, in bold, in the Field column.
        if (index.column() != FieldColumn)
            return QVariant();
        if (role == Qt::DisplayRole)
            return ConfigDiff::groupText(group);
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    }
    const ConfigDifference &d = m_groups.at(int(index.internalId() - 1)).differences.at(index.row());
    // Display and tooltip give the same text, so a value cut off in its column can be read on
    // hover.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    switch (index.column()) {
    case FieldColumn: return d.field;
    // A secret difference leaves its old value blank, while the new value is shown as given.
    case BeforeColumn: return d.secret ? QString() : d.oldValue;
    case AfterColumn: return d.newValue;
    default: return QVariant();
    }
}

QVariant ConfigDiffModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column titles along the top are supplied.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case FieldColumn: return tr("Field");
    case BeforeColumn: return m_beforeTitle;
    case AfterColumn: return m_afterTitle;
    default: return QVariant();
    }
}
