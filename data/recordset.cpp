/*
 * Implements RecordSet as an in-memory copy of one table. openTable loads each row's id and values
 * into the parallel vectors m_rowIds and m_rowValues, and the moves only shift m_row over them.
 * Edits to the current row collect in m_pending, with m_written flagging which columns were
 * written, and readTextField prefers them over the loaded values. updateRow turns the flagged
 * columns into an INSERT for an added row or an UPDATE by id, runs it through store.write, and
 * only on success copies the values into the in-memory rows. Each move and addRow starts with
 * discardEdits, which also drops an added row that was never stored.
 */
#include "recordset.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

#include <algorithm>
#include <utility>

namespace veldantis {

using namespace detail;

namespace {

// For errors found by the record set's own checks, with no statement behind them.
StoreError recordSetError(Op op, Reason reason, const QString& subject = {}, const QString& field = {})
{
    return StoreError::make(StoreError::Kind::Failed, op, reason, subject, field);
}

}  // namespace

RecordSet::RecordSet(Store& store) : m_store(&store) {}

// Returns false so that callers can end with return fail(...).
bool RecordSet::fail(StoreError error)
{
    m_error = std::move(error);
    return false;
}

// The table must be one findTable knows before any SQL is built. Every failure returns before the
// state is replaced, so a failed open keeps the previous table, rows and current row.
bool RecordSet::openTable(const QString& table)
{
    m_error = {};
    const TableSchema* schema = findTable(table);
    if (!schema)
        return fail(recordSetError(Op::ReadTable, Reason::UnknownTable, table));
    if (StoreError e = m_store->requireOpen(Op::ReadTable); e.failed()) {
        e.subject = table;
        return fail(e);
    }
    QStringList columns;
    // id is selected first so that takeFirst below can split it off; the remaining values line up
    // with m_columns by index.
    QStringList select{quoted(db::ID)};
    for (const Column& c : schema->columns) {
        columns << c.name;
        select << quoted(c.name);
    }
    auto rows = selectRows(m_store->connection(),
                           QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(select.join(QStringLiteral(", ")), quoted(table), quoted(db::ID)),
                           {}, Op::ReadTable);
    if (!rows) {
        rows.error.subject = table;
        return fail(rows.error);
    }
    std::vector<qint64> ids;
    std::vector<QVariantList> values;
    for (QVariantList& row : *rows.value) {
        ids.push_back(row.takeFirst().toLongLong());
        values.push_back(std::move(row));
    }

    m_table = table;
    m_columns = columns;
    m_rowIds = std::move(ids);
    m_rowValues = std::move(values);
    m_row = 0;
    m_rowIsNew = false;
    m_pending.clear();
    m_written.clear();
    return true;
}

// Includes an added row that is not stored yet.
int RecordSet::recordCount() const
{
    return static_cast<int>(m_rowIds.size());
}

bool RecordSet::atEnd() const
{
    return m_row >= recordCount();
}

// The added row is the last one, because addRow pushes it at the back. With 3 stored rows, addRow
// makes m_row 3 of 4; discarding leaves 3 rows with m_row still 3, so atEnd() holds.
void RecordSet::discardEdits()
{
    m_pending.clear();
    m_written.clear();
    if (m_rowIsNew) {
        // the added row was never stored: it leaves the record set
        m_rowIds.pop_back();
        m_rowValues.pop_back();
        m_rowIsNew = false;
    }
}

void RecordSet::moveFirst()
{
    discardEdits();
    m_row = 0;
}

void RecordSet::moveNext()
{
    discardEdits();
    // Stops at recordCount(), the one-past-the-end position.
    if (m_row < recordCount())
        ++m_row;
}

void RecordSet::movePrevious()
{
    discardEdits();
    // From row 0 it stays 0, and in an empty table clamp(-1, 0, 0) also gives 0.
    m_row = std::clamp(m_row - 1, 0, recordCount());
}

// Unknown field or no current row gives an empty string and sets no error, since the method is
// const.
QString RecordSet::readTextField(const QString& field) const
{
    const qsizetype column = m_columns.indexOf(field);
    if (column < 0 || atEnd())
        return QString();
    // m_written is empty until the first write to this row, so the size check also covers the row
    // with no edits.
    if (column < qsizetype(m_written.size()) && m_written[column])
        return m_pending.at(column).toString();
    return m_rowValues[m_row].at(column).toString();
}

void RecordSet::writeTextField(const QString& field, const QString& text)
{
    const qsizetype column = m_columns.indexOf(field);
    if (column < 0) {
        fail(recordSetError(Op::WriteField, Reason::UnknownField, m_table, field));
        return;
    }
    if (atEnd()) {
        fail(recordSetError(Op::WriteField, Reason::NoCurrentRow, m_table, field));
        return;
    }
    // Sized lazily on the first write since the last discard or update, one slot per column.
    if (m_written.empty()) {
        m_pending = QVariantList(m_columns.size());
        m_written.assign(m_columns.size(), false);
    }
    m_pending[column] = text;
    m_written[column] = true;
}

// m_table is empty only until an openTable succeeds. The id 0 is a placeholder until updateRow
// reads the inserted id, and all values start as null variants.
void RecordSet::addRow()
{
    if (m_table.isEmpty()) {
        fail(recordSetError(Op::AddRow, Reason::NoOpenTable));
        return;
    }
    discardEdits();
    m_rowIds.push_back(0);
    m_rowValues.push_back(QVariantList(m_columns.size()));
    m_row = recordCount() - 1;
    m_rowIsNew = true;
}

bool RecordSet::updateRow()
{
    m_error = {};
    if (StoreError e = m_store->requireOpen(Op::WriteRow); e.failed())
        return fail(e);
    if (m_table.isEmpty() || atEnd())
        return fail(recordSetError(Op::WriteRow, Reason::NoCurrentRow, m_table));
    QStringList fields;
    QVariantList values;
    for (qsizetype i = 0; i < qsizetype(m_written.size()); ++i) {
        if (m_written[i]) {
            fields << quoted(m_columns.at(i));
            values << m_pending.at(i);
        }
    }
    // An existing row with nothing written needs no statement.
    if (fields.isEmpty() && !m_rowIsNew)
        return true;

    QString statement;
    // A new row with nothing written is still inserted, leaving every column to its default.
    if (m_rowIsNew && fields.isEmpty()) {
        statement = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table));
    } else if (m_rowIsNew) {
        const QStringList marks(fields.size(), QStringLiteral("?"));
        statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quoted(m_table), fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        QStringList assignments;
        for (const QString& f : fields)
            assignments << f + QStringLiteral(" = ?");
        statement = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                        .arg(quoted(m_table), assignments.join(QStringLiteral(", ")), quoted(db::ID));
        // The id goes last to match the ? of the WHERE clause.
        values << m_rowIds[m_row];
    }
    qint64 newId = 0;
    // newId is filled only inside the callback and used only after the write succeeds.
    const StoreError e = m_store->write(Op::WriteRow, [&](const QSqlDatabase& db) {
        const auto written = execute(db, statement, values, Op::WriteRow);
        if (!written)
            return written.error;
        if (m_rowIsNew) {
            bool ok = false;
            newId = written->lastInsertId.toLongLong(&ok);
            return ok ? StoreError() : recordSetError(Op::WriteRow, Reason::NoNewId);
        }
        // Anything but exactly one row changed is RowGone; for example, 0 rows when the row was
        // deleted after openTable read it.
        return written->rowsAffected == 1 ? StoreError() : recordSetError(Op::WriteRow, Reason::RowGone);
    });
    if (e.failed())
        return fail(e);

    // Done only after a successful write, so that reads after m_pending is cleared show the stored
    // values.
    for (qsizetype i = 0; i < qsizetype(m_written.size()); ++i)
        if (m_written[i])
            m_rowValues[m_row][i] = m_pending.at(i);
    if (m_rowIsNew)
        m_rowIds[m_row] = newId;
    m_rowIsNew = false;
    m_pending.clear();
    m_written.clear();
    return true;
}

}  // namespace veldantis
