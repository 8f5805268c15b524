// The server's set-up (--init-server) and what a seat checks before it uses
// a server: addresses read as libpq would, tables created and upgraded
// once, foreign objects on any table refused, and a seat role that reaches
// the data only through functions. Skips when no test server runs.

#include "pgfixture.h"
#include "postgresengine.h"
#include "progress.h"
#include "schema.h"
#include "serverhelpers.h"
#include "serversetup.h"
#include "store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;
using Reason = StoreError::Reason;
// Registers the reason enum with Qt's meta-type system, so that the data functions can declare it
// as a column with QTest::addColumn and the tests can read it back with QFETCH.
Q_DECLARE_METATYPE(veldantis::StoreError::Reason)

class TestServerSetup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addressesAreRead_data();
    void addressesAreRead();
    void unreachableServerNamesHostAndReason();
    void setUpIsIdempotent();
    void setUpUpgradesAnOlderServer();
    void setUpRefusesOtherEncodings();
    void foreignSchemaRefused_data();
    void foreignSchemaRefused();
    void seatHasOnlyItsGrants();
};

// Each row pairs an address with the reason that parsing must refuse it with. When that reason is
// None, the row instead gives the host, port, database and libpq option string it must yield. In
// refused rows the last four columns are never read, because addressesAreRead returns before them.
void TestServerSetup::addressesAreRead_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("options");
    // Every wait bounded unless the address says otherwise.
    const QString keepalives = QStringLiteral(
        "keepalives=1;keepalives_idle=5;keepalives_interval=2;keepalives_count=3;tcp_user_timeout=10000");
    // Defaults are appended after the options taken from the query, and only those the address
    // does not name itself. For example, the socket row gives connect_timeout=2, so its expected
    // string ends with the keepalives alone, and the host-list row gives keepalives_idle=30, which
    // displaces keepalives_idle=5.
    const QString defaults = QStringLiteral("connect_timeout=5;") + keepalives;
    // The port in the authority goes into the port field. The query's sslmode becomes the quoted
    // option sslmode='require' ahead of the defaults. The user named in the authority does not
    // appear among the options.
    QTest::newRow("full") << QStringLiteral("postgresql://seat@srv.school:5433/veldantis?sslmode=require")
                          << Reason::None << QStringLiteral("srv.school") << 5433 << QStringLiteral("veldantis")
                          << QStringLiteral("sslmode='require';") + defaults;
    // A socket directory given as a host query parameter becomes the host. With no port given, the
    // port field is -1.
    QTest::newRow("socket in query") << QStringLiteral("postgres:///db?host=/run/pg&connect_timeout=2")
                                     << Reason::None << QStringLiteral("/run/pg") << -1 << QStringLiteral("db")
                                     << QStringLiteral("connect_timeout='2';") + keepalives;
    // Percent-encoded slashes in the authority decode into a socket path.
    QTest::newRow("encoded socket") << QStringLiteral("postgresql://u@%2Fvar%2Frun%2Fpostgresql/db")
                                    << Reason::None << QStringLiteral("/var/run/postgresql") << -1
                                    << QStringLiteral("db") << defaults;
    // A single quote inside a value is escaped with a backslash, %20 decodes to a space, and the
    // whole value is wrapped in single quotes, giving 'a\'b c'.
    QTest::newRow("quote in a value") << QStringLiteral("postgresql://h/db?application_name=a'b%20c")
                                      << Reason::None << QStringLiteral("h") << -1 << QStringLiteral("db")
                                      << QStringLiteral("application_name='a\\'b c';") + defaults;
    // With a comma-separated host:port list in the authority, the hosts join into the host field
    // and the ports move into a port option '5432,5433', so the port field stays -1.
    QTest::newRow("standby list in authority")
        << QStringLiteral("postgresql://counselor@primary:5432,standby:5433/db?target_session_attrs=prefer-standby")
        << Reason::None << QStringLiteral("primary,standby") << -1 << QStringLiteral("db")
        << QStringLiteral("target_session_attrs='prefer-standby';port='5432,5433';") + defaults;
    // The expected order is the query's options as given, then port, then the defaults the address
    // did not name.
    QTest::newRow("host list in query")
        << QStringLiteral("postgresql:///db?host=a,b&port=5432,5433&target_session_attrs=read-write&keepalives_idle=30")
        << Reason::None << QStringLiteral("a,b") << -1 << QStringLiteral("db")
        << QStringLiteral("target_session_attrs='read-write';keepalives_idle='30';port='5432,5433';"
                          "connect_timeout=5;keepalives=1;keepalives_interval=2;keepalives_count=3;"
                          "tcp_user_timeout=10000");
    // A connect_timeout of 0 or below is refused with NoConnectTimeout rather than parsed.
    QTest::newRow("wait for ever") << QStringLiteral("postgresql://h/db?connect_timeout=0")
                                   << Reason::NoConnectTimeout << QString() << -1 << QString() << QString();
    QTest::newRow("negative wait") << QStringLiteral("postgresql://h/db?connect_timeout=-1")
                                   << Reason::NoConnectTimeout << QString() << -1 << QString() << QString();
    // A password is refused whether it sits in the authority or in the query; addressesAreRead
    // also checks that the refused value never reaches the error detail.
    QTest::newRow("password in authority") << QStringLiteral("postgresql://seat:secret@h/db")
                                           << Reason::PasswordInAddress << QString() << -1 << QString() << QString();
    QTest::newRow("password in query") << QStringLiteral("postgresql://h/db?password=secret")
                                       << Reason::PasswordInAddress << QString() << -1 << QString() << QString();
    // A key that decodes to 'a b' is refused as BadAddress instead of being passed on as an option
    // name.
    QTest::newRow("keyword injection") << QStringLiteral("postgresql://h/db?a%20b=1")
                                       << Reason::BadAddress << QString() << -1 << QString() << QString();
}

