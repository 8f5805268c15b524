// The store on every engine (a SQLite file, a PostgreSQL database, and the
// same database through PgBouncer in transaction mode), the server's set-up,
// names compared byte for byte, seats racing each other, and a server that
// drops the connection. The PostgreSQL cases skip when no test server runs.

#include "commandline.h"
#include "completedtests.h"
#include "csvexport.h"
#include "pgfixture.h"
#include "serverhelpers.h"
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
    // For sqlite only a path inside the temporary directory is chosen, and the file appears when a
    // Store opens that URI. For the two server engines a fresh ServerDatabase is set up through
    // its default URI, then the seat URI is picked. Both server rows therefore run with the seat
    // role's rights and differ only in whether the pooler sits in between.
    explicit AnyStore(const QString& engine)
    {
        if (engine == QLatin1String("sqlite")) {
            m_uri = m_dir.filePath(QStringLiteral("holland.mdb"));
            return;
        }
        m_server = std::make_unique<ServerDatabase>();
        // The set-up error is kept rather than checked here: a QVERIFY inside a constructor would
        // only return from the constructor, and the test would run on against a half-made server.
        m_setUp = setUpServer(m_server->uri()).error;
        m_uri = engine == QLatin1String("pgbouncer") ? m_server->pooledUri(SEAT_ROLE) : m_server->uri(SEAT_ROLE);
    }
    QString uri() const { return m_uri; }
    const StoreError& setUpError() const { return m_setUp; }
    // Null for sqlite; reports() uses that to tell a file from a server.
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
        // A failed prepare or exec, or no matching row, gives an empty list, so the caller's
        // QCOMPARE fails on the values; rows after the first are ignored.
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
        return row;
    }

private:
    // Declared first, so it exists before the constructor body takes a path from it and is removed
    // last. Each test declares its Store after the AnyStore, so the Store and its connection go
    // before the folder holding the sqlite file does.
    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    QString m_uri;
    StoreError m_setUp;
};

// Every engine-driven test reads this column with QFETCH(QString, engine), so the column name must
// match; the row names label the output.
void addEngines()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
    QTest::newRow("pgbouncer") << QStringLiteral("pgbouncer");
}

// sqlite never skips; both server engines need the test server, and pgbouncer needs the pooler as
// well.
void requireEngine(const QString& engine)
{
    if (engine != QLatin1String("sqlite") && !ServerDatabase::available())
        QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)");
    if (engine == QLatin1String("pgbouncer") && !ServerDatabase::pooledAvailable())
        QSKIP("no PgBouncer: VELDANTIS_TEST_PGBOUNCER_HOST is unset (bash tools/setup.sh test)");
}

// Reads one user's six scores in C, R, I, E, S, A order, then the code, so expected lists are
// written in that order; the single placeholder takes the name through firstRow's values.
const QString USER_ROW = QStringLiteral(
    "SELECT \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\" FROM \"用户\" WHERE name = ?");

}  // namespace

// The first three tests run once per addEngines row; racingSeats and connectionReopensAfterDrop
// take no rows and run only on a direct server connection behind REQUIRE_SERVER.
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
    void racingSeats();
    void connectionReopensAfterDrop();
};

