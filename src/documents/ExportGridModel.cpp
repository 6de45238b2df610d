/*
 * Shows stored records as a table: column 0 numbers the rows from 1 and each other column shows
 * one value. fill resets the model around a producer that calls appendStoredRow once per row; the
 * trimmed, decoded values go into one string with each value's end offset kept. User edits live in
 * a hash keyed by the same flat index and take precedence over the stored text.
 */
#include "ExportGridModel.h"

#include "Cp1252.h"
#include "TextRules.h"

#include <algorithm>

ExportGridModel::ExportGridModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_values(int(m_columns.size()) - 1) {
    Q_ASSERT(m_values > 0);
}

void ExportGridModel::fill(const std::function<void()>& produce) {
    beginResetModel();
    m_text.clear();
    m_ends.clear();
    m_edits.clear();
    try {
        produce();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void ExportGridModel::appendStoredRow(std::span<const QByteArrayView> values) {
    Q_ASSERT(qsizetype(values.size()) == m_values);
    for (const QByteArrayView value : values) {
        Cp1252::appendDecoded(m_text, TextRules::trimmedBytes(value));
        m_ends.push_back(m_text.size());
    }
}

QStringView ExportGridModel::value(qsizetype row, int column) const {
    // Flat index: with 3 value columns, row 2 column 1 is 7, whose text runs from m_ends[6] to
    // m_ends[7].
    const qsizetype index = row * m_values + column;
    if (!m_edits.isEmpty()) {
        const auto edit = m_edits.constFind(index);
        if (edit != m_edits.constEnd())
            return *edit;
    }
    const qsizetype start = index == 0 ? 0 : m_ends[index - 1];
    return QStringView(m_text).sliced(start, m_ends[index] - start);
}

int ExportGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(count());
}

int ExportGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ExportGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    return value(index.row(), index.column() - 1).toString();
}

bool ExportGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !m_columns[index.column()].editable)
        return false;
    // Shown column c holds value c - 1, since column 0 is the row number.
    m_edits.insert(qsizetype(index.row()) * m_values + index.column() - 1, value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return m_columns[index.column()].editable ? shown | Qt::ItemIsEditable : shown;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].heading;
    if (role == Qt::UserRole)
        return m_columns[section].component;
    return {};
}
