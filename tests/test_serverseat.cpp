// What a seat's and a counselor's credentials can do on a server set up by
// --init-server: a seat writes only for the student who logged in at it and
// only what the tables' own checks allow; a counselor reads the reports,
// also from a read-only server; every wait of a seat and of the set-up ends.
// Skips when no test server runs.

#include "accountservice.h"
#include "completedtests.h"
#include "passwordhash.h"
#include "pgfixture.h"
#include "serverhelpers.h"
#include "postgresengine.h"
#include "progress.h"
#include "reportcommand.h"
#include "serversetup.h"
#include "store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;
using Kind = StoreError::Kind;
using Reason = StoreError::Reason;

namespace {

// The SQLSTATE of `statement` run as `role`; empty when it succeeded.
QString stateOf(ServerDatabase& server, const QString& role, const QString& statement)
{
    QSqlQuery q(server.raw(role));
    return q.exec(statement) ? QString() : q.lastError().nativeErrorCode();
}

int countOf(ServerDatabase& server, const QString& statement)
{
    QSqlQuery q(server.raw());
    return q.exec(statement) && q.next() ? q.value(0).toInt() : -1;
}

// A server set up with one student, 小明, registered at a seat.
struct SetUpServer {
    ServerDatabase server;
    bool ready = false;
    SetUpServer()
    {
        if (!setUpServer(server.uri()).error.ok())
            return;
        Store seat(StoreLocation::fromString(server.uri(SEAT_ROLE)));
        const auto added = seat.open().ok() ? seat.addUser(QStringLiteral("小明"), QStringLiteral("h"),
                                                           keyFor(QStringLiteral("小明")))
                                            : StoreResult<Store::AddUserOutcome>(StoreError());
        ready = added && *added == Store::AddUserOutcome::Added;
    }
};

}  // namespace

class TestServerSeat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void seatWritesOnlyForItsStudent();
    void loginGivesTheSeatTheKey();
    void functionsRefuseWhatTablesRefuse_data();
    void functionsRefuseWhatTablesRefuse();
    void counselorReadsTheReportsOnly();
    void reportsFromAReadOnlyServer();
    void hostListsAndSessionAttributesPassThrough();
    void setUpThroughThePooler();
    void seatSaveWaitsABoundedTime();
    void setUpGivesUpOnAHeldLock();
};

void TestServerSeat::init()
{
    REQUIRE_SERVER();
}

