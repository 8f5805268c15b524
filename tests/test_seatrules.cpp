// The rules of a shared seat without a window: the student's latest result
// after login, the question before a logout loses answers, the idle warning.

#include "pgfixture.h"
#include "seatrules.h"
#include "serverhelpers.h"
#include "serversetup.h"
#include "session.h"
#include "store.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace veldantis;
using namespace std::chrono_literals;

namespace {

// A fresh store of either engine; the server one set up as --init-server does.
class AnyStore {
public:
    // For sqlite the store is a file in a temporary directory; for any other engine a server
    // database is created and set up, its error kept for the test to check; the store is built
    // last from the resulting URI.
    explicit AnyStore(const QString& engine)
    {
        if (engine == QLatin1String("sqlite")) {
            m_uri = m_dir.filePath(QStringLiteral("holland.mdb"));
        } else {
            m_server = std::make_unique<ServerDatabase>();
            m_uri = m_server->uri();
            // Only the server path runs setup; the sqlite path leaves m_setUp as constructed.
            m_setUp = setUpServer(m_uri).error;
        }
        m_store = std::make_unique<Store>(StoreLocation::fromString(m_uri));
    }
    Store& store() { return *m_store; }
    const StoreError& setUpError() const { return m_setUp; }

private:
    // Members are destroyed in reverse order, so m_store goes before m_server and m_dir, which
    // hold the database it opened.
    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    QString m_uri;
    StoreError m_setUp;
    std::unique_ptr<Store> m_store;
};

// Fills all TYPE_COUNT score values in the order given.
Scores scoresOf(std::array<int, TYPE_COUNT> criesa)
{
    Scores s;
    s.values = criesa;
    return s;
}

// QUESTION_COUNT texts 题1, 题2 and so on, enough for a whole session.
QStringList bank()
{
    QStringList texts;
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        texts << QStringLiteral("题%1").arg(n);
    return texts;
}

// Saved as the seat does once `name` has logged in (on a server, the
// student's key opens the writes and the reads of their own record).
StoreError saveTest(Store& store, const QString& name, const Scores& scores, const QDateTime& completed)
{
    // The student's key is unlocked first; if that fails, nothing is saved and the failure is
    // returned.
    if (StoreError e = store.unlockStudent(name, keyFor(name)); e.failed())
        return e;
    ResultRecord record = ResultRecord::fromScores(name, scores);
    // Started 600 seconds before completion.
    record.startedAt = completed.addSecs(-600);
    record.completedAt = completed;
    return store.saveResult(record.stored());
}

}  // namespace

class TestSeatRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void latestResultAfterLogin_data();
    void latestResultAfterLogin();
    void logoutQuestion_data();
    void logoutQuestion();
    void idleWarningCancelledByActivity();
    void idleWarningRunsOut();
    void unusedSeatIsResetWithoutWarning();
};

void TestSeatRules::latestResultAfterLogin_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

