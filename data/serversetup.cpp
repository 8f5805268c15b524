#include "serversetup.h"

#include "postgresengine.h"
#include "schema.h"
#include "seed.h"
#include "serverfunctions.h"
#include "sql.h"

#include <QCoreApplication>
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

// The lines --init-server prints, one per change it made.
class SetupText
{
    Q_DECLARE_TR_FUNCTIONS(ServerSetup)
};

// What a role may do with one table. A table missing from a role's list
// gets nothing; a line whose table does not exist is skipped.
struct TableGrant {
    QString table;
    QStringList tablePrivileges;
    QStringList selectColumns;  // column privileges
    QStringList insertColumns;  // INSERT also needs the id sequence
    QStringList updateColumns;
};

// The tables of ours, each of which every role's privileges are set on.
QStringList ourTables()
{
    return {db::QUESTIONS, db::OCCUPATIONS, db::USERS, SCHEMA_VERSION_TABLE, db::TESTS, db::PROGRESS, db::ROSTER};
}

// A seat reads only the schema's version; everything else goes through the
// functions (serverfunctions.h), so that a seat's credential cannot list the
// students, their password hashes or their results.
const std::vector<TableGrant>& seatGrants()
{
    static const std::vector<TableGrant> grants = {
        {SCHEMA_VERSION_TABLE, {QStringLiteral("SELECT")}, {}, {}, {}},
    };
    return grants;
}