// A seat's credential alone writes for no student: the server's functions
// want the key that only the student's password gives.
void TestServerSeat::seatWritesOnlyForItsStudent()
{
    SetUpServer s;
    QVERIFY(s.ready);
    const QString seat = SEAT_ROLE;
    const QString save = QStringLiteral(
        "SELECT veldantis_save_result('小明', '%1', 1, 1, 1, 1, 1, 1, 'RIA', NULL, '2024-09-01T00:00:00Z')");
    QCOMPARE(stateOf(s.server, seat, save.arg(keyText(QStringLiteral("冒名")))), QStringLiteral("42501"));
    QCOMPARE(stateOf(s.server, seat, save.arg(QString())), QStringLiteral("42501"));
    QCOMPARE(stateOf(s.server, seat,
                     QStringLiteral("SELECT veldantis_keep_answer('小明', '%1', 1, '是')").arg(keyText("冒名"))),
             QStringLiteral("42501"));
    QCOMPARE(stateOf(s.server, seat, QStringLiteral("SELECT * FROM veldantis_answers('小明', '%1')").arg(keyText("冒名"))),
             QStringLiteral("42501"));
    QCOMPARE(stateOf(s.server, seat, QStringLiteral("SELECT veldantis_clear_answers('小明', NULL)")),
             QStringLiteral("42501"));
    QCOMPARE(stateOf(s.server, seat,
                     QStringLiteral("SELECT * FROM veldantis_own_tests('小明', '%1')").arg(keyText("冒名"))),
             QStringLiteral("42501"));
    QCOMPARE(countOf(s.server, QStringLiteral("SELECT COUNT(*) FROM \"测评记录\"")), 0);
    QCOMPARE(countOf(s.server, QStringLiteral("SELECT COUNT(\"Result\") FROM \"用户\"")), 0);

    // Another seat's store, where 小明 did not log in, sends nothing.
    Store other(StoreLocation::fromString(s.server.uri(SEAT_ROLE)));
    QVERIFY(other.open().ok());
    QCOMPARE(other.saveResult(resultFor(QStringLiteral("小明"))).reason, Reason::NoStudentKey);
    QCOMPARE(changeProgress(other, QStringLiteral("小明"), {{1, true}}).reason, Reason::NoStudentKey);
    QCOMPARE(other.unlockStudent(QStringLiteral("小明"), keyFor(QStringLiteral("冒名"))).reason,
             Reason::NoStudentKey);
    // Logged in with the password's key, it writes.
    QVERIFY(other.unlockStudent(QStringLiteral("小明"), keyFor(QStringLiteral("小明"))).ok());
    QVERIFY(other.saveResult(resultFor(QStringLiteral("小明"))).ok());
    QCOMPARE(countOf(s.server, QStringLiteral("SELECT COUNT(*) FROM \"测评记录\"")), 1);
    // The student's own latest result comes back through the key; another
    // name gives nothing, without an error.
    const auto latest = latestCompletedTest(other, QStringLiteral("小明"));
    QVERIFY(latest && *latest);
    QCOMPARE((*latest)->userName, QStringLiteral("小明"));
    const auto notMine = latestCompletedTest(other, QStringLiteral("冒名"));
    QVERIFY(notMine && !*notMine);
}

// The login page's service derives the key from the typed password: a
// registration or a login at a seat lets that seat write for the student;
// a wrong password gives it nothing. An account made before the keys (no
// salt) gets one at its next login.
void TestServerSeat::loginGivesTheSeatTheKey()
{
    SetUpServer s;
    QVERIFY(s.ready);
    {
        Store seat(StoreLocation::fromString(s.server.uri(SEAT_ROLE)));
        AccountService accounts(seat);
        QCOMPARE(accounts.registerUser(QStringLiteral("小华"), QStringLiteral("pw")).outcome,
                 AccountService::Outcome::Registered);
        QVERIFY(seat.saveResult(resultFor(QStringLiteral("小华"))).ok());
    }
    QSqlQuery q(s.server.raw());
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO \"用户\" (name, password) VALUES ('老王', ?)")));
    q.addBindValue(hashPassword(QStringLiteral("old")));
    QVERIFY(q.exec());

    Store seat(StoreLocation::fromString(s.server.uri(SEAT_ROLE)));
    AccountService accounts(seat);
    QCOMPARE(accounts.login(QStringLiteral("小华"), QStringLiteral("wrong")).outcome,
             AccountService::Outcome::WrongPassword);
    QCOMPARE(seat.saveResult(resultFor(QStringLiteral("小华"))).reason, Reason::NoStudentKey);
    QCOMPARE(accounts.login(QStringLiteral("小华"), QStringLiteral("pw")).outcome, AccountService::Outcome::LoggedIn);
    QVERIFY(seat.saveResult(resultFor(QStringLiteral("小华"))).ok());
    QCOMPARE(accounts.login(QStringLiteral("老王"), QStringLiteral("old")).outcome, AccountService::Outcome::LoggedIn);
    QVERIFY(seat.saveResult(resultFor(QStringLiteral("老王"))).ok());
    QCOMPARE(countOf(s.server, QStringLiteral("SELECT COUNT(*) FROM \"测评记录\"")), 3);
    QCOMPARE(countOf(s.server, QStringLiteral("SELECT COUNT(*) FROM \"用户\" WHERE \"密钥摘要\" IS NULL")), 0);
}