void TestServerSetup::addressesAreRead()
{
    QFETCH(QString, uri);
    QFETCH(Reason, reason);
    // The result converts to bool. It holds either the parsed address or an error carrying a
    // reason and a detail.
    const auto address = ServerAddress::parse(uri);
    if (reason != Reason::None) {
        QVERIFY(!address);
        QCOMPARE(address.error.reason, reason);
        QVERIFY(!address.error.detail.contains(QLatin1String("secret")));
        return;
    }
    QVERIFY(address);
    // QTEST compares the value against the column of that name in the current data row.
    QTEST(address->host, "host");
    QTEST(address->port, "port");
    QTEST(address->database, "database");
    QTEST(address->options, "options");
    // The display form of an accepted address must not carry the password text either.
    QVERIFY(!address->display().contains(QLatin1String("secret")));
}

void TestServerSetup::unreachableServerNamesHostAndReason()
{
    // The fresh temporary directory holds no server socket, so the connection must fail, and
    // connect_timeout=2 keeps that failure short.
    QTemporaryDir nowhere;
    Store store(StoreLocation::fromString(
        QStringLiteral("postgresql://seat@/veldantis?host=%1&connect_timeout=2").arg(nowhere.path())));
    const StoreError e = store.open();
    QCOMPARE(e.reason, Reason::CannotConnect);
    // The error names where it tried to connect and keeps libpq's own message in detail.
    QVERIFY(e.location.contains(nowhere.path()));
    QVERIFY2(!e.detail.isEmpty(), "libpq's reason is kept");
}

void TestServerSetup::setUpIsIdempotent()
{
    // Skips when no test server runs.
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(server.ready());
    const ServerSetup first = setUpServer(server.uri());
    QVERIFY2(first.error.ok(), qPrintable(first.error.detail));
    // The first run reports what it created; the second reports nothing. The question table then
    // holds exactly QUESTION_BANK_SIZE rows, so the bank was not inserted a second time.
    QVERIFY(!first.changes.isEmpty());
    const ServerSetup second = setUpServer(server.uri());
    QVERIFY2(second.error.ok(), qPrintable(second.error.detail));
    QCOMPARE(second.changes, QStringList());
    QSqlQuery q(server.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"题目\"")) && q.next());
    QCOMPARE(q.value(0).toInt(), QUESTION_BANK_SIZE);
}

