#pragma once

#include "storeerror.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

class QSqlError;

// The one way the store runs a statement: prepared, bound, executed and
// checked, a failure returned as a StoreError. On PostgreSQL the values go
// as protocol parameters of an unnamed statement (libpq's PQexecParams on
// the driver's connection), never as SQL-level PREPARE: nothing stays on the
// server connection, so a pooler in transaction mode may hand each
// transaction to another one. Internal to vd_data.

namespace veldantis::detail {

using Row = QVariantList;
using Op = StoreError::Operation;
using Reason = StoreError::Reason;

// Table and field names cannot be bound: only our own names are quoted into
// a statement.
QString quoted(const QString& identifier);

// The driver's failure as an error of `op` (Busy when the file is locked).
StoreError driverError(const QSqlError& error, Op op);

// Every row that `statement` gives with `values` bound in order.
StoreResult<std::vector<Row>> selectRows(const QSqlDatabase& db, const QString& statement,
                                         const QVariantList& values, Op op);

// Keeps the server's notices and warnings (such as ROLLBACK outside a
// transaction) off standard error.
void quietServerNotices(const QSqlDatabase& db);

struct Written {
    int rowsAffected = 0;
    QVariant lastInsertId;
};
// Runs a statement that changes rows.
StoreResult<Written> execute(const QSqlDatabase& db, const QString& statement, const QVariantList& values,
                             Op op);

}  // namespace veldantis::detail
