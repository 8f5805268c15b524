// The store on every engine (a SQLite file, a PostgreSQL database, and the
// same database through PgBouncer in transaction mode), the server's set-up,
// names compared byte for byte, seats racing each other, and a server that
// drops the connection. The PostgreSQL cases skip when no test server runs.

#include "commandline.h"
#include "completedtests.h"
#include "csvexport.h"
#include "pgfixture.h"
#include "postgresengine.h"
#include "progress.h"
#include "schema.h"
#include "serversetup.h"
#include "store.h"
#include "summary.h"
#include "testselection.h"

#include <QCryptographicHash>
#include <QSemaphore>
#include <QSqlRecord>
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

// A fresh store of one engine; a server one set up as --init-server does
// (directly), then used as a seat uses it (directly or through the pooler).
class AnyStore {
public:
    explicit AnyStore(const QString& engine)
    {
        if (engine == QLatin1String("sqlite")) {
            m_uri = m_dir.filePath(QStringLiteral("holland.mdb"));
            return;
        }
        m_server = std::make_unique<ServerDatabase>();
        m_setUp = setUpServer(m_server->uri()).error;
        m_uri = engine == QLatin1String("pgbouncer") ? m_server->pooledUri(SEAT_ROLE) : m_server->uri(SEAT_ROLE);
    }
    QString uri() const { return m_uri; }
    const StoreError& setUpError() const { return m_setUp; }
    ServerDatabase* server() const { return m_server.get(); }
    // The first row of `statement`, read past the seat's rights (the
    // superuser on a server, the file itself otherwise).
    QVariantList firstRow(Store& store, const QString& statement, const QVariantList& values = {})
    {
        QSqlQuery q(m_server ? m_server->raw() : store.connection());
        q.prepare(statement);
        for (const QVariant& v : values)
            q.addBindValue(v);
        QVariantList row;
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
        return row;
    }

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
    QTest::newRow("pgbouncer") << QStringLiteral("pgbouncer");
}

void requireEngine(const QString& engine)
{
    if (engine != QLatin1String("sqlite") && !ServerDatabase::available())
        QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)");
    if (engine == QLatin1String("pgbouncer") && !ServerDatabase::pooledAvailable())
        QSKIP("no PgBouncer: VELDANTIS_TEST_PGBOUNCER_HOST is unset (bash tools/setup.sh test)");
}

// A student's key as a login derives it; any 32 bytes do for the store.
StudentKey keyFor(const QString& name)
{
    return {QByteArray(16, 's'), QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256)};
}

