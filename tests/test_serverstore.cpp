// The store on both engines (a SQLite file and a PostgreSQL database), the
// server's set-up and seat role, names compared byte for byte, seats racing
// each other, and a server that drops the connection. The PostgreSQL cases
// skip when no test server runs.

#include "pgfixture.h"
#include "postgresengine.h"
#include "schema.h"
#include "serversetup.h"
#include "store.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <array>
#include <memory>

using namespace veldantis;
using Kind = StoreError::Kind;
using Reason = StoreError::Reason;
Q_DECLARE_METATYPE(veldantis::StoreError::Reason)

namespace {

// A fresh store of either engine; the server one set up as --init-server does.
class AnyStore {
public:
    explicit AnyStore(const QString& engine)
    {
        if (engine == QLatin1String("sqlite")) {
            m_uri = m_dir.filePath(QStringLiteral("holland.mdb"));
        } else {
            m_server = std::make_unique<ServerDatabase>();
            m_uri = m_server->uri();
            m_setUp = setUpServer(m_uri).error;
        }
    }
    QString uri() const { return m_uri; }
    const StoreError& setUpError() const { return m_setUp; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    QString m_uri;
    StoreError m_setUp;
};

void addEngines()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

void requireEngine(const QString& engine)
{
    if (engine == QLatin1String("postgresql") && !ServerDatabase::available())
        QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)");
}

QVariantList userRow(Store& store, const QString& name)
{
    QSqlQuery q(store.connection());
    q.prepare(QStringLiteral("SELECT \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\" FROM \"用户\" WHERE name = ?"));
    q.bindValue(0, name);
    QVariantList row;
    if (q.exec() && q.next())
        for (int i = 0; i < 7; ++i)
            row << q.value(i);
    return row;
}

StoredResult resultFor(const QString& name, int base)
{
    return {name, {base, base + 1, base + 2, base + 3, base + 4, base + 5}, QStringLiteral("ASE"), {}, {}};
}

}  // namespace

class TestServerStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operations_data() { addEngines(); }
    void operations();
    void namesCompareByteForByte_data();
    void namesCompareByteForByte();
    void addressesAreRead_data();
    void addressesAreRead();
    void unreachableServerNamesHostAndReason();
    void setUpIsIdempotent();
    void setUpUpgradesAnOlderServer();
    void setUpRefusesOtherEncodings();
    void foreignSchemaRefused_data();
    void foreignSchemaRefused();
    void seatHasOnlyItsGrants();
    void racingSeats();
    void connectionReopensAfterDrop();
};

void TestServerStore::operations()
{
    QFETCH(QString, engine);
    requireEngine(engine);
    AnyStore any(engine);
    QVERIFY2(any.setUpError().ok(), qPrintable(any.setUpError().detail));
    Store store(StoreLocation::fromString(any.uri()));
    const StoreError opened = store.open();
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(store.schemaVersion(), detail::schemaVersion());

    const auto questions = store.questions();
    QVERIFY(questions);
    QCOMPARE(questions->size(), QUESTION_BANK_SIZE);
    const auto jobs = store.occupationsFor(QStringLiteral("RIA"));
    QVERIFY(jobs && !jobs->isEmpty());

    QCOMPARE(*store.addUser(QStringLiteral("小明"), QStringLiteral("hash-1")), Store::AddUserOutcome::Added);
    QCOMPARE(*store.addUser(QStringLiteral("小明"), QStringLiteral("hash-2")), Store::AddUserOutcome::Duplicate);
    const auto found = store.findUser(QStringLiteral("小明"));
    QVERIFY(found && *found);
    QCOMPARE((*found)->passwordHash, QStringLiteral("hash-1"));
    QVERIFY(!*store.findUser(QStringLiteral("小红")));

    QVERIFY(store.saveResult(resultFor(QStringLiteral("小明"), 3)).ok());
    QCOMPARE(userRow(store, QStringLiteral("小明")),
             (QVariantList{3, 4, 5, 6, 7, 8, QStringLiteral("ASE")}));
    const StoreError missing = store.saveResult(resultFor(QStringLiteral("小红"), 1));
    QCOMPARE(missing.reason, Reason::UserMissing);
}

void TestServerStore::namesCompareByteForByte_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    for (const QString& engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
        const QByteArray e = engine.toLatin1();
        QTest::newRow((e + " case").constData()) << engine << QStringLiteral("alice") << QStringLiteral("ALICE");
        QTest::newRow((e + " width").constData()) << engine << QStringLiteral("alice") << QStringLiteral("ａｌｉｃｅ");
        QTest::newRow((e + " trailing blank").constData()) << engine << QStringLiteral("alice") << QStringLiteral("alice ");
        QTest::newRow((e + " composed accent").constData())
            << engine << QStringLiteral("é") << QStringLiteral("e\u0301");
    }
}