// A server set up by the first build (version 1: users, questions and
// occupations only, the seat reading 用户 directly) with an account and a
// result in its row: --init-server adds the later tables, the functions and
// the key columns, takes the seat's old rights away, keeps the result and
// makes up no test. The old account gets its key at its next login.
void TestServerSetup::setUpUpgradesAnOlderServer()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(server.ready());
    // Set up the current schema first, then strip it back so that it looks like version 1.
    QVERIFY(setUpServer(server.uri()).error.ok());
    // In order: drop the later tables and every function whose name starts with veldantis_ (the
    // backslash makes the underscore literal in LIKE), drop the key columns, give the seat its old
    // direct rights, set the version to 1, and add an account whose result sits in its own row.
    for (const QString& statement :
         {QStringLiteral("DROP TABLE \"未完成答案\""), QStringLiteral("DROP TABLE \"测评记录\""),
          QStringLiteral("DROP TABLE \"名单\""),
          QStringLiteral("DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT oid::regprocedure FROM pg_proc "
                         "WHERE proname LIKE 'veldantis\\_%' LOOP EXECUTE 'DROP FUNCTION ' || f; END LOOP; END $$"),
          QStringLiteral("ALTER TABLE \"用户\" DROP COLUMN \"密钥盐\", DROP COLUMN \"密钥摘要\""),
          QStringLiteral("GRANT SELECT, INSERT, UPDATE ON \"用户\" TO veldantis_seat"),
          QStringLiteral("UPDATE veldantis_schema SET version = 1"),
          QStringLiteral("INSERT INTO \"用户\" (name, password, \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", "
                         "\"Result\") VALUES ('丁', 'h', 1, 9, 8, 2, 3, 4, 'RIA')")}) {
        QSqlQuery q(server.raw());
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    }
    // A seat refuses the stripped schema with OlderVersion instead of using it.
    QCOMPARE(Store(StoreLocation::fromString(server.uri(SEAT_ROLE))).open().reason, Reason::OlderVersion);

    const ServerSetup upgraded = setUpServer(server.uri());
    QVERIFY2(upgraded.error.ok(), qPrintable(upgraded.error.detail));
    // The first change line names the upgrade from version 1 to the version the set-up writes.
    QCOMPARE(upgraded.changes.value(0),
             QStringLiteral("升级数据表：版本 1 → %1").arg(detail::schemaVersion(true)));
    // The direct grant added above is reported as taken back.
    QVERIFY(upgraded.changes.contains(QStringLiteral("收回 veldantis_seat：SELECT 用户")));

    Store seat(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    QVERIFY(seat.open().ok());
    QCOMPARE(seat.schemaVersion(), detail::schemaVersion(true));
    QSqlQuery q(server.raw());
    // The result in the old row survives, and the upgrade creates neither a record nor kept
    // answers from it.
    QVERIFY(q.exec(QStringLiteral("SELECT \"Result\" FROM \"用户\" WHERE name = '丁'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("RIA"));
    QVERIFY(q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"测评记录\") + (SELECT COUNT(*) FROM \"未完成答案\")")) &&
            q.next());
    QCOMPARE(q.value(0).toInt(), 0);

    // The old account: no key yet, so its first login gives it one; a seat
    // that comes later with another key is refused.
    QVERIFY((*seat.findUser(QStringLiteral("丁")))->keySalt.isEmpty());
    // With an empty salt, the first unlock is accepted, and the save stores that key's salt, as
    // the next check shows. The other seat's different key is then refused with NoStudentKey.
    QVERIFY(seat.unlockStudent(QStringLiteral("丁"), keyFor(QStringLiteral("丁"))).ok());
    QVERIFY(seat.saveResult(resultFor(QStringLiteral("丁"), 2)).ok());
    QCOMPARE((*seat.findUser(QStringLiteral("丁")))->keySalt, keyFor(QStringLiteral("丁")).salt);
    Store other(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    QVERIFY(other.open().ok());
    QCOMPARE(other.unlockStudent(QStringLiteral("丁"), keyFor(QStringLiteral("冒名"))).reason, Reason::NoStudentKey);

    // The seat has what the later tables need.
    QCOMPARE(*seat.addUser(QStringLiteral("乙"), QStringLiteral("h"), keyFor(QStringLiteral("乙"))),
             Store::AddUserOutcome::Added);
    QVERIFY(seat.saveResult(resultFor(QStringLiteral("乙"), 1)).ok());
    // Rows come back by id, so 丁's record, saved first, must come before 乙's.
    QVERIFY(q.exec(QStringLiteral("SELECT \"用户名\" FROM \"测评记录\" ORDER BY id")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("丁"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("乙"));
}

void TestServerSetup::setUpRefusesOtherEncodings()
{
    REQUIRE_SERVER();
    // The database is created as LATIN1. Set-up refuses it with NotUtf8 before creating any table.
    ServerDatabase server(QStringLiteral("LATIN1"));
    QVERIFY(server.ready());
    const ServerSetup setup = setUpServer(server.uri());
    QCOMPARE(setup.error.reason, Reason::NotUtf8);
    QVERIFY(server.raw().tables().isEmpty());
}

void TestServerSetup::foreignSchemaRefused_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<Reason>("reason");
    // An empty planted string skips set-up entirely, so opening finds no schema and reports
    // NotSetUp.
    QTest::newRow("not set up") << QString() << Reason::NotSetUp;
    QTest::newRow("older version") << QStringLiteral("UPDATE veldantis_schema SET version = 0") << Reason::OlderVersion;
    // Statements are separated by a newline, and foreignSchemaRefused splits on it and runs each
    // one. The quoted function body must therefore contain no newline.
    QTest::newRow("trigger on insert")
        << QStringLiteral("CREATE FUNCTION wipe() RETURNS trigger LANGUAGE plpgsql AS "
                          "'BEGIN DELETE FROM \"用户\"; RETURN NULL; END'\n"
                          "CREATE TRIGGER wipe AFTER INSERT ON \"用户\" FOR EACH ROW EXECUTE FUNCTION wipe()")
        << Reason::ForeignObjects;
    QTest::newRow("rule on update")
        << QStringLiteral("CREATE RULE keep AS ON UPDATE TO \"用户\" DO INSTEAD NOTHING") << Reason::ForeignObjects;
    QTest::newRow("view on a table")
        << QStringLiteral("CREATE VIEW peek AS SELECT name FROM \"用户\"") << Reason::ForeignObjects;
    // Every table of ours, not only the first three: two rules DO INSTEAD
    // NOTHING dropped every record and kept answer without an error.
    QTest::newRow("rule on the record")
        << QStringLiteral("CREATE RULE drop_tests AS ON INSERT TO \"测评记录\" DO INSTEAD NOTHING")
        << Reason::ForeignObjects;
    QTest::newRow("rule on kept answers")
        << QStringLiteral("CREATE RULE drop_answers AS ON INSERT TO \"未完成答案\" DO INSTEAD NOTHING")
        << Reason::ForeignObjects;
    QTest::newRow("trigger on the record")
        << QStringLiteral("CREATE FUNCTION wipe() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NULL; END'\n"
                          "CREATE TRIGGER wipe BEFORE INSERT ON \"测评记录\" FOR EACH ROW EXECUTE FUNCTION wipe()")
        << Reason::ForeignObjects;
    QTest::newRow("view on the version")
        << QStringLiteral("CREATE VIEW v AS SELECT version FROM veldantis_schema") << Reason::ForeignObjects;
    QTest::newRow("row-level security on users")
        << QStringLiteral("ALTER TABLE \"用户\" ENABLE ROW LEVEL SECURITY") << Reason::ForeignObjects;
    QTest::newRow("forced row-level security on the record")
        << QStringLiteral("ALTER TABLE \"测评记录\" FORCE ROW LEVEL SECURITY") << Reason::ForeignObjects;
    QTest::newRow("policy on questions")
        << QStringLiteral("CREATE POLICY none ON \"题目\" USING (false)") << Reason::ForeignObjects;
    // A nondeterministic ICU collation on name is reported as WrongColumnType.
    QTest::newRow("case-blind name")
        << QStringLiteral("CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false)\n"
                          "ALTER TABLE \"用户\" ALTER COLUMN name TYPE TEXT COLLATE nocase")
        << Reason::WrongColumnType;
    // Without the unique index on name, opening reports NoUniqueName.
    QTest::newRow("no unique name") << QStringLiteral("DROP INDEX \"用户_name\"") << Reason::NoUniqueName;
    QTest::newRow("text score") << QStringLiteral("ALTER TABLE \"用户\" ALTER COLUMN \"C\" TYPE TEXT")
                                << Reason::WrongColumnType;
}

void TestServerSetup::foreignSchemaRefused()
{
    QFETCH(QString, planted);
    QFETCH(Reason, reason);
    REQUIRE_SERVER();
    ServerDatabase server;
    // Each planted statement runs over the unrestricted connection from raw(), after a full
    // set-up, so only the planted object differs.
    if (!planted.isEmpty()) {
        QVERIFY(setUpServer(server.uri()).error.ok());
        for (const QString& statement : planted.split(u'\n')) {
            QSqlQuery q(server.raw());
            QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
        }
    }
    Store store(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    const StoreError e = store.open();
    QCOMPARE(e.reason, reason);
    // A refused open leaves the store closed, so no later call can use the refused schema.
    QVERIFY(!store.isOpen());
}

// Connected as the seat role, a student at the seat reaches no one's row:
// every table read or write is refused; only the functions work.
void TestServerSetup::seatHasOnlyItsGrants()
{
    // The seat first succeeds through the store's own calls: adding a user, finding it, keeping
    // progress, saving a result and reading the questions. The direct statements below must then
    // all fail.
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(setUpServer(server.uri()).error.ok());
    Store store(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    QVERIFY(store.open().ok());
    const QString name = QStringLiteral("seat-user");
    QCOMPARE(*store.addUser(name, QStringLiteral("h"), keyFor(name)), Store::AddUserOutcome::Added);
    QVERIFY(*store.findUser(name));
    QVERIFY(changeProgress(store, name, {{1, true}}).ok());
    QVERIFY(store.saveResult(resultFor(name, 1)).ok());
    QVERIFY(store.questions());

    // The list covers reads and writes on each table, the functions veldantis_student and
    // veldantis_key_digest, row locking, DDL, and changing the schema version.
    const QStringList refused = {
        QStringLiteral("SELECT * FROM \"用户\""),
        QStringLiteral("SELECT name FROM \"用户\""),
        QStringLiteral("SELECT * FROM \"测评记录\""),
        QStringLiteral("SELECT * FROM \"未完成答案\""),
        QStringLiteral("SELECT * FROM \"题目\""),
        QStringLiteral("SELECT * FROM \"结果\""),
        QStringLiteral("SELECT veldantis_student('seat-user', '')"),
        QStringLiteral("SELECT veldantis_key_digest('00')"),
        QStringLiteral("SELECT * FROM \"用户\" FOR UPDATE"),
        QStringLiteral("DROP TABLE \"用户\""),
        QStringLiteral("DELETE FROM \"用户\""),
        QStringLiteral("TRUNCATE \"结果\""),
        QStringLiteral("UPDATE \"用户\" SET password = 'x'"),
        QStringLiteral("UPDATE \"用户\" SET \"Result\" = 'x'"),
        QStringLiteral("INSERT INTO \"测评记录\" (\"用户名\") VALUES ('x')"),
        QStringLiteral("INSERT INTO \"未完成答案\" (name, \"题号\", \"答案\") VALUES ('seat-user', 0, '是')"),
        QStringLiteral("UPDATE \"题目\" SET \"题目\" = 'x'"),
        QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES ('RIA', 'x')"),
        QStringLiteral("ALTER TABLE \"用户\" ADD COLUMN x INTEGER"),
        QStringLiteral("CREATE TABLE planted (x INTEGER)"),
        QStringLiteral("UPDATE veldantis_schema SET version = 9"),
    };
    for (const QString& statement : refused) {
        // Each statement gets its own query, so the error code read below is that statement's.
        QSqlQuery q(server.raw(SEAT_ROLE));
        QVERIFY2(!q.exec(statement), qPrintable(statement));
        // SQLSTATE 42501 is PostgreSQL's insufficient_privilege; any other failure, such as a
        // syntax error, would not count as a refusal.
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
    }
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestServerSetup)
#include "test_serversetup.moc"
