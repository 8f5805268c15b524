#include "serversetup.h"

#include "postgresengine.h"
#include "schema.h"
#include "seed.h"
#include "sql.h"

#include <QSqlDatabase>
#include <QSqlRecord>

#include <atomic>
#include <vector>

namespace veldantis {

using detail::quoted;
using detail::Reason;
using Kind = StoreError::Kind;
using Op = StoreError::Operation;

namespace {

// What a seat may do with one table. Tables added by later upgrade steps
// get a line here; a line whose table does not exist is skipped.
struct SeatGrant {
    QString table;
    QStringList tablePrivileges;
    QStringList insertColumns;  // column privileges; INSERT also needs the id sequence
    QStringList updateColumns;
};

const std::vector<SeatGrant>& seatGrants()
{
    static const std::vector<SeatGrant> grants = {
        {db::QUESTIONS, {QStringLiteral("SELECT")}, {}, {}},
        {db::OCCUPATIONS, {QStringLiteral("SELECT")}, {}, {}},
        {db::USERS, {QStringLiteral("SELECT")}, {db::NAME, db::PASSWORD}, db::SCORE_FIELDS + QStringList{db::RESULT}},
        {SCHEMA_VERSION_TABLE, {QStringLiteral("SELECT")}, {}, {}},
        // A seat adds the record of each completed test; it never changes one.
        {db::TESTS,
         {QStringLiteral("SELECT")},
         QStringList{db::USER_ID, db::USER_NAME, db::STARTED, db::COMPLETED} + db::SCORE_FIELDS
             + QStringList{db::CODE, db::TEST_ANSWERS},
         {}},
        // Roster mode: a seat looks a 学号 up and links the account it made
        // for it; the roster itself is the counselor's.
        {db::ROSTER, {QStringLiteral("SELECT")}, {}, {db::USER_ID}},
        // The answers of a test under way: kept, changed and cleared by the seat.
        {db::PROGRESS,
         {QStringLiteral("SELECT"), QStringLiteral("DELETE")},
         {db::NAME, db::QUESTION_NO, db::ANSWER},
         {db::ANSWER}},
    };
    return grants;
}

const QStringList TABLE_PRIVILEGES = {QStringLiteral("SELECT"),   QStringLiteral("INSERT"),
                                      QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),
                                      QStringLiteral("TRUNCATE"), QStringLiteral("REFERENCES"),
                                      QStringLiteral("TRIGGER")};

// One transaction on the owner's connection; every statement checked.
class Setup {
public:
    explicit Setup(QSqlDatabase db) : m_db(std::move(db)) {}

    StoreResult<QVariant> value(const QString& statement, const QVariantList& values = {})
    {
        const auto rows = detail::selectRows(m_db, statement, values, Op::Open);
        if (!rows)
            return rows.error;
        return rows->empty() || rows->front().isEmpty() ? QVariant() : rows->front().front();
    }
    StoreError run(const QString& statement, const QVariantList& values = {})
    {
        const auto done = detail::execute(m_db, statement, values, Op::Open);
        return done ? StoreError() : done.error;
    }
    // Runs `change` when `has` (a boolean query) says no, and notes `what`.
    StoreError ensure(const QString& has, const QVariantList& values, const QString& change, const QString& what)
    {
        const auto present = value(has, values);
        if (!present)
            return present.error;
        if (present->toBool())
            return {};
        if (StoreError e = run(change); e.failed())
            return e;
        changes << what;
        return {};
    }
    // Runs `change` when `has` says yes (a privilege the seat must not hold).
    StoreError remove(const QString& has, const QVariantList& values, const QString& change, const QString& what)
    {
        const auto present = value(has, values);
        if (!present)
            return present.error;
        if (!present->toBool())
            return {};
        if (StoreError e = run(change); e.failed())
            return e;
        changes << what;
        return {};
    }