void TestServerStore::namesCompareByteForByte()
{
    QFETCH(QString, engine);
    QFETCH(QString, first);
    QFETCH(QString, second);
    requireEngine(engine);
    AnyStore any(engine);
    Store store(StoreLocation::fromString(any.uri()));
    QVERIFY(store.open().ok());
    QCOMPARE(*store.addUser(first, QStringLiteral("h1")), Store::AddUserOutcome::Added);
    QVERIFY(!*store.findUser(second));
    QCOMPARE(*store.addUser(second, QStringLiteral("h2")), Store::AddUserOutcome::Added);
    QCOMPARE((*store.findUser(second))->passwordHash, QStringLiteral("h2"));
    QCOMPARE((*store.findUser(first))->passwordHash, QStringLiteral("h1"));
}

void TestServerStore::addressesAreRead_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("options");
    QTest::newRow("full") << QStringLiteral("postgresql://seat@srv.school:5433/veldantis?sslmode=require")
                          << Reason::None << QStringLiteral("srv.school") << 5433 << QStringLiteral("veldantis")
                          << QStringLiteral("sslmode='require';connect_timeout=5");
    QTest::newRow("socket in query") << QStringLiteral("postgres:///db?host=/run/pg&connect_timeout=2")
                                     << Reason::None << QStringLiteral("/run/pg") << -1 << QStringLiteral("db")
                                     << QStringLiteral("connect_timeout='2'");
    QTest::newRow("encoded socket") << QStringLiteral("postgresql://u@%2Fvar%2Frun%2Fpostgresql/db")
                                    << Reason::None << QStringLiteral("/var/run/postgresql") << -1
                                    << QStringLiteral("db") << QStringLiteral("connect_timeout=5");
    QTest::newRow("quote in a value") << QStringLiteral("postgresql://h/db?application_name=a'b%20c")
                                      << Reason::None << QStringLiteral("h") << -1 << QStringLiteral("db")
                                      << QStringLiteral("application_name='a\\'b c';connect_timeout=5");
    QTest::newRow("password in authority") << QStringLiteral("postgresql://seat:secret@h/db")
                                           << Reason::PasswordInAddress << QString() << -1 << QString() << QString();
    QTest::newRow("password in query") << QStringLiteral("postgresql://h/db?password=secret")
                                       << Reason::PasswordInAddress << QString() << -1 << QString() << QString();
    QTest::newRow("keyword injection") << QStringLiteral("postgresql://h/db?a%20b=1")
                                       << Reason::BadAddress << QString() << -1 << QString() << QString();
}

void TestServerStore::addressesAreRead()
{
    QFETCH(QString, uri);
    QFETCH(Reason, reason);
    const auto address = ServerAddress::parse(uri);
    if (reason != Reason::None) {
        QVERIFY(!address);
        QCOMPARE(address.error.reason, reason);
        QVERIFY(!address.error.detail.contains(QLatin1String("secret")));
        return;
    }
    QVERIFY(address);
    QTEST(address->host, "host");
    QTEST(address->port, "port");
    QTEST(address->database, "database");
    QTEST(address->options, "options");
    QVERIFY(!address->display().contains(QLatin1String("secret")));
}

void TestServerStore::unreachableServerNamesHostAndReason()
{
    QTemporaryDir nowhere;
    Store store(StoreLocation::fromString(
        QStringLiteral("postgresql://seat@/veldantis?host=%1&connect_timeout=2").arg(nowhere.path())));
    const StoreError e = store.open();
    QCOMPARE(e.reason, Reason::CannotConnect);
    QVERIFY(e.location.contains(nowhere.path()));
    QVERIFY2(!e.detail.isEmpty(), "libpq's reason is kept");
}

void TestServerStore::setUpIsIdempotent()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(server.ready());
    const ServerSetup first = setUpServer(server.uri());
    QVERIFY2(first.error.ok(), qPrintable(first.error.detail));
    QVERIFY(!first.changes.isEmpty());
    const ServerSetup second = setUpServer(server.uri());
    QVERIFY2(second.error.ok(), qPrintable(second.error.detail));
    QCOMPARE(second.changes, QStringList());
    QSqlQuery q(server.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"题目\"")) && q.next());
    QCOMPARE(q.value(0).toInt(), QUESTION_BANK_SIZE);
}