void TestServerStore::operations()
{
    QFETCH(QString, engine);
    requireEngine(engine);
    AnyStore any(engine);
    // Checked before opening, so a failed set-up shows its own detail instead of a later open
    // error.
    QVERIFY2(any.setUpError().ok(), qPrintable(any.setUpError().detail));
    Store store(StoreLocation::fromString(any.uri()));
    const StoreError opened = store.open();
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    // The expected version depends only on whether the engine is a server, so postgresql and
    // pgbouncer expect the same one.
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
    // Same name with a different hash gives Duplicate, and the lookup below still returns hash-1,
    // so the second add wrote nothing.
    QCOMPARE(*store.addUser(name, QStringLiteral("hash-2"), keyFor(name)), Store::AddUserOutcome::Duplicate);
    const auto found = store.findUser(name);
    QVERIFY2(found && *found, qPrintable(found.error.detail));
    QCOMPARE((*found)->name, name);
    QCOMPARE((*found)->passwordHash, QStringLiteral("hash-1"));
    // An unknown name is a successful lookup holding an empty optional, not an error.
    QVERIFY(!*store.findUser(QStringLiteral("小红")));
    QVERIFY(store.unlockStudent(name, keyFor(name)).ok());

    // The comparisons below expect resultFor(name, 3) to count up from the base: C=3, R=4, I=5,
    // E=6, S=7, A=8, with code ASE.
    StoredResult result = resultFor(name, 3);
    result.startedAt = QDateTime(QDate(2024, 9, 2), QTime(1, 0), Qt::UTC);
    // 600 seconds later, so the record holds two UTC texts ten minutes apart, each ending in Z.
    result.completedAt = result.startedAt.addSecs(600);
    const StoreError saved = store.saveResult(result);
    QVERIFY2(saved.ok(), qPrintable(saved.detail));
    QCOMPARE(any.firstRow(store, USER_ROW, {name}), (QVariantList{3, 4, 5, 6, 7, 8, QStringLiteral("ASE")}));
    QCOMPARE(any.firstRow(store, QStringLiteral("SELECT \"用户名\", \"开始时间\", \"完成时间\", \"代码\", \"A\" "
                                                "FROM \"测评记录\"")),
             (QVariantList{name, QStringLiteral("2024-09-02T01:00:00Z"), QStringLiteral("2024-09-02T01:10:00Z"),
                           QStringLiteral("ASE"), 8}));
    // On a server, unlocking a name that was never added must fail; on sqlite either outcome
    // passes.
    QVERIFY(store.unlockStudent(QStringLiteral("小红"), keyFor(QStringLiteral("小红"))).failed()
            || engine == QLatin1String("sqlite"));
    const StoreError missing = store.saveResult(resultFor(QStringLiteral("小红"), 1));
    QVERIFY(missing.failed());
    // Saving for an unknown name fails on every engine, but only sqlite's reason is pinned to
    // UserMissing.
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
    // Pairs of question number and answer. The second call turns question 2 to true and, by
    // passing nullopt, removes question 60, so the read back holds only 1 and 2, both true.
    const StoreError kept = changeProgress(store, name, {{1, true}, {2, false}, {60, true}});
    QVERIFY2(kept.ok(), qPrintable(kept.detail));
    QVERIFY(changeProgress(store, name, {{2, true}, {60, std::nullopt}}).ok());
    auto answers = readProgress(store, name);
    QVERIFY2(answers, qPrintable(answers.error.detail));
    QCOMPARE(*answers, (StoredAnswers{{1, true}, {2, true}}));
    QVERIFY(replaceProgress(store, name, {{5, false}}).ok());
    QCOMPARE(*readProgress(store, name), (StoredAnswers{{5, false}}));
    // Saving the finished test clears the kept answers: the read back is an empty set, not an
    // error.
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
            // 甲 gets base 1 and 乙 base 4; their tests complete on consecutive days at the same
            // hour.
            StoredResult r = resultFor(name, name == QStringLiteral("甲") ? 1 : 4);
            r.completedAt = QDateTime(QDate(2024, 9, name == QStringLiteral("甲") ? 2 : 3), QTime(2, 0), Qt::UTC);
            QVERIFY(seat.saveResult(r).ok());
        }
    }
    QString reader = any.uri();
    // Only a server has a separate counselor role: it is added, then reached directly or through
    // the pooler to match the engine; on sqlite the reader opens the same file.
    if (ServerDatabase* server = any.server()) {
        QVERIFY(server->addCounselor());
        reader = engine == QLatin1String("pgbouncer") ? server->pooledUri(ServerDatabase::COUNSELOR)
                                                      : server->uri(ServerDatabase::COUNSELOR);
    }
    Store store(StoreLocation::fromString(reader));
    QVERIFY(store.open().ok());
    // Only 乙's test, completed on the later day, passes this selection; 甲's, a day earlier, is
    // left out.
    const auto tests = selectTests(store, {QDate(2024, 9, 3), {}, false});
    QVERIFY2(tests, qPrintable(tests.error.detail));
    QCOMPARE(tests->size(), size_t(1));
    QCOMPARE(tests->front().userName, QStringLiteral("乙"));
    const QString csv = QString::fromUtf8(csvBytes(*tests, false));
    // The CSV lists scores in R, I, A, S, E, C order: 乙's base 4 gives C=4, R=5, I=6, E=7, S=8,
    // A=9, so the row reads 5,6,9,8,7,4. The leading CRLF means another line precedes it.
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
    // Four pairs per engine, each equal under some folding yet different in code points: letter
    // case, full-width letters, a trailing blank, and a precomposed é against e followed by a
    // combining acute accent.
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
    // The second name must be neither found nor refused as a duplicate; the two hashes then show
    // that each lookup reaches its own row.
    QVERIFY(!*store.findUser(second));
    QCOMPARE(*store.addUser(second, QStringLiteral("h2"), keyFor(second)), Store::AddUserOutcome::Added);
    QCOMPARE((*store.findUser(second))->passwordHash, QStringLiteral("h2"));
    QCOMPARE((*store.findUser(first))->passwordHash, QStringLiteral("h1"));
}