void TestSeatRules::latestResultAfterLogin()
{
    QFETCH(QString, engine);
    if (engine == QLatin1String("postgresql") && !ServerDatabase::available())
        QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)");
    AnyStore any(engine);
    QVERIFY(any.setUpError().ok());
    Store& store = any.store();
    QVERIFY(store.open().ok());
    // anna and Anna are added as separate users, so Anna's later result must not show for anna.
    for (const QString& name : {QStringLiteral("anna"), QStringLiteral("Anna"), QStringLiteral("ben")})
        QVERIFY(store.addUser(name, QStringLiteral("h"), keyFor(name)).value);
    const QDateTime first(QDate(2026, 9, 1), QTime(1, 30), Qt::UTC);
    const QDateTime latest(QDate(2026, 9, 8), QTime(7, 5), Qt::UTC);
    // Saved out of order: the latest completion counts, not the last saved.
    QVERIFY(saveTest(store, QStringLiteral("anna"), scoresOf({3, 9, 7, 1, 5, 2}), latest).ok());
    // Saved after the other but completed earlier, so it must not be the one shown.
    QVERIFY(saveTest(store, QStringLiteral("anna"), scoresOf({9, 1, 1, 1, 1, 1}), first).ok());
    // The latest completion of all belongs to Anna, not to anna.
    QVERIFY(saveTest(store, QStringLiteral("Anna"), scoresOf({1, 1, 1, 9, 1, 1}), latest.addDays(1)).ok());

    QVERIFY(store.unlockStudent(QStringLiteral("anna"), keyFor(QStringLiteral("anna"))).ok());
    SeatRules seat(store);
    QVERIFY(seat.showLatestOf(QStringLiteral("anna")).ok());
    QVERIFY(seat.shown());
    QCOMPARE(seat.shown()->record.codeText(), QStringLiteral("RIS"));
    QCOMPARE(seat.shown()->record.userName, QStringLiteral("anna"));
    QCOMPARE(seat.shown()->record.completedAt, latest);
    // A result loaded at login is marked as coming from an earlier login.
    QVERIFY(seat.shown()->fromEarlierLogin);
    QCOMPARE(seat.shown()->occupations.size(), 1);
    QVERIFY(!seat.shown()->occupations.first().rows.isEmpty());
    // The date line gives the completion time in local time as yyyy-MM-dd HH:mm.
    QCOMPARE(seat.dateLine(), QStringLiteral("上次测评：") + latest.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    // A test completed now replaces it; logout and the next login clear it.
    const ResultRecord now = [&] {
        ResultRecord r = ResultRecord::fromScores(QStringLiteral("anna"), scoresOf({1, 2, 3, 9, 8, 7}));
        r.completedAt = QDateTime(QDate(2026, 9, 9), QTime(2, 0), Qt::UTC);
        return r;
    }();
    seat.showNew(now, {});
    QCOMPARE(seat.shown()->record.codeText(), QStringLiteral("ESA"));
    // A new result changes the date line's prefix to 本次测评.
    QVERIFY(seat.dateLine().startsWith(QStringLiteral("本次测评：")));
    // Clearing empties both the shown result and the date line.
    seat.clearShown();
    QVERIFY(!seat.shown());
    QVERIFY(seat.dateLine().isEmpty());

    // Nothing for a student without a completed test.
    QVERIFY(seat.showLatestOf(QStringLiteral("anna")).ok());
    QVERIFY(store.unlockStudent(QStringLiteral("ben"), keyFor(QStringLiteral("ben"))).ok());
    QVERIFY(seat.showLatestOf(QStringLiteral("ben")).ok());
    // Looking up ben replaces anna's shown result with nothing, since ben has no completed test.
    QVERIFY(!seat.shown());
}

void TestSeatRules::logoutQuestion_data()
{
    QTest::addColumn<int>("answered");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("reply");  // 是 or 否, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("logsOut");
    // Only an unfinished test with answers given and not kept asks; the reply then decides. Kept
    // answers, nothing answered or a complete test log out without asking.
    QTest::newRow("mid-test, 否") << 3 << false << false << false << true << false;
    QTest::newRow("mid-test, 是") << 3 << false << false << true << true << true;
    QTest::newRow("mid-test, answers kept") << 3 << false << true << false << false << true;
    QTest::newRow("question 1, nothing answered") << 0 << false << false << false << false << true;
    // 60 confirmations complete the session, as the complete() check after them confirms.
    QTest::newRow("test complete") << 60 << true << false << false << false << true;
}

