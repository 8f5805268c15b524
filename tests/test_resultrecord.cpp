// From the six scores to what is shown and stored, without a window.

#include "resultrecord.h"
#include "session.h"
#include "sqlfixture.h"
#include "store.h"
#include "typetable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;

namespace {

Scores scoresOf(std::array<int, TYPE_COUNT> criesa)
{
    Scores s;
    s.values = criesa;
    return s;
}

// Members are set up in the order they are declared: the path needs dir, and the store needs the
// path. Each test gets its own temporary directory, so every store file starts fresh and the
// directory is removed with the fixture.
struct StoreFixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("holland.mdb"));
    Store store{StoreLocation::fromString(path)};

    // The store is opened before the user is added. Tests that save need a "student" row to exist,
    // and missingUserRowIsASaveError looks for "nobody" so that no row matches.
    StoreFixture()
    {
        store.open();
        store.addUser(QStringLiteral("student"), QStringLiteral("h"));
    }
};

}  // namespace

class TestResultRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtOnceFromTheScores();
    void sessionGivesItsTimes();
    void typeTableInChartOrder();
    void storedAndLookedUp();
    void tiedCodesListEveryRow();
    void missingUserRowIsASaveError();
    void unusableStoreFailsBoth();
    void occupationTextIsBoundedOverall();
};

// Ranked by score, R 9, I 7, S 5 and C 3 give the rank order "RISC", and the code is its first
// three letters. E 1 and A 2 fall outside the ranking string checked here.
void TestResultRecord::builtOnceFromTheScores()
{
    const ResultRecord record = ResultRecord::fromScores(QStringLiteral("student"), scoresOf({3, 9, 7, 1, 5, 2}));
    QCOMPARE(record.codeText(), QStringLiteral("RIS"));
    QCOMPARE(record.ranking.rankOrder, QStringLiteral("RISC"));
    // The stored form keeps the user name, the scores in their original C-first order and the code
    // text. Nothing is recomputed from the ranking.
    const StoredResult stored = record.stored();
    QCOMPARE(stored.userName, QStringLiteral("student"));
    QCOMPARE(stored.scoresCRIESA, (std::array<int, 6>{3, 9, 7, 1, 5, 2}));
    QCOMPARE(stored.codeText, QStringLiteral("RIS"));
}

// The clock lambda captures now by reference, so later assignments to now change the time the
// session reads without touching the session.
void TestResultRecord::sessionGivesItsTimes()
{
    QDateTime now(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC);
    Session session;
    session.setClock([&now] { return now; });
    session.start(QStringLiteral("student"), QStringList(QUESTION_COUNT, QStringLiteral("题")));
    // Each question is answered with its keyed answer from scoringKey, which gives every type its
    // full ten points, as the all-10 scores below show.
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        session.confirm(scoringKey()[n - 1].keyed);
    const QDateTime began = now;
    now = now.addSecs(600);  // nothing after question 60 moves the end
    // This confirm comes after the last question. It must change neither the scores nor the
    // completion time.
    session.confirm(Answer::Yes);
    const StoredResult stored = ResultRecord::fromSession(session).stored();
    QCOMPARE(stored.userName, QStringLiteral("student"));
    QCOMPARE(stored.scoresCRIESA, (std::array<int, 6>{10, 10, 10, 10, 10, 10}));
    // Both times equal began because the clock was never moved while questions 1 to QUESTION_COUNT
    // were answered.
    QCOMPARE(stored.startedAt, began);
    QCOMPARE(stored.completedAt, began);
}

void TestResultRecord::typeTableInChartOrder()
{
    QString letters;
    for (const TypeInfo& t : typeTable()) {
        letters += typeLetter(t.type);
        // typeInfo must return the table's own entry, not a copy, so the two are compared by
        // address.
        QCOMPARE(&typeInfo(t.type), &t);
        QVERIFY(t.barLabelText.startsWith(t.name));
        QVERIFY(t.rowPrefix.endsWith(typeLetter(t.type)));
    }
    // Table order is chart order R, I, A, S, E, C, not the C-first order that scores are stored
    // in.
    QCOMPARE(letters, QStringLiteral("RIASEC"));
}