const QString USER_ROW = QStringLiteral(
    "SELECT \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\" FROM \"用户\" WHERE name = ?");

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
    void keptAnswers_data() { addEngines(); }
    void keptAnswers();
    void reports_data() { addEngines(); }
    void reports();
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
    QCOMPARE(store.schemaVersion(), detail::schemaVersion(engine != QLatin1String("sqlite")));

    const auto questions = store.questions();
    QVERIFY2(questions, qPrintable(questions.error.detail));
    QCOMPARE(questions->size(), QUESTION_BANK_SIZE);
    const auto jobs = store.occupationsFor(QStringLiteral("RIA"));
    QVERIFY(jobs && !jobs->isEmpty());

    const QString name = QStringLiteral("小明");
    const auto added = store.addUser(name, QStringLiteral("hash-1"), keyFor(name));
    QVERIFY2(added, qPrintable(added.error.detail));
    QCOMPARE(*added, Store::AddUserOutcome::Added);
    QCOMPARE(*store.addUser(name, QStringLiteral("hash-2"), keyFor(name)), Store::AddUserOutcome::Duplicate);
    const auto found = store.findUser(name);
    QVERIFY2(found && *found, qPrintable(found.error.detail));
    QCOMPARE((*found)->name, name);
    QCOMPARE((*found)->passwordHash, QStringLiteral("hash-1"));
    QVERIFY(!*store.findUser(QStringLiteral("小红")));
    QVERIFY(store.unlockStudent(name, keyFor(name)).ok());

    StoredResult result = resultFor(name, 3);
    result.startedAt = QDateTime(QDate(2024, 9, 2), QTime(1, 0), Qt::UTC);
    result.completedAt = result.startedAt.addSecs(600);
    const StoreError saved = store.saveResult(result);
    QVERIFY2(saved.ok(), qPrintable(saved.detail));
    QCOMPARE(any.firstRow(store, USER_ROW, {name}), (QVariantList{3, 4, 5, 6, 7, 8, QStringLiteral("ASE")}));
    QCOMPARE(any.firstRow(store, QStringLiteral("SELECT \"用户名\", \"开始时间\", \"完成时间\", \"代码\", \"A\" "
                                                "FROM \"测评记录\"")),
             (QVariantList{name, QStringLiteral("2024-09-02T01:00:00Z"), QStringLiteral("2024-09-02T01:10:00Z"),
                           QStringLiteral("ASE"), 8}));
    QVERIFY(store.unlockStudent(QStringLiteral("小红"), keyFor(QStringLiteral("小红"))).failed()
            || engine == QLatin1String("sqlite"));
    const StoreError missing = store.saveResult(resultFor(QStringLiteral("小红"), 1));
    QVERIFY(missing.failed());
    if (engine == QLatin1String("sqlite"))
        QCOMPARE(missing.reason, Reason::UserMissing);
}

// The answers of a test under way: kept, changed, read back, replaced, and
// gone with the saved result.
void TestServerStore::keptAnswers()
{
    QFETCH(QString, engine);
    requireEngine(engine);
    AnyStore any(engine);
    Store store(StoreLocation::fromString(any.uri()));
    QVERIFY(store.open().ok());
    const QString name = QStringLiteral("小刚");
    QCOMPARE(*store.addUser(name, QStringLiteral("h"), keyFor(name)), Store::AddUserOutcome::Added);
    const StoreError kept = changeProgress(store, name, {{1, true}, {2, false}, {60, true}});
    QVERIFY2(kept.ok(), qPrintable(kept.detail));
    QVERIFY(changeProgress(store, name, {{2, true}, {60, std::nullopt}}).ok());
    auto answers = readProgress(store, name);
    QVERIFY2(answers, qPrintable(answers.error.detail));
    QCOMPARE(*answers, (StoredAnswers{{1, true}, {2, true}}));
    QVERIFY(replaceProgress(store, name, {{5, false}}).ok());
    QCOMPARE(*readProgress(store, name), (StoredAnswers{{5, false}}));
    QVERIFY(store.saveResult(resultFor(name, 1)).ok());
    QCOMPARE(*readProgress(store, name), StoredAnswers());
}

// What a counselor's commands read: the tests in a period, the summary and
// the CSV, through the same connection kind as the seats.
void TestServerStore::reports()
{
    QFETCH(QString, engine);
    requireEngine(engine);
    AnyStore any(engine);
    {
        Store seat(StoreLocation::fromString(any.uri()));
        QVERIFY(seat.open().ok());
        for (const QString& name : {QStringLiteral("甲"), QStringLiteral("乙")}) {
            QCOMPARE(*seat.addUser(name, QStringLiteral("h"), keyFor(name)), Store::AddUserOutcome::Added);
            StoredResult r = resultFor(name, name == QStringLiteral("甲") ? 1 : 4);
            r.completedAt = QDateTime(QDate(2024, 9, name == QStringLiteral("甲") ? 2 : 3), QTime(2, 0), Qt::UTC);
            QVERIFY(seat.saveResult(r).ok());
        }
    }
    QString reader = any.uri();
    if (ServerDatabase* server = any.server()) {
        QVERIFY(server->addCounselor());
        reader = engine == QLatin1String("pgbouncer") ? server->pooledUri(ServerDatabase::COUNSELOR)
                                                      : server->uri(ServerDatabase::COUNSELOR);
    }
    Store store(StoreLocation::fromString(reader));
    QVERIFY(store.open().ok());
    const auto tests = selectTests(store, {QDate(2024, 9, 3), {}, false});
    QVERIFY2(tests, qPrintable(tests.error.detail));
    QCOMPARE(tests->size(), size_t(1));
    QCOMPARE(tests->front().userName, QStringLiteral("乙"));
    const QString csv = QString::fromUtf8(csvBytes(*tests, false));
    QVERIFY2(csv.contains(QStringLiteral("\r\n乙,5,6,9,8,7,4,ASE,")), qPrintable(csv));
    const auto all = selectTests(store, {});
    QVERIFY(all);
    QVERIFY(summaryText(*all, {}).contains(QStringLiteral("学生人数：2")));
    const auto latest = store.latestResults();
    QVERIFY2(latest, qPrintable(latest.error.detail));
    QCOMPARE(latest->size(), size_t(2));
}