void TestSeatRules::logoutQuestion()
{
    QFETCH(int, answered);
    QFETCH(bool, complete);
    QFETCH(bool, kept);
    QFETCH(bool, reply);
    QFETCH(bool, asked);
    QFETCH(bool, logsOut);
    Session session;
    session.start(QStringLiteral("anna"), bank());
    for (int n = 0; n < answered; ++n)
        session.confirm(Answer::Yes);
    QCOMPARE(session.complete(), complete);

    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    SeatRules seat(store);
    QStringList questions;
    // The callback notes each question asked and answers with the row's reply.
    const bool result = seat.mayLogOut(session, kept, [&](const QString& question) {
        questions << question;
        return reply;
    });
    QCOMPARE(result, logsOut);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(questions.first(), QStringLiteral("测评尚未完成，退出后已答的 3 题将不保留。确定退出吗？"));
    // Before any login there is nothing to lose.
    QVERIFY(seat.mayLogOut(Session(), false, [](const QString&) { return false; }));
}

void TestSeatRules::idleWarningCancelledByActivity()
{
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    SeatRules seat(store);
    QSignalSpy warned(&seat, &SeatRules::warningStarted);
    QSignalSpy cancelled(&seat, &SeatRules::warningCancelled);
    QSignalSpy reset(&seat, &SeatRules::idleReset);
    seat.setInUse(true);
    // With a 4600 ms interval and a 4500 ms lead, the warning starts about 100 ms in, keeping the
    // test short.
    seat.setWarningLead(4500ms);
    seat.setIdleInterval(4600ms);
    QVERIFY(!seat.warning());
    QTRY_COMPARE(warned.size(), 1);
    QVERIFY(seat.warning());
    QCOMPARE(warned.first().first().toInt(), 5);  // 4.5 s left, told as whole seconds
    // Time passes between the signal and this check, so any count from 1 to 5 is accepted.
    QVERIFY(seat.secondsLeft() >= 1 && seat.secondsLeft() <= 5);

    seat.activity();  // a key or a click
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!seat.warning());
    // Activity cancels the warning and starts a new idle wait, which warns again below.
    QVERIFY(seat.idleTimerRunning());  // the wait starts again
    QTRY_COMPARE(warned.size(), 2);
    QCOMPARE(reset.size(), 0);
    seat.setIdleInterval(0ms);  // never
    QVERIFY(!seat.idleTimerRunning());
    QVERIFY(!seat.warning());
    // With the interval at zero, no reset comes even after waiting.
    QTest::qWait(200);
    QCOMPARE(reset.size(), 0);
}

void TestSeatRules::idleWarningRunsOut()
{
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    SeatRules seat(store);
    QSignalSpy warned(&seat, &SeatRules::warningStarted);
    QSignalSpy counted(&seat, &SeatRules::countdown);
    QSignalSpy reset(&seat, &SeatRules::idleReset);
    seat.setInUse(true);
    // A 2200 ms lead in a 2300 ms interval: the warning starts about 100 ms in and the reset
    // follows about 2.2 s later, inside the 5000 ms allowed.
    seat.setWarningLead(2200ms);
    seat.setIdleInterval(2300ms);
    QTRY_COMPARE(warned.size(), 1);
    QCOMPARE(reset.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reset.size(), 1, 5000);
    QVERIFY(counted.size() >= 1);  // a second at a time
    // Countdown values fall below the seconds first announced.
    QVERIFY(counted.first().first().toInt() < warned.first().first().toInt());
    QVERIFY(!seat.warning());
    // warningText puts the seconds left into the sentence, e.g. 42.
    QCOMPARE(SeatRules::warningText(42), QStringLiteral("长时间没有操作，42 秒后将自动退出登录。\n按任意键或点击鼠标可继续使用。"));
}

void TestSeatRules::unusedSeatIsResetWithoutWarning()
{
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    SeatRules seat(store);
    QSignalSpy warned(&seat, &SeatRules::warningStarted);
    QSignalSpy reset(&seat, &SeatRules::idleReset);
    seat.setIdleInterval(50ms);  // shorter than the warning: warned at once when in use
    // setInUse was never called, so the seat is reset with no warning at all.
    QTRY_COMPARE(reset.size(), 1);
    QCOMPARE(warned.size(), 0);
}

QTEST_MAIN(TestSeatRules)
#include "test_seatrules.moc"