// A server set up by the first build (version 1: users, questions and
// occupations only) with a result in a user's row: --init-server adds the
// later tables and their grants, keeps the result and makes up no test.
void TestServerStore::setUpUpgradesAnOlderServer()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(server.ready());
    QVERIFY(setUpServer(server.uri()).error.ok());
    for (const QString& statement :
         {QStringLiteral("DROP TABLE \"未完成答案\""), QStringLiteral("DROP TABLE \"测评记录\""),
          QStringLiteral("DROP TABLE \"名单\""),
          QStringLiteral("UPDATE veldantis_schema SET version = 1"),
          QStringLiteral("INSERT INTO \"用户\" (name, password, \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", "
                         "\"Result\") VALUES ('丁', 'h', 1, 9, 8, 2, 3, 4, 'RIA')")}) {
        QSqlQuery q(server.raw());
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    }
    QCOMPARE(Store(StoreLocation::fromString(server.uri(SEAT_ROLE))).open().reason, Reason::OlderVersion);

    const ServerSetup upgraded = setUpServer(server.uri());
    QVERIFY2(upgraded.error.ok(), qPrintable(upgraded.error.detail));
    QCOMPARE(upgraded.changes.value(0),
             QStringLiteral("升级数据表：版本 1 → %1").arg(detail::schemaVersion()));

    Store seat(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    QVERIFY(seat.open().ok());
    QCOMPARE(seat.schemaVersion(), detail::schemaVersion());
    QCOMPARE(userRow(seat, QStringLiteral("丁")).value(6), QVariant(QStringLiteral("RIA")));
    QSqlQuery q(server.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"测评记录\") + (SELECT COUNT(*) FROM \"未完成答案\")")) &&
            q.next());
    QCOMPARE(q.value(0).toInt(), 0);

    // The seat has what the later tables need.
    QCOMPARE(*seat.addUser(QStringLiteral("乙"), QStringLiteral("h")), Store::AddUserOutcome::Added);
    QVERIFY(seat.saveResult(resultFor(QStringLiteral("乙"), 1)).ok());
    QVERIFY(q.exec(QStringLiteral("SELECT \"用户名\" FROM \"测评记录\"")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("乙"));
    QVERIFY(!q.next());
}

void TestServerStore::setUpRefusesOtherEncodings()
{
    REQUIRE_SERVER();
    ServerDatabase server(QStringLiteral("LATIN1"));
    QVERIFY(server.ready());
    const ServerSetup setup = setUpServer(server.uri());
    QCOMPARE(setup.error.reason, Reason::NotUtf8);
    QVERIFY(server.raw().tables().isEmpty());
}

void TestServerStore::foreignSchemaRefused_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<Reason>("reason");
    QTest::newRow("not set up") << QString() << Reason::NotSetUp;
    QTest::newRow("older version") << QStringLiteral("UPDATE veldantis_schema SET version = 0") << Reason::OlderVersion;
    QTest::newRow("trigger on insert")
        << QStringLiteral("CREATE FUNCTION wipe() RETURNS trigger LANGUAGE plpgsql AS "
                          "'BEGIN DELETE FROM \"用户\"; RETURN NULL; END'\n"
                          "CREATE TRIGGER wipe AFTER INSERT ON \"用户\" FOR EACH ROW EXECUTE FUNCTION wipe()")
        << Reason::ForeignObjects;
    QTest::newRow("rule on update")
        << QStringLiteral("CREATE RULE keep AS ON UPDATE TO \"用户\" DO INSTEAD NOTHING") << Reason::ForeignObjects;
    QTest::newRow("view on a table")
        << QStringLiteral("CREATE VIEW peek AS SELECT name FROM \"用户\"") << Reason::ForeignObjects;
    QTest::newRow("case-blind name")
        << QStringLiteral("CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false)\n"
                          "ALTER TABLE \"用户\" ALTER COLUMN name TYPE TEXT COLLATE nocase")
        << Reason::WrongColumnType;
    QTest::newRow("no unique name") << QStringLiteral("DROP INDEX \"用户_name\"") << Reason::NoUniqueName;
    QTest::newRow("text score") << QStringLiteral("ALTER TABLE \"用户\" ALTER COLUMN \"C\" TYPE TEXT")
                                << Reason::WrongColumnType;
}

void TestServerStore::foreignSchemaRefused()
{
    QFETCH(QString, planted);
    QFETCH(Reason, reason);
    REQUIRE_SERVER();
    ServerDatabase server;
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
    QVERIFY(!store.isOpen());
}