void TestServerStore::namesCompareByteForByte_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    for (const QString& engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql"), QStringLiteral("pgbouncer")}) {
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
    QCOMPARE(*store.addUser(first, QStringLiteral("h1"), keyFor(first)), Store::AddUserOutcome::Added);
    QVERIFY(!*store.findUser(second));
    QCOMPARE(*store.addUser(second, QStringLiteral("h2"), keyFor(second)), Store::AddUserOutcome::Added);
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
    // Every wait bounded unless the address says otherwise.
    const QString keepalives = QStringLiteral(
        "keepalives=1;keepalives_idle=5;keepalives_interval=2;keepalives_count=3;tcp_user_timeout=10000");
    const QString defaults = QStringLiteral("connect_timeout=5;") + keepalives;
    QTest::newRow("full") << QStringLiteral("postgresql://seat@srv.school:5433/veldantis?sslmode=require")
                          << Reason::None << QStringLiteral("srv.school") << 5433 << QStringLiteral("veldantis")
                          << QStringLiteral("sslmode='require';") + defaults;
    QTest::newRow("socket in query") << QStringLiteral("postgres:///db?host=/run/pg&connect_timeout=2")
                                     << Reason::None << QStringLiteral("/run/pg") << -1 << QStringLiteral("db")
                                     << QStringLiteral("connect_timeout='2';") + keepalives;
    QTest::newRow("encoded socket") << QStringLiteral("postgresql://u@%2Fvar%2Frun%2Fpostgresql/db")
                                    << Reason::None << QStringLiteral("/var/run/postgresql") << -1
                                    << QStringLiteral("db") << defaults;
    QTest::newRow("quote in a value") << QStringLiteral("postgresql://h/db?application_name=a'b%20c")
                                      << Reason::None << QStringLiteral("h") << -1 << QStringLiteral("db")
                                      << QStringLiteral("application_name='a\\'b c';") + defaults;
    QTest::newRow("standby list in authority")
        << QStringLiteral("postgresql://counselor@primary:5432,standby:5433/db?target_session_attrs=prefer-standby")
        << Reason::None << QStringLiteral("primary,standby") << -1 << QStringLiteral("db")
        << QStringLiteral("target_session_attrs='prefer-standby';port='5432,5433';") + defaults;
    QTest::newRow("host list in query")
        << QStringLiteral("postgresql:///db?host=a,b&port=5432,5433&target_session_attrs=read-write&keepalives_idle=30")
        << Reason::None << QStringLiteral("a,b") << -1 << QStringLiteral("db")
        << QStringLiteral("target_session_attrs='read-write';keepalives_idle='30';port='5432,5433';"
                          "connect_timeout=5;keepalives=1;keepalives_interval=2;keepalives_count=3;"
                          "tcp_user_timeout=10000");
    QTest::newRow("wait for ever") << QStringLiteral("postgresql://h/db?connect_timeout=0")
                                   << Reason::NoConnectTimeout << QString() << -1 << QString() << QString();
    QTest::newRow("negative wait") << QStringLiteral("postgresql://h/db?connect_timeout=-1")
                                   << Reason::NoConnectTimeout << QString() << -1 << QString() << QString();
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
// occupations only, the seat reading 用户 directly) with an account and a
// result in its row: --init-server adds the later tables, the functions and
// the key columns, takes the seat's old rights away, keeps the result and
// makes up no test. The old account gets its key at its next login.
void TestServerStore::setUpUpgradesAnOlderServer()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(server.ready());
    QVERIFY(setUpServer(server.uri()).error.ok());
    for (const QString& statement :
         {QStringLiteral("DROP TABLE \"未完成答案\""), QStringLiteral("DROP TABLE \"测评记录\""),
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
    QCOMPARE(Store(StoreLocation::fromString(server.uri(SEAT_ROLE))).open().reason, Reason::OlderVersion);

    const ServerSetup upgraded = setUpServer(server.uri());
    QVERIFY2(upgraded.error.ok(), qPrintable(upgraded.error.detail));
    QCOMPARE(upgraded.changes.value(0),
             QStringLiteral("升级数据表：版本 1 → %1").arg(detail::schemaVersion(true)));
    QVERIFY(upgraded.changes.contains(QStringLiteral("收回 veldantis_seat：SELECT 用户")));

    Store seat(StoreLocation::fromString(server.uri(SEAT_ROLE)));
    QVERIFY(seat.open().ok());
    QCOMPARE(seat.schemaVersion(), detail::schemaVersion(true));
    QSqlQuery q(server.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT \"Result\" FROM \"用户\" WHERE name = '丁'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("RIA"));
    QVERIFY(q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"测评记录\") + (SELECT COUNT(*) FROM \"未完成答案\")")) &&
            q.next());
    QCOMPARE(q.value(0).toInt(), 0);

    // The old account: no key yet, so its first login gives it one; a seat
    // that comes later with another key is refused.
    QVERIFY((*seat.findUser(QStringLiteral("丁")))->keySalt.isEmpty());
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
    QVERIFY(q.exec(QStringLiteral("SELECT \"用户名\" FROM \"测评记录\" ORDER BY id")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("丁"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("乙"));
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

// Connected as the seat role, a student at the seat reaches no one's row:
// every table read or write is refused; only the functions work.
void TestServerStore::seatHasOnlyItsGrants()
{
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
                const QString name = QStringLiteral("同名%1").arg(round);
                const auto outcome = store.addUser(name, QStringLiteral("h"), keyFor(name));
                if (outcome && *outcome == Store::AddUserOutcome::Added)
                    ++added[seat];
                if (outcome && *outcome == Store::AddUserOutcome::Duplicate)
                    ++duplicates[seat];
                store.unlockStudent(name, keyFor(name));  // both know the password: both log in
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
    QCOMPARE(*store.addUser(QStringLiteral("断线"), QStringLiteral("h"), keyFor(QStringLiteral("断线"))),
             Store::AddUserOutcome::Added);

    QSqlQuery kill(server.raw());
    QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                     "WHERE usename = 'veldantis_seat' AND datname = current_database()")));
    const StoreError lost = store.saveResult(resultFor(QStringLiteral("断线"), 2));
    QVERIFY2(lost.failed(), "a save on a dropped connection is never reported as done");
    QVERIFY(!store.isOpen());

    QVERIFY(store.open().ok());
    QVERIFY(store.saveResult(resultFor(QStringLiteral("断线"), 2)).ok());
    QSqlQuery q(server.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT \"Result\" FROM \"用户\" WHERE name = '断线'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ASE"));
}

QTEST_GUILESS_MAIN(TestServerStore)
#include "test_serverstore.moc"
