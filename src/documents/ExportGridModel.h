#pragma once

#include "SpreadsheetDocument.h"

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <span>
#include <vector>

// The grid of the export screens: column 0 numbers the rows from 1, the value columns follow.
// The values are kept trimmed in one block of text, so a large archive costs little more than its
// texts; a value edited in the grid is kept beside them and wins. The value columns are also the
// rows of the export (SpreadsheetRows).
class ExportGridModel final : public QAbstractTableModel, public SpreadsheetRows {
    Q_OBJECT
public:
    struct Column {
        QString component; // the column's name, given as header data of Qt::UserRole
        QString heading;
        bool editable = false;
    };

    // `columns`: the number column first, then the value columns.
    explicit ExportGridModel(QList<Column> columns, QObject* parent = nullptr);

    // Replaces every row by those `produce` appends with appendStoredRow(). When `produce` raises,
    // the rows appended until then stay and the exception reaches the caller.
    void fill(const std::function<void()>& produce);
    // One value per value column, in order, as an archive stores it in Windows-1252: trimmed and
    // decoded straight into the grid's text (a large archive fills without a text per value).
    void appendStoredRow(std::span<const QByteArrayView> values);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // SpreadsheetRows: column c is the grid's column c + 1.
    qsizetype count() const override { return qsizetype(m_ends.size()) / m_values; }
    QStringView value(qsizetype row, int column) const override;

private:
    QList<Column> m_columns;
    int m_values;                      // value columns
    QString m_text;                    // every value, one after the other
    std::vector<qsizetype> m_ends;     // where each value ends in m_text, row by row
    QHash<qsizetype, QString> m_edits; // by value index (row * m_values + column)
};