void TestServerSeat::functionsRefuseWhatTablesRefuse_data()
{
    QTest::addColumn<QString>("call");
    const QString keep = QStringLiteral("SELECT veldantis_keep_answer('小明', '@KEY@', %1, %2)");
    QTest::newRow("question 0") << keep.arg(QStringLiteral("0"), QStringLiteral("'是'"));
    QTest::newRow("question 61") << keep.arg(QStringLiteral("61"), QStringLiteral("'是'"));
    QTest::newRow("question -1") << keep.arg(QStringLiteral("-1"), QStringLiteral("'否'"));
    QTest::newRow("answer other than yes or no") << keep.arg(QStringLiteral("1"), QStringLiteral("'x'"));
    QTest::newRow("empty answer") << keep.arg(QStringLiteral("1"), QStringLiteral("''"));
    const QString save = QStringLiteral(
        "SELECT veldantis_save_result('小明', '@KEY@', 1, 2, 3, 4, 5, 6, %1, %2, %3)");
    const QString when = QStringLiteral("'2024-09-01T08:00:00Z'");
    const QString none = QStringLiteral("NULL");
    QTest::newRow("letter twice") << save.arg(QStringLiteral("'RRA'"), none, when);
    QTest::newRow("not RIASEC") << save.arg(QStringLiteral("'XYZ'"), none, when);
    QTest::newRow("two letters") << save.arg(QStringLiteral("'RI'"), none, when);
    QTest::newRow("lower case") << save.arg(QStringLiteral("'ria'"), none, when);
    QTest::newRow("bad second code") << save.arg(QStringLiteral("'RIA、RIR'"), none, when);
    QTest::newRow("no code") << save.arg(none, none, when);
    QTest::newRow("no completion time") << save.arg(QStringLiteral("'RIA'"), none, none);
    QTest::newRow("month 13") << save.arg(QStringLiteral("'RIA'"), none, QStringLiteral("'2024-13-01T00:00:00Z'"));
    QTest::newRow("30 February") << save.arg(QStringLiteral("'RIA'"), none, QStringLiteral("'2024-02-30T00:00:00Z'"));
    QTest::newRow("local time") << save.arg(QStringLiteral("'RIA'"), none, QStringLiteral("'2024-09-01 08:00:00'"));
    QTest::newRow("offset") << save.arg(QStringLiteral("'RIA'"), none, QStringLiteral("'2024-09-01T08:00:00+08:00'"));
    QTest::newRow("bad start") << save.arg(QStringLiteral("'RIA'"), QStringLiteral("'yesterday'"), when);
    QTest::newRow("score out of range") << QStringLiteral(
        "SELECT veldantis_save_result('小明', '@KEY@', -1, 2, 3, 4, 5, 6, 'RIA', NULL, '2024-09-01T08:00:00Z')");
}

void TestServerSeat::functionsRefuseWhatTablesRefuse()
{
    QFETCH(QString, call);
    SetUpServer s;
    QVERIFY(s.ready);
    const QString statement = call.replace(QStringLiteral("@KEY@"), keyText(QStringLiteral("小明")));
    QCOMPARE(stateOf(s.server, SEAT_ROLE, statement), QStringLiteral("22023"));
    QCOMPARE(countOf(s.server, QStringLiteral("SELECT (SELECT COUNT(*) FROM \"测评记录\") + "
                                              "(SELECT COUNT(*) FROM \"未完成答案\") + "
                                              "(SELECT COUNT(\"Result\") FROM \"用户\")")),
             0);
    // The same call with good values goes through: the refusal was the value's.
    QVERIFY(stateOf(s.server, SEAT_ROLE,
                    QStringLiteral("SELECT veldantis_save_result('小明', '%1', 1, 2, 3, 4, 5, 6, 'RIA、IRA', "
                                   "'2024-09-01T07:50:00Z', '2024-09-01T08:00:00Z')")
                        .arg(keyText(QStringLiteral("小明"))))
                .isEmpty());
}