void TestServerStore::seatHasOnlyItsGrants()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(setUpServer(server.uri()).error.ok());
    Store store(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    QVERIFY(store.open().ok());
    QCOMPARE(*store.addUser(QStringLiteral("seat-user"), QStringLiteral("h")), Store::AddUserOutcome::Added);
    QVERIFY(*store.findUser(QStringLiteral("seat-user")));
    QVERIFY(store.saveResult(resultFor(QStringLiteral("seat-user"), 1)).ok());
    QVERIFY(store.questions());

    const QStringList refused = {
        QStringLiteral("DROP TABLE \"用户\""),
        QStringLiteral("DELETE FROM \"用户\""),
        QStringLiteral("TRUNCATE \"结果\""),
        QStringLiteral("UPDATE \"用户\" SET password = 'x'"),
        QStringLiteral("UPDATE \"用户\" SET name = 'x'"),
        QStringLiteral("UPDATE \"题目\" SET \"题目\" = 'x'"),
        QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES ('RIA', 'x')"),
        QStringLiteral("ALTER TABLE \"用户\" ADD COLUMN x INTEGER"),
        QStringLiteral("CREATE TABLE planted (x INTEGER)"),
        QStringLiteral("UPDATE veldantis_schema SET version = 9"),
    };
    for (const QString& statement : refused) {
        QSqlQuery q(server.raw(SEAT_ROLE));
        QVERIFY2(!q.exec(statement), qPrintable(statement));
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
    }
}

void TestServerStore::racingSeats()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(setUpServer(server.uri()).error.ok());
    const QString uri = server.uri(SEAT_ROLE);
    constexpr int Seats = 2;
    constexpr int Rounds = 20;
    // Each seat waits on its own gate, so that no seat can take the other's
    // turn and run a step ahead of it.
    QSemaphore ready;
    std::array<QSemaphore, Seats> go;
    std::vector<int> added(Seats, 0), duplicates(Seats, 0), saveFailures(Seats, 0);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int seat = 0; seat < Seats; ++seat) {
        threads.emplace_back(QThread::create([&, seat] {
            Store store(StoreLocation::fromString(uri));
            const bool opened = store.open().ok();
            for (int round = 0; round < Rounds; ++round) {
                ready.release();
                go[seat].acquire();
                if (!opened)
                    continue;
                const auto outcome = store.addUser(QStringLiteral("同名%1").arg(round), QStringLiteral("h"));
                if (outcome && *outcome == Store::AddUserOutcome::Added)
                    ++added[seat];
                if (outcome && *outcome == Store::AddUserOutcome::Duplicate)
                    ++duplicates[seat];
                ready.release();
                go[seat].acquire();
                if (store.saveResult(resultFor(QStringLiteral("同名%1").arg(round), seat * 10)).failed())
                    ++saveFailures[seat];
            }
        }));
        threads.back()->start();
    }
    for (int step = 0; step < 2 * Rounds; ++step) {
        ready.acquire(Seats);
        for (QSemaphore& gate : go)
            gate.release();
    }
    for (auto& t : threads)
        t->wait();
    QCOMPARE(added[0] + added[1], Rounds);
    QCOMPARE(duplicates[0] + duplicates[1], Rounds);
    QCOMPARE(saveFailures[0] + saveFailures[1], 0);
    QSqlQuery q(server.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT name), COUNT(\"Result\") FROM \"用户\"")) && q.next());
    QCOMPARE(q.value(0).toInt(), Rounds);
    QCOMPARE(q.value(1).toInt(), Rounds);
    QCOMPARE(q.value(2).toInt(), Rounds);
}

void TestServerStore::connectionReopensAfterDrop()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(setUpServer(server.uri()).error.ok());
    Store store(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    QVERIFY(store.open().ok());
    QCOMPARE(*store.addUser(QStringLiteral("断线"), QStringLiteral("h")), Store::AddUserOutcome::Added);

    QSqlQuery kill(server.raw());
    QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                     "WHERE usename = 'veldantis_seat' AND datname = current_database()")));
    const StoreError lost = store.saveResult(resultFor(QStringLiteral("断线"), 2));
    QVERIFY2(lost.failed(), "a save on a dropped connection is never reported as done");
    QVERIFY(!store.isOpen());

    QVERIFY(store.open().ok());
    QVERIFY(store.saveResult(resultFor(QStringLiteral("断线"), 2)).ok());
    QCOMPARE(userRow(store, QStringLiteral("断线")).value(6), QVariant(QStringLiteral("ASE")));
}

QTEST_GUILESS_MAIN(TestServerStore)
#include "test_serverstore.moc"
