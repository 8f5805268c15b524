#include "sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace veldantis::detail {

namespace {

// SQLite's own codes for a file locked by another connection.
bool isLockError(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

bool run(QSqlQuery& q, const QString& statement, const QVariantList& values)
{
    // A statement without values runs as it is: PostgreSQL prepares only
    // queries and row changes, not BEGIN or CREATE TABLE.
    if (values.isEmpty())
        return q.exec(statement);
    if (!q.prepare(statement))
        return false;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec();
}

}  // namespace

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

StoreError driverError(const QSqlError& error, Op op)
{
    using Kind = StoreError::Kind;
    // PostgreSQL's SQLSTATE codes; SQLite's codes are plain numbers.
    const QString state = error.nativeErrorCode();
    Kind kind = isLockError(error) ? Kind::Busy : Kind::Failed;
    Reason reason = Reason::Driver;
    if (state == QLatin1String("23505")) {
        reason = Reason::DuplicateKey;
    } else if (state == QLatin1String("42501")) {
        reason = Reason::NoPermission;
    } else if (state == QLatin1String("55P03") || state == QLatin1String("40P01")
               || state == QLatin1String("40001")) {
        kind = Kind::Busy;
    } else if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))) {
        kind = Kind::Unavailable;
        reason = Reason::ConnectionLost;
    }
    return StoreError::make(kind, op, reason, {}, {},
                            error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

StoreResult<std::vector<Row>> selectRows(const QSqlDatabase& db, const QString& statement,
                                         const QVariantList& values, Op op)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!run(q, statement, values))
        return driverError(q.lastError(), op);
    std::vector<Row> rows;
    const int columns = q.record().count();
    while (q.next()) {
        Row row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid())
        return driverError(q.lastError(), op);
    return rows;
}

StoreResult<Written> execute(const QSqlDatabase& db, const QString& statement, const QVariantList& values,
                             Op op)
{
    QSqlQuery q(db);
    if (!run(q, statement, values))
        return driverError(q.lastError(), op);
    // QPSQL asks the server for lastval(), which fails, and so aborts the
    // transaction, when no sequence was used yet: only SQLite's is read.
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    return Written{q.numRowsAffected(), sqlite ? q.lastInsertId() : QVariant()};
}

}  // namespace veldantis::detail