// veldantis_counselor reads the record and the names with their results,
// never a password hash, a key or kept answers, and writes no result (what
// its account care may change is tested with the commands).
void TestServerSeat::counselorReadsTheReportsOnly()
{
    SetUpServer s;
    QVERIFY(s.ready);
    QVERIFY(s.server.addCounselor());
    const QString counselor = ServerDatabase::COUNSELOR;
    QVERIFY(stateOf(s.server, counselor, QStringLiteral("SELECT name, \"Result\", \"C\" FROM \"用户\"")).isEmpty());
    QVERIFY(stateOf(s.server, counselor, QStringLiteral("SELECT * FROM \"测评记录\"")).isEmpty());
    for (const QString& statement :
         {QStringLiteral("SELECT password FROM \"用户\""), QStringLiteral("SELECT \"密钥摘要\" FROM \"用户\""),
          QStringLiteral("SELECT * FROM \"未完成答案\""), QStringLiteral("SELECT * FROM veldantis_account('小明')"),
          QStringLiteral("SELECT veldantis_register('x', 'h', '%1', '%2')").arg(QString(32, u'0'), keyText("x")),
          QStringLiteral("INSERT INTO \"测评记录\" (\"用户名\") VALUES ('x')"),
          QStringLiteral("UPDATE \"用户\" SET \"Result\" = 'x'")})
        QCOMPARE(stateOf(s.server, counselor, statement), QStringLiteral("42501"));

    // The role itself logs in nowhere: a counselor's own login is granted it.
    QSqlDatabase direct = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("counselor-role"));
    direct.setHostName(qEnvironmentVariable("VELDANTIS_TEST_PGHOST"));
    direct.setDatabaseName(s.server.uri().section(u'/', 3).section(u'?', 0, 0));
    direct.setUserName(COUNSELOR_ROLE);
    QVERIFY(!direct.open());
    direct = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("counselor-role"));
}

// A standby takes no writes: the counselor's commands work there; a seat
// is told the server is read-only.
void TestServerSeat::reportsFromAReadOnlyServer()
{
    SetUpServer s;
    QVERIFY(s.ready);
    QVERIFY(s.server.addCounselor());
    {
        Store seat(StoreLocation::fromString(s.server.uri(SEAT_ROLE)));
        QVERIFY(seat.open().ok());
        QVERIFY(seat.unlockStudent(QStringLiteral("小明"), keyFor(QStringLiteral("小明"))).ok());
        QVERIFY(seat.saveResult(resultFor(QStringLiteral("小明"))).ok());
    }
    QSqlQuery q(s.server.raw());
    QVERIFY(q.exec(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on")
                       .arg(s.server.uri().section(u'/', 3).section(u'?', 0, 0))));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("tests.csv"));
    ReportRequest request;
    request.output = csv;
    QCOMPARE(runReport(request, s.server.uri(ServerDatabase::COUNSELOR)), 0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("\r\n小明,2,3,6,5,4,1,ASE,")));
    request.kind = ReportRequest::Kind::Summary;
    QCOMPARE(runReport(request, s.server.uri(ServerDatabase::COUNSELOR)), 0);
    Store counselor(StoreLocation::fromString(s.server.uri(ServerDatabase::COUNSELOR)));
    QVERIFY(counselor.open().ok());
    QVERIFY(counselor.latestResults());

    Store seat(StoreLocation::fromString(s.server.uri(SEAT_ROLE)));
    QVERIFY(seat.open().ok());
    const auto added = seat.addUser(QStringLiteral("小红"), QStringLiteral("h"), keyFor(QStringLiteral("小红")));
    QVERIFY(!added);
    QCOMPARE(added.error.reason, Reason::ReadOnlyServer);
    QVERIFY(seat.unlockStudent(QStringLiteral("小明"), keyFor(QStringLiteral("小明"))).ok());
    QCOMPARE(seat.saveResult(resultFor(QStringLiteral("小明"))).reason, Reason::ReadOnlyServer);
}

