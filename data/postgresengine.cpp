/*
 * Connects to a PostgreSQL server and checks that it holds this program's schema, for seats that
 * only read and write rows. ServerAddress::parse turns a libpq URI into host, port, database, user
 * and a libpq option string. connect() registers a QPSQL connection from it, and open() then runs
 * checkSchema(). checkSchema() compares the version, the columns with their types and collation,
 * any triggers, rules, views or policies, and the unique name index, and open() drops the
 * connection on any mismatch. Write transactions begin with their own time bounds, and
 * setSchemaVersion() rewrites the version table whole.
 */
#include "postgresengine.h"

#include "schema.h"
#include "sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <utility>

namespace veldantis {

using detail::quoted;
using detail::Reason;
using Kind = StoreError::Kind;

namespace {

// Qt's driver name: addDatabase returns an invalid connection when this plugin is not installed,
// which connect() reports as EngineMissing.
const QString DRIVER = QStringLiteral("QPSQL");

// Bounded waits for libpq (client side, so they hold behind a pooler too): a
// connection attempt gives up after 5 s; a silent network is noticed by TCP
// keepalives (about 11 s) and by unacknowledged data (10 s).
const std::vector<std::pair<QString, QString>> DEFAULT_OPTIONS = {
    {QStringLiteral("connect_timeout"), QStringLiteral("5")},
    {QStringLiteral("keepalives"), QStringLiteral("1")},
    {QStringLiteral("keepalives_idle"), QStringLiteral("5")},
    {QStringLiteral("keepalives_interval"), QStringLiteral("2")},
    {QStringLiteral("keepalives_count"), QStringLiteral("3")},
    {QStringLiteral("tcp_user_timeout"), QStringLiteral("10000")},
};

// The server side of the same bound, for every write transaction: SET LOCAL
// lasts only to the end of the transaction, so it holds behind a pooler in
// transaction mode and leaves nothing on the server connection.
const QString BEGIN_BOUNDED = QStringLiteral(
    "BEGIN; SET LOCAL statement_timeout = '10s'; SET LOCAL lock_timeout = '5s'");

// Every error built here belongs to the Open operation; subject, field and detail are passed on as
// given.
StoreError openError(Kind kind, Reason reason, const QString& subject = {}, const QString& field = {},
                     const QString& detail = {})
{
    return StoreError::make(kind, StoreError::Operation::Open, reason, subject, field, detail);
}

// A value in libpq's key=value syntax.
QString conninfoValue(QString value)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added before a quote is
    // not doubled again; example: it's becomes 'it\'s'.
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

// The PostgreSQL type the information schema reports for a column declared
// with one of our engine-neutral types.
QString serverType(const char* declared)
{
    // Only INTEGER is renamed, to the name format_type reports; the other declared types are
    // compared lowercased, so BIGINT is expected as bigint.
    const QString type = QString::fromLatin1(declared);
    if (type == QLatin1String("INTEGER"))
        return QStringLiteral("integer");
    return type.toLower();
}

}  // namespace

StoreResult<ServerAddress> ServerAddress::parse(const QString& uri)
{
    const auto bad = [](Reason reason) { return openError(Kind::Unavailable, reason); };
    QString text = uri;
    ServerAddress address;
    // libpq writes a socket folder as a percent-encoded host ("%2Frun%2Fpostgresql").
    static const QRegularExpression encodedFolder(QStringLiteral("^(postgres(?:ql)?://(?:[^@/?]*@)?)(%2F[^:/?]*)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    if (const auto m = encodedFolder.match(text); m.hasMatch()) {
        address.host = QUrl::fromPercentEncoding(m.captured(2).toUtf8());
        text.replace(m.capturedStart(2), m.capturedLength(2), QString());
    }
    // A list of servers in the authority ("h1:5432,h2:5433"), which QUrl
    // cannot read: libpq tries them in turn (target_session_attrs picks one).
    QString portList;
    static const QRegularExpression hostList(QStringLiteral("^(postgres(?:ql)?://(?:[^@/?]*@)?)([^/?@]*,[^/?]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const auto m = hostList.match(text); m.hasMatch()) {
        QStringList hosts, ports;
        for (const QString& entry : m.captured(2).split(u',')) {
            const qsizetype colon = entry.lastIndexOf(u':');
            hosts << QUrl::fromPercentEncoding((colon < 0 ? entry : entry.left(colon)).toUtf8());
            ports << (colon < 0 ? QString() : entry.mid(colon + 1));
        }
        address.host = hosts.join(u',');
        // The port list is kept only when at least one entry names a port; with none, the port
        // stays libpq's default.
        if (std::any_of(ports.begin(), ports.end(), [](const QString& p) { return !p.isEmpty(); }))
            portList = ports.join(u',');
        text.replace(m.capturedStart(2), m.capturedLength(2), QString());
    }
    const QUrl url(text, QUrl::StrictMode);
    // StrictMode makes an invalid URL fail isValid(); only the postgresql and postgres schemes are
    // accepted.
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        return bad(Reason::BadAddress);
    // A password is refused rather than dropped, so it never reaches a message or the options;
    // password= in the query is refused the same way below.
    if (!url.password().isEmpty())
        return bad(Reason::PasswordInAddress);
    // A host already taken from a socket folder or a host list takes precedence over the one QUrl
    // read.
    if (address.host.isEmpty())
        address.host = url.host(QUrl::FullyDecoded);
    // With a port list, the single port stays -1 and the list reaches libpq through the options.
    address.port = portList.isEmpty() ? url.port(-1) : -1;
    address.user = url.userName(QUrl::FullyDecoded);
    // The path without its leading slash names the database; /db gives db, and an empty path gives
    // an empty name.
    address.database = url.path(QUrl::FullyDecoded).mid(1);

    // Keys are limited to lowercase letters and underscores, so no key can bring ; or = into the
    // joined option string.
    static const QRegularExpression keyword(QStringLiteral("^[a-z_]+$"));
    QStringList options;
    QStringList given;
    // Two or more comma-separated, possibly empty numbers, such as 5432,5433 or 5432,; a single
    // port falls through to the integer branch.
    static const QRegularExpression portListValue(QStringLiteral("^[0-9]*(,[0-9]*)+$"));
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("password"))
            return bad(Reason::PasswordInAddress);
        if (!keyword.match(key).hasMatch())
            return bad(Reason::BadAddress);
        // host, port, dbname and user in the query override what the URI gave; when one repeats,
        // the last value wins.
        if (key == QLatin1String("host")) {
            address.host = value;
        } else if (key == QLatin1String("port") && portListValue.match(value).hasMatch()) {
            portList = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            // A single port must be a whole integer: port=abc is refused as BadAddress.
            address.port = value.toInt(&ok);
            if (!ok)
                return bad(Reason::BadAddress);
        } else if (key == QLatin1String("dbname")) {
            address.database = value;
        } else if (key == QLatin1String("user")) {
            address.user = value;
        } else {
            // Any other lowercase key is passed to libpq with its quoted value; connect_timeout is
            // checked first because 0 or less would remove the bound.
            if (key == QLatin1String("connect_timeout")) {
                // libpq waits for ever on 0 (and on a negative number).
                bool ok = false;
                const int seconds = value.trimmed().toInt(&ok);
                if (!ok)
                    return bad(Reason::BadAddress);
                // Example: connect_timeout=0 is refused as NoConnectTimeout, while
                // connect_timeout=10 replaces the default of 5.
                if (seconds <= 0)
                    return openError(Kind::Unavailable, Reason::NoConnectTimeout, {}, {},
                                     QStringLiteral("connect_timeout=") + value);
            }
            // `given` records the keys the address set, so the loop below adds only the defaults
            // it left out.
            given << key;
            options << key + u'=' + conninfoValue(value);
        }
    }
    // A port list from the authority or the query goes to libpq as its port keyword, quoted like
    // any other value.
    if (!portList.isEmpty()) {
        address.port = -1;
        options << QStringLiteral("port=") + conninfoValue(portList);
    }
    for (const auto& [key, value] : DEFAULT_OPTIONS)
        if (!given.contains(key))
            options << key + u'=' + value;
    // Joined with ';', the separator QPSQL's setConnectOptions expects.
    address.options = options.join(u';');
    return address;
}

QString ServerAddress::display() const
{
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += user + u'@';
    // An empty host is shown as localhost; a port list is not shown, since port is then -1.
    text += host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        text += u':' + QString::number(port);
    return text + u'/' + database;
}

PostgresEngine::PostgresEngine(QString uri, QString connectionName)
    : Engine(std::move(connectionName)), m_uri(std::move(uri))
{
    const auto address = ServerAddress::parse(m_uri);
    m_display = address ? address->display() : QStringLiteral("postgresql://…");
}

QString PostgresEngine::location() const
{
    return m_display;
}

QString PostgresEngine::idColumnType() const
{
    return QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

QString PostgresEngine::nameColumnType() const
{
    // "C" compares bytes: case, width and trailing blanks all count.
    return QStringLiteral("TEXT COLLATE \"C\"");
}

void PostgresEngine::afterFailure()
{
    // Nothing to check or close without an open connection.
    if (!isOpen())
        return;
    // A transaction left open by the failure is ended first.
    detail::execute(connection(), QStringLiteral("ROLLBACK"), {}, Op::Open);
    if (!detail::selectRows(connection(), QStringLiteral("SELECT 1"), {}, Op::Open))
        close();  // the server is gone or dropped us: the next open() connects again
}

StoreError PostgresEngine::connect()
{
    if (isOpen())
        return {};
    // Removes a connection that is registered under the name but closed, so addDatabase below
    // starts from a free name.
    close();
    const auto address = ServerAddress::parse(m_uri);
    // A bad address fails before any connection is registered.
    if (!address)
        return address.error;
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, connectionName());
    if (!db.isValid()) {
        // The invalid handle is released before removeDatabase, so the name is left free for the
        // next attempt.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName());
        return openError(Kind::Unavailable, Reason::EngineMissing);
    }
    // An empty host and a port of -1 are not set, leaving the driver's and libpq's defaults.
    if (!address->host.isEmpty())
        db.setHostName(address->host);
    if (address->port > 0)
        db.setPort(address->port);
    db.setDatabaseName(address->database);
    db.setUserName(address->user);
    db.setConnectOptions(address->options);
    if (db.open()) {
        detail::quietServerNotices(db);
        return {};
    }
    const QSqlError error = db.lastError();
    // The server's own text is preferred to Qt's when the server gave one.
    const QString reason = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    // The failed connection is released and unregistered, so isOpen() stays false and the next
    // open() connects anew.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName());
    return openError(Kind::Unavailable, Reason::CannotConnect, {}, {}, reason);
}

StoreError PostgresEngine::open()
{
    // An open connection is kept without another schema check; only a new connection is checked.
    if (isOpen())
        return {};
    if (StoreError e = connect(); e.failed())
        return e;
    StoreError e = checkSchema();
    // A schema that fails the check closes the connection, so the next open() connects and checks
    // again rather than using it.
    if (e.failed())
        close();
    return e;
}

StoreError PostgresEngine::checkSchema()
{
    const QSqlDatabase db = connection();
    const auto version = schemaVersion(db, Op::Open);
    if (!version)
        return version.error;
    const QStringList present = db.tables(QSql::Tables);
    // Neither a version table nor a users table: nothing is set up yet, reported as NotSetUp
    // rather than as a foreign database.
    if (*version == 0 && !present.contains(db::USERS))
        return openError(Kind::Unavailable, Reason::NotSetUp);
    // Before the tables: an older server lacks the functions the check reads through.
    if (*version < detail::schemaVersion(true) && present.contains(db::USERS))
        return openError(Kind::Unavailable, Reason::OlderVersion);
    if (StoreError e = detail::checkTables(db, *this); e.failed())
        return e;

    std::vector<detail::TableSchema> tables = detail::baseTables();
    tables.push_back(detail::testsTable());
    for (const detail::TableSchema& t : tables) {
        // Every table is expected to start with an id column reported as bigint, followed by its
        // own columns; the tests table is checked along with the base tables.
        std::vector<detail::Column> expected{{db::ID, "bigint"}};
        expected.insert(expected.end(), t.columns.begin(), t.columns.end());
        // The catalog, not the information schema: that one shows a role
        // only the columns it may use, and a seat may use none.
        const auto columns = detail::selectRows(
            db, QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), COALESCE(c.collname, '') "
                               "FROM pg_attribute a LEFT JOIN pg_collation c ON c.oid = a.attcollation "
                               "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped"),
            {quoted(t.name)}, Op::Open);
        if (!columns)
            return columns.error;
        // to_regclass gets the quoted name, so the table is found exactly as named; a missing
        // table gives no rows, and its first expected column is then reported as missing.
        for (const detail::Column& c : expected) {
            // Columns are matched by name, so their order and any extra columns do not matter.
            const auto row = std::find_if(columns->begin(), columns->end(),
                                          [&](const detail::Row& r) { return r.value(0).toString() == c.name; });
            if (row == columns->end())
                return openError(Kind::NotOurs, Reason::MissingColumn, t.name, c.name);
            const QString type = row->value(1).toString();
            const bool nameColumn = t.name == db::USERS && c.name == db::NAME;
            // The users name column must also carry the C collation; example: a text name column
            // with the default collation is WrongColumnType although its type matches.
            if (type != serverType(c.type)
                || (nameColumn && row->value(2).toString() != QLatin1String("C")))
                return openError(Kind::NotOurs, Reason::WrongColumnType, t.name, c.name, type);
        }
    }
    // Triggers, rules, views and row-level security on any table of ours
    // would run someone else's code on our rows or hide them: a rule DO
    // INSTEAD NOTHING drops every write without an error.
    for (const QString& table : {db::USERS, db::QUESTIONS, db::OCCUPATIONS, db::TESTS, db::PROGRESS,
                                 SCHEMA_VERSION_TABLE}) {
        // $1 lets one quoted name serve every part; _RETURN is left out because it is the rule
        // that makes a relation a view, and v.oid <> d.refobjid leaves out the table's own rules.
        const auto attached = detail::selectRows(
            db, QStringLiteral(
                    "SELECT tgname FROM pg_trigger WHERE tgrelid = to_regclass($1) AND NOT tgisinternal "
                    "UNION ALL SELECT rulename FROM pg_rewrite "
                    "WHERE ev_class = to_regclass($1) AND rulename <> '_RETURN' "
                    "UNION ALL SELECT DISTINCT v.relname FROM pg_depend d "
                    "JOIN pg_rewrite r ON r.oid = d.objid JOIN pg_class v ON v.oid = r.ev_class "
                    "WHERE d.classid = 'pg_rewrite'::regclass AND d.refobjid = to_regclass($1) "
                    "AND v.oid <> d.refobjid "
                    "UNION ALL SELECT 'row level security' FROM pg_class "
                    "WHERE oid = to_regclass($1) AND (relrowsecurity OR relforcerowsecurity) "
                    "UNION ALL SELECT polname FROM pg_policy WHERE polrelid = to_regclass($1)"),
            {quoted(table)}, Op::Open);
        if (!attached)
            return attached.error;
        // Any one object refuses the server as NotOurs; only the first one found is named in the
        // message.
        if (!attached->empty())
            return openError(Kind::NotOurs, Reason::ForeignObjects, table, {}, attached->front().value(0).toString());
    }
    // Only a unique index on the name column alone, with no predicate or expression and the
    // pg_catalog C collation, counts; an index on lower(name) or in another collation does not.
    const auto unique = detail::selectRows(
        db, QStringLiteral("SELECT 1 FROM pg_index i JOIN pg_attribute a "
                           "ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] "
                           "WHERE i.indrelid = to_regclass(?) AND i.indisunique AND i.indnatts = 1 "
                           "AND i.indpred IS NULL AND i.indexprs IS NULL AND a.attname = ? "
                           "AND i.indcollation[0] = (SELECT oid FROM pg_collation "
                           "WHERE collname = 'C' AND collnamespace = 'pg_catalog'::regnamespace)"),
        {quoted(db::USERS), db::NAME}, Op::Open);
    if (!unique)
        return unique.error;
    if (unique->empty())
        return openError(Kind::NotOurs, Reason::NoUniqueName, db::USERS, db::NAME);
    return {};
}

