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
    return StoreError::make(isLockError(error) ? StoreError::Kind::Busy : StoreError::Kind::Failed, op,
                            Reason::Driver, {}, {},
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
    return Written{q.numRowsAffected(), q.lastInsertId()};
}

}  // namespace veldantis::detail
