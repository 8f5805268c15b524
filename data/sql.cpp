/*
 * Runs the store's statements on SQLite or PostgreSQL and returns rows or a write count. For a
 * QPSQL connection whose native handle is reachable and whose libpq functions are loaded,
 * selectRows and execute bypass QSqlQuery and send the statement through libpq on the same
 * connection; otherwise they use Qt. On the libpq path, numbered, parameterText and cellValue
 * convert placeholders, parameters and result cells between Qt values and libpq's text format.
 * Every failure on either path goes through driverError, which maps SQLSTATE or SQLite codes to a
 * kind and reason.
 */
#include "sql.h"

#include "libpq.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>


#include <memory>

namespace veldantis::detail {

namespace {

// SQLite's own codes for a file locked by another connection.
bool isLockError(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

// Without values the statement runs unprepared; otherwise values bind by position, in list order.
bool run(QSqlQuery& q, const QString& statement, const QVariantList& values)
{
    if (values.isEmpty())
        return q.exec(statement);
    if (!q.prepare(statement))
        return false;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec();
}

// ---- PostgreSQL: libpq on the driver's own connection ---------------------
//
// Qt's driver runs a statement with values as PREPARE, EXECUTE and
// DEALLOCATE, three statements that a pooler in transaction mode may send to
// three different server connections. Here the values travel in the
// protocol's Bind message of an unnamed statement instead (PQexecParams),
// which is one round trip, needs no quoting and keeps no state on the server.

PGconn* nativeConnection(const QSqlDatabase& db)
{
    // Returning null sends the callers down the QSqlQuery path.
    if (db.driverName() != QLatin1String("QPSQL") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt names the type after libpq's struct (pg_conn*) or its typedef.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The handle alone is not enough: every libpq call goes through pq::api(), so its functions
    // must have loaded.
    if (!pq::api().loaded)
        return nullptr;
    // The variant stores the connection pointer itself, so its data is read as a PGconn* and
    // dereferenced once.
    return *static_cast<PGconn* const*>(handle.constData());
}

// "?" placeholders as "$1", "$2", ...; a "?" inside quotes stays.
QByteArray numbered(const QString& statement)
{
    QString out;
    out.reserve(statement.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : statement) {
        // Only the character that opened a quote closes it, so a double quote inside single quotes
        // is plain text; a doubled '' closes and reopens, leaving the state right. Example: a = ?
        // AND b = '?' becomes a = $1 AND b = '?'.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

QByteArray parameterText(const QVariant& value)
{
    // Parameters travel in text format, so each is sent as PostgreSQL reads its literal: a bool as
    // t or f, bytes unchanged, anything else as its UTF-8 string, e.g. 42 as "42".
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return value.toString().toUtf8();
    }
}

// PostgreSQL's type numbers (pg_type.oid) of the results we read.
enum : Oid { BOOL_OID = 16, INT8_OID = 20, INT2_OID = 21, INT4_OID = 23, OID_OID = 26, FLOAT4_OID = 700,
             FLOAT8_OID = 701, NUMERIC_OID = 1700 };

QVariant cellValue(const PGresult* result, int row, int column)
{
    // The Qt type comes from the column's type number before the null check, so a NULL int4 still
    // yields a null Int rather than a null string; unknown types become strings.
    const Oid type = pq::api().PQftype(result, column);
    const auto meta = [&] {
        switch (type) {
        case BOOL_OID: return QMetaType(QMetaType::Bool);
        case INT2_OID:
        case INT4_OID: return QMetaType(QMetaType::Int);
        case INT8_OID:
        case OID_OID: return QMetaType(QMetaType::LongLong);
        case FLOAT4_OID:
        case FLOAT8_OID:
        case NUMERIC_OID: return QMetaType(QMetaType::Double);
        default: return QMetaType(QMetaType::QString);
        }
    }();
    if (pq::api().PQgetisnull(result, row, column))
        return QVariant(meta);
    const char* text = pq::api().PQgetvalue(result, row, column);
    switch (meta.id()) {
    case QMetaType::Bool: return text[0] == 't';
    case QMetaType::Int: return QByteArray(text).toInt();
    case QMetaType::LongLong: return QByteArray(text).toLongLong();
    case QMetaType::Double: return QByteArray(text).toDouble();
    // The length comes from libpq rather than from searching for a terminator.
    default: return QString::fromUtf8(text, pq::api().PQgetlength(result, row, column));
    }
}

struct ResultDeleter {
    // Frees each PGresult through the loaded library, so a Result is released on every return
    // path.
    void operator()(PGresult* r) const { pq::api().PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The server's refusal with its SQLSTATE, or a lost connection's.
QSqlError resultError(PGconn* conn, const PGresult* result)
{
    const pq::Api& lib = pq::api();
    // Without a result, both fields stay empty and the connection's own message is used; a broken
    // connection without a SQLSTATE gets 08006, which driverError reads as a lost connection.
    QString state = result ? QString::fromLatin1(lib.PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    QString text = result ? QString::fromUtf8(lib.PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (text.isEmpty())
        text = QString::fromUtf8(pq::api().PQerrorMessage(conn)).trimmed();
    if (state.isEmpty() && pq::api().PQstatus(conn) == CONNECTION_BAD)
        state = QStringLiteral("08006");
    return QSqlError(QStringLiteral("PostgreSQL"), text, QSqlError::StatementError, state);
}

// The result is kept even on failure; error is valid only when the status was neither COMMAND_OK
// nor TUPLES_OK.
struct ServerOutcome {
    Result result;
    QSqlError error;
};

ServerOutcome runOnServer(PGconn* conn, const QString& statement, const QVariantList& values)
{
    ServerOutcome outcome;
    if (values.isEmpty()) {
        // Without values: the simple protocol, which also takes a short
        // script (BEGIN with its SET LOCALs).
        outcome.result.reset(pq::api().PQexec(conn, statement.toUtf8().constData()));
    } else {
        const QByteArray text = numbered(statement);
        std::vector<QByteArray> texts;
        std::vector<const char*> pointers;
        // Reserving first keeps texts from reallocating while pointers already point into its
        // elements; a null QVariant gets a null pointer, which libpq sends as SQL NULL.
        texts.reserve(size_t(values.size()));
        for (const QVariant& v : values) {
            texts.push_back(v.isNull() ? QByteArray() : parameterText(v));
            pointers.push_back(v.isNull() ? nullptr : texts.back().constData());
        }
        // Parameter types are left for the server to infer, and parameters and results are all in
        // text format.
        outcome.result.reset(pq::api().PQexecParams(conn, text.constData(), int(values.size()), nullptr,
                                                    pointers.data(), nullptr, nullptr, 0));
    }
    // A null result, as on a lost connection, counts as a fatal error.
    const ExecStatusType status = outcome.result ? pq::api().PQresultStatus(outcome.result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        outcome.error = resultError(conn, outcome.result.get());
    return outcome;
}

}  // namespace

// Installs a notice processor that drops every message, so the server's notices are not printed;
// only a connection reached through nativeConnection is changed.
void quietServerNotices(const QSqlDatabase& db)
{
    if (PGconn* conn = nativeConnection(db))
        pq::api().PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
}

QString quoted(const QString& identifier)
{
    // The name is wrapped as it stands, which keeps its case and non-ASCII names such as 用户
    // exactly.
    return u'"' + identifier + u'"';
}

StoreError driverError(const QSqlError& error, Op op)
{
    using Kind = StoreError::Kind;
    // PostgreSQL's SQLSTATE codes; SQLite's codes are plain numbers.
    const QString state = error.nativeErrorCode();
    // Kind starts as Busy for SQLite's lock codes; a PostgreSQL SQLSTATE below may override kind,
    // reason or both, e.g. 57014 gives Busy with TimedOut.
    Kind kind = isLockError(error) ? Kind::Busy : Kind::Failed;
    Reason reason = Reason::Driver;
    if (state == QLatin1String("23505")) {
        reason = Reason::DuplicateKey;
    } else if (state == QLatin1String("42501")) {
        reason = Reason::NoPermission;
    } else if (state == QLatin1String("P0002")) {
        kind = Kind::NotFound;
        reason = Reason::UserMissing;
    } else if (state == QLatin1String("25006")) {
        kind = Kind::Unavailable;
        reason = Reason::ReadOnlyServer;
    } else if (state == QLatin1String("55P03") || state == QLatin1String("40P01")
               || state == QLatin1String("40001")) {
        kind = Kind::Busy;
    } else if (state == QLatin1String("57014")) {
        kind = Kind::Busy;
        reason = Reason::TimedOut;
    } else if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))) {
        kind = Kind::Unavailable;
        reason = Reason::ConnectionLost;
    }
    // The server's own message is preferred; Qt's combined text is used only when that is empty.
    return StoreError::make(kind, op, reason, {}, {},
                            error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

StoreResult<std::vector<Row>> selectRows(const QSqlDatabase& db, const QString& statement,
                                         const QVariantList& values, Op op)
{
    if (PGconn* conn = nativeConnection(db)) {
        const ServerOutcome outcome = runOnServer(conn, statement, values);
        if (outcome.error.isValid())
            return driverError(outcome.error, op);
        const PGresult* result = outcome.result.get();
        std::vector<Row> rows;
        const int count = pq::api().PQntuples(result);
        const int columns = pq::api().PQnfields(result);
        rows.reserve(size_t(count));
        // Each cell is converted by cellValue, so a value's type follows the column's type number,
        // not Qt's driver.
        for (int r = 0; r < count; ++r) {
            Row row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << cellValue(result, r, c);
            rows.push_back(std::move(row));
        }
        return rows;
    }
    QSqlQuery q(db);
    // Rows are read once in order, so Qt need not keep earlier rows.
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
    // An error during next() ends the loop early, so it is checked after the loop rather than
    // returning a partial set.
    if (q.lastError().isValid())
        return driverError(q.lastError(), op);
    return rows;
}

StoreResult<Written> execute(const QSqlDatabase& db, const QString& statement, const QVariantList& values,
                             Op op)
{
    if (PGconn* conn = nativeConnection(db)) {
        const ServerOutcome outcome = runOnServer(conn, statement, values);
        if (outcome.error.isValid())
            return driverError(outcome.error, op);
        // PQcmdTuples gives the affected-row count as text, empty for commands without one, which
        // toInt turns into 0; this path has no insert id, so it stays null.
        return Written{QByteArray(pq::api().PQcmdTuples(outcome.result.get())).toInt(), QVariant()};
    }
    QSqlQuery q(db);
    if (!run(q, statement, values))
        return driverError(q.lastError(), op);
    // Only the SQLite path reports lastInsertId.
    return Written{q.numRowsAffected(), q.lastInsertId()};
}

}  // namespace veldantis::detail