void TestServerStore::racingSeats()
{
    REQUIRE_SERVER();
    ServerDatabase server;
    QVERIFY(setUpServer(server.uri()).error.ok());
    const QString uri = server.uri(SEAT_ROLE);
    // Two seats, twenty rounds; each round has two rendezvous, so the main loop below runs 40
    // steps.
    constexpr int Seats = 2;
    constexpr int Rounds = 20;
    // Each seat waits on its own gate, so that no seat can take the other's
    // turn and run a step ahead of it.
    QSemaphore ready;
    std::array<QSemaphore, Seats> go;
    // Each counter index is written only by its own seat's thread and read only after every thread
    // has been waited for.
    std::vector<int> added(Seats, 0), duplicates(Seats, 0), saveFailures(Seats, 0);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int seat = 0; seat < Seats; ++seat) {
        // seat is captured by value because the loop variable changes before the thread runs;
        // everything else is captured by reference and outlives the threads, which are joined
        // below.
        threads.emplace_back(QThread::create([&, seat] {
            Store store(StoreLocation::fromString(uri));
            const bool opened = store.open().ok();
            for (int round = 0; round < Rounds; ++round) {
                ready.release();
                go[seat].acquire();
                if (!opened)
                    continue;
                // Both seats use the same name in the same round, so exactly one add should report
                // Added and the other Duplicate; the sums over seats must each equal Rounds.
                const QString name = QStringLiteral("同名%1").arg(round);
                const auto outcome = store.addUser(name, QStringLiteral("h"), keyFor(name));
                if (outcome && *outcome == Store::AddUserOutcome::Added)
                    ++added[seat];
                if (outcome && *outcome == Store::AddUserOutcome::Duplicate)
                    ++duplicates[seat];
                store.unlockStudent(name, keyFor(name));  // both know the password: both log in
                // The second rendezvous: no save starts until both seats have finished adding and
                // unlocking.
                ready.release();
                go[seat].acquire();
                // Seat 0 saves with base 0 and seat 1 with base 10, both into the same name;
                // neither save may fail.
                if (store.saveResult(resultFor(QStringLiteral("同名%1").arg(round), seat * 10)).failed())
                    ++saveFailures[seat];
            }
        }));
        threads.back()->start();
    }
    // Each step waits until both seats have released ready, then opens both gates at once.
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
    // COUNT("Result") counts only non-null codes, so 20, 20, 20 means twenty rows, all names
    // distinct, each with a saved result.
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

    // Runs on the superuser connection and ends every backend logged in as the seat role in this
    // database, the store's among them; the superuser's own connection, another user, survives.
    QSqlQuery kill(server.raw());
    QVERIFY(kill.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                     "WHERE usename = 'veldantis_seat' AND datname = current_database()")));
    // The first use after the drop must fail, and the store must then report itself closed rather
    // than keep the dead connection.
    const StoreError lost = store.saveResult(resultFor(QStringLiteral("断线"), 2));
    QVERIFY2(lost.failed(), "a save on a dropped connection is never reported as done");
    QVERIFY(!store.isOpen());

    // A fresh open reconnects and the same save goes through; the stored code is read back through
    // the superuser.
    QVERIFY(store.open().ok());
    QVERIFY(store.saveResult(resultFor(QStringLiteral("断线"), 2)).ok());
    QSqlQuery q(server.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT \"Result\" FROM \"用户\" WHERE name = '断线'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ASE"));
}

// Qt SQL needs a QCoreApplication; this main makes one without a GUI.
QTEST_GUILESS_MAIN(TestServerStore)
#include "test_serverstore.moc"
