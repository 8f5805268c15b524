#pragma once

#include "storeerror.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace veldantis {

class Store;

// 记录集1: a record set over one of the store's tables, walked a row at a
// time, over the store's connection. A snapshot: openTable() reads the whole
// table in stored order and the moves only change the current row. Written
// values wait until updateRow() stores them; moving away from a row, or
// opening a table, drops values not yet stored (and a row added but not
// stored). Writes through the store show at the next openTable().
class RecordSet {
public:
    explicit RecordSet(Store& store);

    // The error of the last operation that failed; every operation that can
    // fail clears it when it succeeds.
    const StoreError& error() const { return m_error; }

    // Covers all rows of the table in stored order; the first row is current.
    bool openTable(const QString& table);
    QString currentTable() const { return m_table; }
    int recordCount() const;
    int currentRow() const { return m_row; }  // 0-based; recordCount() is one past the last
    bool atEnd() const;
    void moveFirst();
    void moveNext();      // may step once past the last row
    void movePrevious();  // never before the first row
    QString readTextField(const QString& field) const;  // empty when no current row
    void writeTextField(const QString& field, const QString& text);
    void addRow();
    bool updateRow();  // stores the written values of the current row

private:
    bool fail(StoreError error);
    void discardEdits();

    Store* m_store;  // never null
    StoreError m_error;
    QString m_table;
    QStringList m_columns;                  // columns of the open table, without id
    std::vector<qint64> m_rowIds;           // ids of the open table, stored order
    std::vector<QVariantList> m_rowValues;  // values by column, per row
    int m_row = 0;
    bool m_rowIsNew = false;                // the current row was added and not stored yet
    QVariantList m_pending;                 // written values of the current row
    std::vector<bool> m_written;
};

}  // namespace veldantis