    QStringList changes;

private:
    QSqlDatabase m_db;
};

StoreError grantTable(Setup& s, const SeatGrant& g, const QStringList& columns)
{
    const QString role = quoted(SEAT_ROLE);
    const QString table = quoted(g.table);
    for (const QString& privilege : TABLE_PRIVILEGES) {
        const QString has = QStringLiteral("SELECT has_table_privilege(?, ?, ?)");
        const QVariantList values{SEAT_ROLE, table, privilege};
        const StoreError e =
            g.tablePrivileges.contains(privilege)
                ? s.ensure(has, values, QStringLiteral("GRANT %1 ON %2 TO %3").arg(privilege, table, role),
                           QStringLiteral("授予 %1：%2 %3").arg(SEAT_ROLE, privilege, g.table))
                : s.remove(has, values, QStringLiteral("REVOKE %1 ON %2 FROM %3").arg(privilege, table, role),
                           QStringLiteral("收回 %1：%2 %3").arg(SEAT_ROLE, privilege, g.table));
        if (e.failed())
            return e;
    }
    for (const QString& privilege : {QStringLiteral("INSERT"), QStringLiteral("UPDATE")}) {
        const QStringList& allowed = privilege == QLatin1String("INSERT") ? g.insertColumns : g.updateColumns;
        for (const QString& column : columns) {
            const QString has = QStringLiteral("SELECT has_column_privilege(?, ?, ?, ?)");
            const QVariantList values{SEAT_ROLE, table, column, privilege};
            const QString target = QStringLiteral("%1 (%2) ON %3").arg(privilege, quoted(column), table);
            const QString what = QStringLiteral("%1 (%2) %3").arg(privilege, column, g.table);
            const StoreError e =
                allowed.contains(column)
                    ? s.ensure(has, values, QStringLiteral("GRANT %1 TO %2").arg(target, role),
                               QStringLiteral("授予 %1：%2").arg(SEAT_ROLE, what))
                    : s.remove(has, values, QStringLiteral("REVOKE %1 FROM %2").arg(target, role),
                               QStringLiteral("收回 %1：%2").arg(SEAT_ROLE, what));
            if (e.failed())
                return e;
        }
    }
    if (g.insertColumns.isEmpty() && !g.tablePrivileges.contains(QStringLiteral("INSERT")))
        return {};
    const auto sequence = s.value(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"), {table, db::ID});
    if (!sequence)
        return sequence.error;
    if (sequence->isNull())
        return {};
    return s.ensure(QStringLiteral("SELECT has_sequence_privilege(?, ?, 'USAGE')"),
                    {SEAT_ROLE, sequence->toString()},
                    QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO %2").arg(sequence->toString(), role),
                    QStringLiteral("授予 %1：USAGE %2").arg(SEAT_ROLE, sequence->toString()));
}

StoreError grantSeat(Setup& s, const QSqlDatabase& db)
{
    const QString role = quoted(SEAT_ROLE);
    if (StoreError e = s.ensure(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ?)"),
                                {SEAT_ROLE}, QStringLiteral("CREATE ROLE %1 LOGIN").arg(role),
                                QStringLiteral("创建角色 %1").arg(SEAT_ROLE));
        e.failed())
        return e;
    const auto schema = s.value(QStringLiteral("SELECT current_schema()"));
    if (!schema)
        return schema.error;
    const QString schemaName = quoted(schema->toString());
    const QVariantList schemaValues{SEAT_ROLE, schema->toString()};
    if (StoreError e = s.ensure(QStringLiteral("SELECT has_schema_privilege(?, ?, 'USAGE')"), schemaValues,
                                QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schemaName, role),
                                QStringLiteral("授予 %1：USAGE %2").arg(SEAT_ROLE, schema->toString()));
        e.failed())
        return e;
    if (StoreError e = s.remove(QStringLiteral("SELECT has_schema_privilege(?, ?, 'CREATE')"), schemaValues,
                                QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM %2").arg(schemaName, role),
                                QStringLiteral("收回 %1：CREATE %2").arg(SEAT_ROLE, schema->toString()));
        e.failed())
        return e;
    for (const SeatGrant& g : seatGrants()) {
        const auto exists = s.value(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {quoted(g.table)});
        if (!exists)
            return exists.error;
        if (!exists->toBool())
            continue;
        QStringList columns;
        const QSqlRecord record = db.record(g.table);
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        if (StoreError e = grantTable(s, g, columns); e.failed())
            return e;
    }
    return {};
}

StoreError setUp(PostgresEngine& engine, Setup& s)
{
    const QSqlDatabase db = engine.connection();
    const auto encoding = s.value(QStringLiteral(
        "SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()"));
    if (!encoding)
        return encoding.error;
    if (encoding->toString() != QLatin1String("UTF8"))
        return StoreError::make(Kind::NotOurs, Op::Open, Reason::NotUtf8, {}, {}, encoding->toString());
    // Two administrators at once: the second waits for the first.
    if (StoreError e = s.run(QStringLiteral("SELECT pg_advisory_xact_lock(4242013)")); e.failed())
        return e;
    const auto version = engine.schemaVersion(db, Op::Open);
    if (!version)
        return version.error;
    const int target = detail::schemaVersion();
    if (*version > target)
        return StoreError::make(Kind::NotOurs, Op::Open, Reason::NewerVersion);
    if (*version == 0 && db.tables(QSql::Tables).contains(db::USERS))
        return StoreError::make(Kind::NotOurs, Op::Open, Reason::ForeignTables);
    if (*version < target) {
        if (StoreError e = detail::upgrade(db, engine, *version, Op::Open); e.failed())
            return e;
        s.changes << (*version == 0 ? QStringLiteral("建立数据表（版本 %1）").arg(target)
                                    : QStringLiteral("升级数据表：版本 %1 → %2").arg(*version).arg(target));
    }
    const auto empty = s.value(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM %1) AND NOT EXISTS (SELECT 1 FROM %2)")
                                   .arg(quoted(db::QUESTIONS), quoted(db::OCCUPATIONS)));
    if (!empty)
        return empty.error;
    if (empty->toBool()) {
        if (StoreError e = detail::loadSeed(db); e.failed())
            return e;
        s.changes << QStringLiteral("载入题目和职业表");
    }
    return grantSeat(s, db);
}

QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("服务器设置-%1").arg(++counter);
}

}  // namespace

ServerSetup setUpServer(const QString& uri)
{
    PostgresEngine engine(uri, nextConnectionName());
    ServerSetup result;
    const auto located = [&](StoreError e) {
        e.location = engine.location();
        return e;
    };
    if (StoreError e = engine.connect(); e.failed()) {
        result.error = located(e);
        return result;
    }
    const QSqlDatabase db = engine.connection();
    Setup s(db);
    StoreError e = engine.beginWrite(db, Op::Open);
    if (e.ok())
        e = setUp(engine, s);
    if (e.ok())
        e = engine.commit(db, Op::Open);
    if (e.failed()) {
        engine.rollback(db);
        result.error = located(e);
        return result;
    }
    // What a seat will check at every start.
    if (StoreError check = engine.checkSchema(); check.failed()) {
        result.error = located(check);
        return result;
    }
    result.changes = s.changes;
    return result;
}

}  // namespace veldantis