// libpq's list of servers and its choice among them reach libpq as given.
void TestServerSeat::hostListsAndSessionAttributesPassThrough()
{
    SetUpServer s;
    QVERIFY(s.ready);
    QTemporaryDir nowhere;
    const QString database = s.server.uri().section(u'/', 3).section(u'?', 0, 0);
    const QString list = QStringLiteral("postgresql:///%1?host=%2,%3&user=%4&target_session_attrs=%5")
                             .arg(database, nowhere.path(), qEnvironmentVariable("VELDANTIS_TEST_PGHOST"), SEAT_ROLE);
    Store primary(StoreLocation::fromString(list.arg(QStringLiteral("read-write"))));
    const StoreError opened = primary.open();
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    Store standby(StoreLocation::fromString(list.arg(QStringLiteral("standby"))));
    QCOMPARE(standby.open().reason, Reason::CannotConnect);
}

// --init-server needs no session state: it also runs through the pooler.
void TestServerSeat::setUpThroughThePooler()
{
    if (!ServerDatabase::pooledAvailable())
        QSKIP("no PgBouncer: VELDANTIS_TEST_PGBOUNCER_HOST is unset (bash tools/setup.sh test)");
    ServerDatabase server;
    const QString pooled = server.pooledUri(qEnvironmentVariable("VELDANTIS_TEST_PGUSER"));
    const ServerSetup first = setUpServer(pooled);
    QVERIFY2(first.error.ok(), qPrintable(first.error.detail));
    const ServerSetup second = setUpServer(pooled);
    QVERIFY2(second.error.ok(), qPrintable(second.error.detail));
    QCOMPARE(second.changes, QStringList());
}

// A row held by someone else: the save gives up within the bound with the
// reason, and goes through once the row is free.
void TestServerSeat::seatSaveWaitsABoundedTime()
{
    SetUpServer s;
    QVERIFY(s.ready);
    Store seat(StoreLocation::fromString(s.server.uri(SEAT_ROLE)));
    QVERIFY(seat.open().ok());
    QVERIFY(seat.unlockStudent(QStringLiteral("小明"), keyFor(QStringLiteral("小明"))).ok());

    QSqlDatabase holder = s.server.raw(qEnvironmentVariable("VELDANTIS_TEST_PGUSER"));
    QSqlQuery hold(holder);
    QVERIFY(hold.exec(QStringLiteral("SET idle_in_transaction_session_timeout = '25s'")));
    QVERIFY(hold.exec(QStringLiteral("BEGIN")));
    QVERIFY(hold.exec(QStringLiteral("SELECT 1 FROM \"用户\" WHERE name = '小明' FOR UPDATE")));
    QElapsedTimer clock;
    clock.start();
    const StoreError held = seat.saveResult(resultFor(QStringLiteral("小明")));
    const qint64 waited = clock.elapsed();
    QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
    QVERIFY2(waited < 15000, qPrintable(QString::number(waited)));
    QCOMPARE(held.kind, Kind::Busy);
    QVERIFY(!held.detail.isEmpty());
    const StoreError retried = seat.saveResult(resultFor(QStringLiteral("小明")));
    QVERIFY2(retried.ok(), qPrintable(retried.detail));
}

// A seat's credential holding the set-up's lock: --init-server says so
// instead of waiting for ever.
void TestServerSeat::setUpGivesUpOnAHeldLock()
{
    SetUpServer s;
    QVERIFY(s.ready);
    QSqlQuery hold(s.server.raw(SEAT_ROLE));
    QVERIFY(hold.exec(QStringLiteral("SET idle_session_timeout = '25s'")));
    QVERIFY(hold.exec(QStringLiteral("SELECT pg_advisory_lock(4242013)")));
    QElapsedTimer clock;
    clock.start();
    const ServerSetup setup = setUpServer(s.server.uri());
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(setup.error.reason, Reason::SetUpLocked);
    QVERIFY(hold.exec(QStringLiteral("SELECT pg_advisory_unlock(4242013)")));
    QVERIFY(setUpServer(s.server.uri()).error.ok());
}

QTEST_GUILESS_MAIN(TestServerSeat)
#include "test_serverseat.moc"