StoreError PostgresEngine::beginWrite(const QSqlDatabase& db, Op op)
{
    // BEGIN and both SET LOCALs go in one text, so the transaction runs with its bounds from the
    // start.
    const auto done = detail::execute(db, BEGIN_BOUNDED, {}, op);
    return done ? StoreError() : done.error;
}

StoreError PostgresEngine::commit(const QSqlDatabase& db, Op op)
{
    const auto done = detail::execute(db, QStringLiteral("COMMIT"), {}, op);
    return done ? StoreError() : done.error;
}

void PostgresEngine::rollback(const QSqlDatabase& db)
{
    // Nothing to do when it fails: the transaction is gone.
    detail::execute(db, QStringLiteral("ROLLBACK"), {}, Op::Open);
}

StoreResult<int> PostgresEngine::schemaVersion(const QSqlDatabase& db, Op op)
{
    // to_regclass returns NULL rather than an error for a missing table, so this works before any
    // set-up.
    const auto exists = detail::selectRows(db, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                                           {quoted(SCHEMA_VERSION_TABLE)}, op);
    if (!exists)
        return exists.error;
    // No row, or a false answer: no version table, so version 0.
    if (exists->empty() || !exists->front().value(0).toBool())
        return 0;
    const auto rows = detail::selectRows(
        db, QStringLiteral("SELECT MAX(version) FROM %1").arg(quoted(SCHEMA_VERSION_TABLE)), {}, op);
    if (!rows)
        return rows.error;
    // MAX also covers a table with several rows; an empty table gives NULL, which toInt reads as
    // 0.
    return rows->empty() ? 0 : rows->front().value(0).toInt();
}

StoreError PostgresEngine::setSchemaVersion(const QSqlDatabase& db, int version, Op op)
{
    const QString table = quoted(SCHEMA_VERSION_TABLE);
    // Created if missing, then emptied, then given the new row: when all three succeed, the table
    // holds that one version.
    for (const QString& statement :
         {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (version INTEGER NOT NULL)").arg(table),
          QStringLiteral("DELETE FROM %1").arg(table)}) {
        if (auto done = detail::execute(db, statement, {}, op); !done)
            return done.error;
    }
    const auto done = detail::execute(db, QStringLiteral("INSERT INTO %1 (version) VALUES (?)").arg(table),
                                      {version}, op);
    return done ? StoreError() : done.error;
}

}  // namespace veldantis