void TestResultRecord::storedAndLookedUp()
{
    StoreFixture f;
    const ResultRecord record = ResultRecord::fromScores(QStringLiteral("student"), scoresOf({3, 9, 7, 1, 5, 2}));
    // storeResult both saves the user's row and looks up occupations. The two outcomes are
    // reported as separate errors, so one can fail while the other succeeds.
    const ResultStorage storage = storeResult(f.store, record);
    QVERIFY(storage.saveError.ok());
    QVERIFY(storage.lookupError.ok());
    // The occupations text is the store's list for the code, joined with CRLF. With a single code
    // there is no heading line.
    QCOMPARE(storage.occupations, f.store.occupationsFor(QStringLiteral("RIS"))->join(QStringLiteral("\r\n")));
    // RawSql reads the file without going through Store, so this checks what actually landed in
    // "用户". The columns C to A line up with the order of the scores.
    RawSql raw(f.path);
    QCOMPARE(raw.rows(QStringLiteral("SELECT C, R, I, E, S, A, \"Result\" FROM \"用户\"")),
             (QList<QVariantList>{{3, 9, 7, 1, 5, 2, QStringLiteral("RIS")}}));
}

void TestResultRecord::tiedCodesListEveryRow()
{
    StoreFixture f;
    {
        RawSql raw(f.path);
        const QString insert = QStringLiteral("INSERT INTO \"结果\"(\"代码\", \"职业\") VALUES (?, ?)");
        QVERIFY(raw.exec(insert, {QStringLiteral("CRI"), QStringLiteral("第二行CRI")}));
        // These near-misses differ only by case or by a leading or trailing space. None may
        // appear, so the code must be matched exactly.
        for (const char* near : {"cri", "CRI ", " RCI"})
            QVERIFY(raw.exec(insert, {QString::fromLatin1(near), QStringLiteral("不应出现")}));
    }
    const ResultRecord record = ResultRecord::fromScores(QStringLiteral("student"), scoresOf({8, 8, 5, 3, 2, 1}));
    QCOMPARE(record.codeText(), QStringLiteral("CRI、RCI"));
    const QStringList lines = storeResult(f.store, record).occupations.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], QStringLiteral("第二行CRI"));
    QCOMPARE(lines[2], f.store.occupationsFor(QStringLiteral("RCI"))->value(0));
}

void TestResultRecord::missingUserRowIsASaveError()
{
    StoreFixture f;
    // No row is named "nobody", so only the save fails, with UserMissing. The lookup still runs
    // and fills the occupations.
    const ResultStorage storage =
        storeResult(f.store, ResultRecord::fromScores(QStringLiteral("nobody"), scoresOf({3, 9, 7, 1, 5, 2})));
    QCOMPARE(storage.saveError.reason, StoreError::Reason::UserMissing);
    QVERIFY(storage.lookupError.ok());
    QVERIFY(!storage.occupations.isEmpty());  // shown all the same
}

void TestResultRecord::unusableStoreFailsBoth()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    // The file is filled with bytes the store cannot open as its database.
    QFile foreign(path);
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("not ours");
    foreign.close();
    // The store is not opened here. Both errors report the Open operation, so storeResult attempts
    // the open itself and fails there for save and lookup alike.
    Store store(StoreLocation::fromString(path));
    const ResultStorage storage =
        storeResult(store, ResultRecord::fromScores(QStringLiteral("student"), scoresOf({1, 1, 1, 1, 1, 1})));
    QCOMPARE(storage.saveError.op, StoreError::Operation::Open);
    QCOMPARE(storage.lookupError.op, StoreError::Operation::Open);
    QVERIFY(storage.occupations.isEmpty());
}

// Six tied types give 120 codes: planted rows for every one of them add up
// to no more than the bound, plus the row that crossed it.
void TestResultRecord::occupationTextIsBoundedOverall()
{
    StoreFixture f;
    const ResultRecord record = ResultRecord::fromScores(QStringLiteral("student"), scoresOf({1, 1, 1, 1, 1, 1}));
    // With six equal scores, every ordered choice of three types out of six counts: 6 × 5 × 4 =
    // 120 codes.
    QCOMPARE(record.ranking.candidateCodes.size(), 120);
    {
        RawSql raw(f.path);
        // The 600 inserts run inside a single transaction.
        QVERIFY(raw.exec(QStringLiteral("BEGIN")));
        for (const QString& code : record.ranking.candidateCodes)
            for (int i = 0; i < 5; ++i)
                QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES (?, ?)"),
                                 {code, QString(Store::MAX_OCCUPATION_TEXT, u'职')}));
        QVERIFY(raw.exec(QStringLiteral("COMMIT")));
    }
    const ResultStorage storage = storeResult(f.store, record);
    QVERIFY(storage.lookupError.ok());
    QVERIFY(storage.occupations.size() >= MAX_OCCUPATIONS_TEXT);
    // The upper bound allows the limit itself, plus one whole row that crossed it, plus 2 for the
    // CRLF in front of that row.
    QVERIFY(storage.occupations.size() <= MAX_OCCUPATIONS_TEXT + Store::MAX_OCCUPATION_TEXT + 2);
}

QTEST_GUILESS_MAIN(TestResultRecord)
#include "test_resultrecord.moc"