// A counselor reads what the CSV, the summary, the reports and the student
// list need: the record of tests, the names and results in 用户 (never a
// password hash or a key digest), who has answers kept, and the roster. The
// counselor's commands change exactly this: the roster (--import-roster);
// an account's name and password (dropping its key) and the account itself
// (--import-roster's initial passwords, --reset-password, --rename, --merge,
// --delete-student); the tests' owner and their removal; the kept answers'
// owner and their removal. Never a result.
const std::vector<TableGrant>& counselorGrants()
{
    static const std::vector<TableGrant> grants = {
        {SCHEMA_VERSION_TABLE, {QStringLiteral("SELECT")}, {}, {}, {}},
        {db::TESTS, {QStringLiteral("SELECT"), QStringLiteral("DELETE")}, {}, {}, {db::USER_ID, db::USER_NAME}},
        {db::USERS,
         {QStringLiteral("DELETE")},
         QStringList{db::ID, db::NAME, db::RESULT} + db::SCORE_FIELDS,
         {db::NAME, db::PASSWORD},
         {db::NAME, db::PASSWORD, db::KEY_SALT, db::KEY_DIGEST}},
        {db::PROGRESS, {QStringLiteral("DELETE")}, {db::NAME}, {}, {db::NAME}},
        {db::ROSTER,
         {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")},
         {}, {}, {}},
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

StoreError grantTable(Setup& s, const QString& roleName, const TableGrant& g, const QStringList& columns)
{
    const QString role = quoted(roleName);
    const QString table = quoted(g.table);
    for (const QString& privilege : TABLE_PRIVILEGES) {
        const QString has = QStringLiteral("SELECT has_table_privilege(?, ?, ?)");
        const QVariantList values{roleName, table, privilege};
        const StoreError e =
            g.tablePrivileges.contains(privilege)
                ? s.ensure(has, values, QStringLiteral("GRANT %1 ON %2 TO %3").arg(privilege, table, role),
                           SetupText::tr("授予 %1：%2 %3").arg(roleName, privilege, g.table))
                : s.remove(has, values, QStringLiteral("REVOKE %1 ON %2 FROM %3").arg(privilege, table, role),
                           SetupText::tr("收回 %1：%2 %3").arg(roleName, privilege, g.table));
        if (e.failed())
            return e;
    }
    for (const QString& privilege : {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE")}) {
        if (g.tablePrivileges.contains(privilege))
            continue;  // the whole table's privilege covers every column
        const QStringList& allowed = privilege == QLatin1String("SELECT")   ? g.selectColumns
                                     : privilege == QLatin1String("INSERT") ? g.insertColumns
                                                                            : g.updateColumns;
        for (const QString& column : columns) {
            const QString has = QStringLiteral("SELECT has_column_privilege(?, ?, ?, ?)");
            const QVariantList values{roleName, table, column, privilege};
            const QString target = QStringLiteral("%1 (%2) ON %3").arg(privilege, quoted(column), table);
            const QString what = QStringLiteral("%1 (%2) %3").arg(privilege, column, g.table);
            const StoreError e =
                allowed.contains(column)
                    ? s.ensure(has, values, QStringLiteral("GRANT %1 TO %2").arg(target, role),
                               SetupText::tr("授予 %1：%2").arg(roleName, what))
                    : s.remove(has, values, QStringLiteral("REVOKE %1 FROM %2").arg(target, role),
                               SetupText::tr("收回 %1：%2").arg(roleName, what));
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
                    {roleName, sequence->toString()},
                    QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO %2").arg(sequence->toString(), role),
                    SetupText::tr("授予 %1：USAGE %2").arg(roleName, sequence->toString()));
}

// Creates `roleName` when missing and leaves it exactly the privileges of
// `grants` and `mayRun` on our tables and functions.
StoreError grantRole(Setup& s, const QSqlDatabase& db, const QString& roleName, const QString& createAs,
                     const std::vector<TableGrant>& grants, bool (*mayRun)(const detail::ServerFunction&))
{
    const QString role = quoted(roleName);
    if (StoreError e = s.ensure(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = ?)"),
                                {roleName}, QStringLiteral("CREATE ROLE %1 %2").arg(role, createAs),
                                SetupText::tr("创建角色 %1").arg(roleName));
        e.failed())
        return e;
    const auto schema = s.value(QStringLiteral("SELECT current_schema()"));
    if (!schema)
        return schema.error;
    const QString schemaName = quoted(schema->toString());
    const QVariantList schemaValues{roleName, schema->toString()};
    if (StoreError e = s.ensure(QStringLiteral("SELECT has_schema_privilege(?, ?, 'USAGE')"), schemaValues,
                                QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schemaName, role),
                                SetupText::tr("授予 %1：USAGE %2").arg(roleName, schema->toString()));
        e.failed())
        return e;
    if (StoreError e = s.remove(QStringLiteral("SELECT has_schema_privilege(?, ?, 'CREATE')"), schemaValues,
                                QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM %2").arg(schemaName, role),
                                SetupText::tr("收回 %1：CREATE %2").arg(roleName, schema->toString()));
        e.failed())
        return e;
    for (const QString& table : ourTables()) {
        const auto exists = s.value(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {quoted(table)});
        if (!exists)
            return exists.error;
        if (!exists->toBool())
            continue;
        TableGrant g{table, {}, {}, {}, {}};
        for (const TableGrant& granted : grants)
            if (granted.table == table)
                g = granted;
        QStringList columns;
        const QSqlRecord record = db.record(table);
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        if (StoreError e = grantTable(s, roleName, g, columns); e.failed())
            return e;
    }
    for (const detail::ServerFunction& f : detail::serverFunctions()) {
        const QString has = QStringLiteral("SELECT has_function_privilege(?, ?, 'EXECUTE')");
        const QVariantList values{roleName, f.signature};
        const StoreError e =
            mayRun(f) ? s.ensure(has, values, QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(f.signature, role),
                                 SetupText::tr("授予 %1：EXECUTE %2").arg(roleName, f.signature))
                      : s.remove(has, values,
                                 QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM %2").arg(f.signature, role),
                                 SetupText::tr("收回 %1：EXECUTE %2").arg(roleName, f.signature));
        if (e.failed())
            return e;
    }
    return {};
}

// A seat's waits are bounded on the server too, whatever connection the
// pooler gives it: the role's own defaults, besides the SET LOCAL of every
// write transaction.
StoreError boundSeatWaits(Setup& s)
{
    for (const QString& setting : {QStringLiteral("statement_timeout=10s"), QStringLiteral("lock_timeout=5s"),
                                   QStringLiteral("idle_in_transaction_session_timeout=30s")}) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        if (StoreError e = s.ensure(
                QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_db_role_setting d JOIN pg_roles r ON r.oid = d.setrole "
                               "WHERE r.rolname = ? AND d.setdatabase = 0 AND ? = ANY (d.setconfig))"),
                {SEAT_ROLE, setting},
                QStringLiteral("ALTER ROLE %1 SET %2 = '%3'").arg(quoted(SEAT_ROLE), name, value),
                SetupText::tr("设置 %1：%2").arg(SEAT_ROLE, setting));
            e.failed())
            return e;
    }
    return {};
}

StoreError grantRoles(Setup& s, const QSqlDatabase& db)
{
    if (StoreError e = grantRole(s, db, SEAT_ROLE, QStringLiteral("LOGIN"), seatGrants(),
                                 [](const detail::ServerFunction& f) { return f.seat; });
        e.failed())
        return e;
    if (StoreError e = boundSeatWaits(s); e.failed())
        return e;
    return grantRole(s, db, COUNSELOR_ROLE, QStringLiteral("NOLOGIN"), counselorGrants(),
                     [](const detail::ServerFunction& f) { return f.counselor; });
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
    // Two administrators at once: the second waits for the first, up to the
    // transaction's lock_timeout. The lock ends with the transaction, so
    // that this works through a pooler in transaction mode too.
    if (StoreError e = s.run(QStringLiteral("SELECT pg_advisory_xact_lock(4242013)")); e.failed()) {
        if (e.kind == Kind::Busy)
            e.reason = Reason::SetUpLocked;
        return e;
    }
    const auto version = engine.schemaVersion(db, Op::Open);
    if (!version)
        return version.error;
    const int target = detail::schemaVersion(true);
    if (*version > target)
        return StoreError::make(Kind::NotOurs, Op::Open, Reason::NewerVersion);
    if (*version == 0 && db.tables(QSql::Tables).contains(db::USERS))
        return StoreError::make(Kind::NotOurs, Op::Open, Reason::ForeignTables);
    if (*version < target) {
        if (StoreError e = detail::upgrade(db, engine, *version, Op::Open); e.failed())
            return e;
        s.changes << (*version == 0 ? SetupText::tr("建立数据表（版本 %1）").arg(target)
                                    : SetupText::tr("升级数据表：版本 %1 → %2").arg(*version).arg(target));
    }
    const auto empty = s.value(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM %1) AND NOT EXISTS (SELECT 1 FROM %2)")
                                   .arg(quoted(db::QUESTIONS), quoted(db::OCCUPATIONS)));
    if (!empty)
        return empty.error;
    if (empty->toBool()) {
        if (StoreError e = detail::loadSeed(db); e.failed())
            return e;
        s.changes << SetupText::tr("载入题目和职业表");
    }
    return grantRoles(s, db);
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
