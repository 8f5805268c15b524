// The store's operations on a file it made: the seed, the question bank,
// accounts, results, occupations, and failures told as typed errors.

#include "schema.h"
#include "seedfixture.h"
#include "sqlfixture.h"
#include "store.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;
using namespace veldantis::test;
using Kind = StoreError::Kind;
using Reason = StoreError::Reason;

namespace {

// Each test creates this file inside its own QTemporaryDir, so no test sees another's data.
const QString FILE_NAME = QStringLiteral("holland.mdb");

// True only when neither conversion reports an error and decoding gives back the exact input, so a
// character GBK cannot hold fails.
bool gbkRoundTrips(const QString& text)
{
    QStringEncoder encode("GBK");
    QStringDecoder decode("GBK");
    const QByteArray bytes = encode(text);
    const QString back = decode(bytes);
    return !encode.hasError() && !decode.hasError() && back == text;
}

}  // namespace

class TestStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seedIsComplete();
    void questionsInStoredOrder();
    void findUserIsExactAndFirstRowWins();
    void addUserRefusesDuplicates();
    void saveResultWritesOnlyTheFirstRow();
    void saveResultFailingHalfwayStoresNeither();
    void occupationsMatchExactlyInStoredOrder();
    void occupationsAreBounded();
    void latestResultsAreTheRowsResultsAreSavedInto();
    void latestResultsComeFromTheRecordWithTheirTimes();
    void failuresAreReported();
};

void TestStore::seedIsComplete()
{
    const QList<QuestionSeed> questions = seedQuestions();
    QCOMPARE(questions.size(), QUESTION_BANK_SIZE);
    // Without a GBK codec every round trip below would fail for a reason unrelated to the texts.
    QVERIFY(QStringEncoder("GBK").isValid());
    QSet<QString> texts;
    for (int i = 0; i < questions.size(); ++i) {
        const QuestionSeed& q = questions.at(i);
        // Labels each failure with the 1-based question number.
        const QByteArray where = "question " + QByteArray::number(i + 1);
        QVERIFY2(q.number == i + 1, where.constData());
        QVERIFY2(!q.text.trimmed().isEmpty(), where.constData());
        // Short enough to read at a glance, long enough to name one activity.
        QVERIFY2(q.text.size() >= 10 && q.text.size() <= 19, where.constData());
        QVERIFY2(gbkRoundTrips(q.text), where.constData());
        QVERIFY2(!texts.contains(q.text), where.constData());  // no item asked twice
        texts.insert(q.text);
    }

    // A tie shows several codes at once: no occupation may come up twice.
    const auto occupations = seedOccupations();
    QStringList codes;
    QHash<QString, QString> codeOf;  // occupation → the code that lists it
    for (const auto& [code, jobs] : occupations) {
        codes << code;
        // Skipping empty parts keeps a doubled or trailing 、 from counting as a job.
        const QStringList list = jobs.split(QStringLiteral("、"), Qt::SkipEmptyParts);
        QVERIFY2(list.size() >= 6 && list.size() <= 8, qPrintable(code));
        for (const QString& job : list) {
            // On a repeat the message names the job, the code that listed it first and the code
            // listing it again.
            QVERIFY2(!codeOf.contains(job), qPrintable(job + u' ' + codeOf.value(job) + u' ' + code));
            codeOf.insert(job, code);
        }
        QVERIFY2(gbkRoundTrips(jobs), qPrintable(code));
    }
    QStringList expected = allCodes();
    // Both lists are sorted, so the seed's order does not matter, while a missing, extra or
    // repeated code still makes them differ.
    codes.sort();
    expected.sort();
    QCOMPARE(codes, expected);  // each of the 120 codes exactly once
}

void TestStore::questionsInStoredOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    {
        // Raw writes happen in a scope of their own, so that connection is closed before the store
        // reads again.
        RawSql raw(path);
        QVERIFY(raw.exec(QStringLiteral("UPDATE \"题目\" SET \"题目\" = '第二题' WHERE id = 2")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"题目\" (\"题目\") VALUES (NULL)")));
    }
    // Only the first 60 are asked: an empty row after them harms nothing.
    const auto texts = db.questions();
    // All rows come back in stored order, the 61st row's NULL text as an empty string at the end.
    QCOMPARE(texts->size(), 61);
    QCOMPARE(texts->at(1), QStringLiteral("第二题"));
    QCOMPARE(texts->last(), QString());
    // Among them, a question without text is a damaged bank, not a blank question.
    for (const QVariant& text : {QVariant(), QVariant(QString()), QVariant(QStringLiteral(" \u3000\t"))}) {
        {
            RawSql raw(path);
            QVERIFY(raw.exec(QStringLiteral("UPDATE \"题目\" SET \"题目\" = ? WHERE id = 2"), {text}));
        }
        const auto empty = db.questions();
        QVERIFY(!empty);
        QCOMPARE(empty.error.kind, Kind::Damaged);
        QCOMPARE(empty.error.reason, Reason::EmptyQuestion);
        QCOMPARE(empty.error.subject, QStringLiteral("2"));
    }
    {
        RawSql raw(path);
        // Dropping every id above 59 leaves fewer rows than are asked, which is Damaged with
        // TooFewQuestions rather than a short test.
        QVERIFY(raw.exec(QStringLiteral("DELETE FROM \"题目\" WHERE id > 59")));
    }
    const auto damaged = db.questions();
    QVERIFY(!damaged);
    QCOMPARE(damaged.error.kind, Kind::Damaged);
    QCOMPARE(damaged.error.reason, Reason::TooFewQuestions);
}

void TestStore::findUserIsExactAndFirstRowWins()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    {
        RawSql raw(path);
        // Alice appears twice (h1 and h5), the empty name is a real row, and the last name, full
        // of quotes and comment marks, must be matched as plain text.
        const QStringList names = {"Alice", "alice", " Bob", "王小明", "Alice", "", "Robert'); DROP TABLE \"用户\";--"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\") VALUES (?, ?)"),
                             {names.at(i), QStringLiteral("h%1").arg(i + 1)}));
    }
    // Each name finds its first row: Alice gives h1, not h5.
    const QList<QPair<QString, QString>> found = {
        {"Alice", "h1"}, {"alice", "h2"}, {" Bob", "h3"}, {"王小明", "h4"}, {"", "h6"},
        {"Robert'); DROP TABLE \"用户\";--", "h7"},
    };
    for (const auto& [name, hash] : found) {
        const auto user = db.findUser(name);
        QVERIFY2(user && user->has_value(), qPrintable(name));
        QCOMPARE((*user)->name, name);
        QCOMPARE((*user)->passwordHash, hash);
    }
    // Case, a missing or extra blank, a trailing ideographic space, and the LIKE wildcards % and _
    // must match nothing.
    for (const QString& name : {QStringLiteral("ALICE"), QStringLiteral("Bob"), QStringLiteral("Alice "),
                                QStringLiteral("王小明\u3000"), QStringLiteral("%"), QStringLiteral("A_ice")}) {
        const auto user = db.findUser(name);
        QVERIFY2(user, qPrintable(name));  // not found is not a failure
        QVERIFY2(!user->has_value(), qPrintable(name));
    }
}

void TestStore::addUserRefusesDuplicates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store program1(StoreLocation::fromString(path));
    Store program2(StoreLocation::fromString(path));  // a second copy of the program on the same file
    QVERIFY(program1.open().ok());
    QVERIFY(program2.open().ok());
    using R = Store::AddUserOutcome;
    // The first add wins; after it, both programs see the name as taken whichever of them asks,
    // and hash-a stays.
    QCOMPARE(*program1.addUser(QStringLiteral("王小明"), QStringLiteral("hash-a")), R::Added);
    QCOMPARE(*program2.addUser(QStringLiteral("王小明"), QStringLiteral("hash-b")), R::Duplicate);
    QCOMPARE(*program1.addUser(QStringLiteral("王小明"), QStringLiteral("hash-c")), R::Duplicate);
    QCOMPARE(*program2.addUser(QStringLiteral("Wang"), QStringLiteral("hash-d")), R::Added);
    // Wang and wang are different names, so both are added: three rows in all.
    QCOMPARE(*program2.addUser(QStringLiteral("wang"), QStringLiteral("hash-e")), R::Added);

    RawSql raw(path);
    const QList<QVariantList> rows = raw.rows(QStringLiteral(
        "SELECT \"name\", \"password\", \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\" FROM \"用户\" ORDER BY \"id\""));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("王小明"));
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("hash-a"));
    // Starting at index 2 skips name and password: a new account has NULL scores and NULL Result.
    for (const QVariantList& row : rows)
        for (int i = 2; i < row.size(); ++i)
            QVERIFY(row.at(i).isNull());
}

void TestStore::saveResultWritesOnlyTheFirstRow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    RawSql raw(path);
    // Ids 1 to 3 get 乙, 甲, 甲, each with Result 'old'; the query below relies on 甲's first row
    // having id 2.
    for (const QString& name : {QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("甲")})
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\", \"Result\") VALUES (?, 'h', 'old')"),
                         {name}));
    const QString dump = QStringLiteral("SELECT * FROM \"用户\" ORDER BY \"id\"");
    const QList<QVariantList> before = raw.rows(dump);

    const QString allCodesText = allCodes().join(QStringLiteral("、"));
    // 479 is 120 three-letter codes plus 119 separators, so the save must keep a code text of that
    // length whole.
    QCOMPARE(allCodesText.size(), 479);
    const QDateTime started(QDate(2026, 9, 1), QTime(23, 50, 7), Qt::UTC);
    const QDateTime completed(QDate(2026, 9, 2), QTime(0, 4, 59), Qt::UTC);
    const StoreError saved =
        db.saveResult({QStringLiteral("甲"), {3, 9, 0, -1, 5, 10}, allCodesText, started, completed});
    QVERIFY2(saved.ok(), qPrintable(saved.detail));
    const QList<QVariantList> after = raw.rows(dump);
    // Row 1 (乙) and row 3 (甲's second row) are exactly as before; only id 2 changed.
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(2), before.at(2));
    // typeof("E") being integer shows the negative score went in as a number, not text; 10 and 0
    // are kept as given.
    QCOMPARE(raw.rows(QStringLiteral("SELECT \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\", typeof(\"E\") "
                                     "FROM \"用户\" WHERE \"id\" = 2")),
             (QList<QVariantList>{{3, 9, 0, -1, 5, 10, allCodesText, QStringLiteral("integer")}}));
    // The same test, once, in the record of completed tests, times in UTC.
    const QString tests = QStringLiteral("SELECT \"用户id\", \"用户名\", \"开始时间\", \"完成时间\", \"C\", \"R\", "
                                         "\"I\", \"E\", \"S\", \"A\", \"代码\" FROM \"测评记录\"");
    // The record ties the test to user id 2 and writes both times as UTC text ending in Z.
    QCOMPARE(raw.rows(tests), (QList<QVariantList>{{2, QStringLiteral("甲"), QStringLiteral("2026-09-01T23:50:07Z"),
                                                    QStringLiteral("2026-09-02T00:04:59Z"), 3, 9, 0, -1, 5, 10,
                                                    allCodesText}}));
    const QList<QVariantList> recorded = raw.rows(tests);

    // No row of that exact name: refused, and nothing changes.
    for (const QString& name : {QStringLiteral("丙"), QStringLiteral("甲 "), QString()}) {
        const StoreError e = db.saveResult({name, {1, 1, 1, 1, 1, 1}, QStringLiteral("CRI"), started, completed});
        QCOMPARE(e.kind, Kind::NotFound);
        QCOMPARE(e.reason, Reason::UserMissing);
        // NotFound with UserMissing, the subject being the name exactly as given; the dumps below
        // show nothing changed.
        QCOMPARE(e.subject, name);
    }
    QCOMPARE(raw.rows(dump), after);
    QCOMPARE(raw.rows(tests), recorded);
}

// The user's row and the record of the test are one transaction: when the
// second write fails, the first is undone.
void TestStore::saveResultFailingHalfwayStoresNeither()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    QCOMPARE(*db.addUser(QStringLiteral("甲"), QStringLiteral("h")), Store::AddUserOutcome::Added);
    RawSql raw(path);
    // The trigger aborts any insert into 测评记录 with 'disk full'; the test expects that text in the
    // error's detail, the user's row as it was, and no record row.
    QVERIFY(raw.exec(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON \"测评记录\" "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const QString user = QStringLiteral("SELECT \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\" FROM \"用户\"");
    const QList<QVariantList> before = raw.rows(user);

    const StoreError e = db.saveResult({QStringLiteral("甲"), {1, 2, 3, 4, 5, 6}, QStringLiteral("ASE"),
                                        QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc()});
    QCOMPARE(e.kind, Kind::Failed);
    QCOMPARE(e.op, StoreError::Operation::SaveResult);
    QVERIFY2(e.detail.contains(QStringLiteral("disk full")), qPrintable(e.detail));
    QCOMPARE(raw.rows(user), before);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM \"测评记录\"")).toInt(), 0);
}

void TestStore::occupationsMatchExactlyInStoredOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    // The first seeded row for RIS, whatever its text.
    const QString seeded = db.occupationsFor(QStringLiteral("RIS"))->value(0);
    QVERIFY(!seeded.isEmpty());
    {
        RawSql raw(path);
        // Only the two exact RIS rows should match; lowercase, trailing blank and leading blank do
        // not, and the identical pair is kept twice.
        for (const auto& [code, jobs] : QList<QPair<QString, QString>>{
                 {"ris", "小写"}, {"RIS ", "带空格"}, {"RIS", "第二行"}, {" RIS", "前空格"}, {"RIS", "第二行"}})
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES (?, ?)"), {code, jobs}));
    }
    // Seeded row first, then the inserted ones in insertion order, duplicates kept.
    QCOMPARE(*db.occupationsFor(QStringLiteral("RIS")),
             (QStringList{seeded, QStringLiteral("第二行"), QStringLiteral("第二行")}));
    QCOMPARE(*db.occupationsFor(QStringLiteral("ris")), QStringList{QStringLiteral("小写")});
    // An unknown code is an empty list, not an error.
    QCOMPARE(*db.occupationsFor(QStringLiteral("XYZ")), QStringList());
}

// A planted 结果 with countless rows and huge texts: the first rows only,
// each cut short, never in the middle of a character.
void TestStore::occupationsAreBounded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    const int limit = Store::MAX_OCCUPATION_TEXT;
    {
        RawSql raw(path);
        // One transaction around the many inserts, so they commit once.
        QVERIFY(raw.exec(QStringLiteral("BEGIN")));
        // The emoji straddles the cut: its first half is the limit's last unit.
        const QString straddling = QString(limit - 1, u'x') + QStringLiteral("😀") + QString(500, u'y');
        // Rows from 1 on carry their number, then three times the limit in 职, far past the cut.
        for (int i = 0; i < Store::MAX_OCCUPATION_ROWS + 30; ++i)
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES ('QQQ', ?)"),
                             {i == 0 ? straddling : QString::number(i) + QString(limit * 3, u'职')}));
        QVERIFY(raw.exec(QStringLiteral("COMMIT")));
    }
    const auto rows = db.occupationsFor(QStringLiteral("QQQ"));
    QVERIFY(rows);
    QCOMPARE(rows->size(), Store::MAX_OCCUPATION_ROWS);
    // A cut at the limit would split the emoji's two UTF-16 units, so the whole emoji is dropped
    // and limit − 1 units remain.
    QCOMPARE(rows->at(0), QString(limit - 1, u'x'));
    // Row 1 cut at the limit: the digit 1 and limit − 1 of 职.
    QCOMPARE(rows->at(1), QStringLiteral("1") + QString(limit - 1, u'职'));
    // Rows come back in insertion order, so the last kept row is number MAX_OCCUPATION_ROWS − 1
    // and the 30 after it are dropped.
    QVERIFY(rows->last().startsWith(QString::number(Store::MAX_OCCUPATION_ROWS - 1)));
}

// With no test on record (a file from before the record was kept), per name
// only its first row counts (the one results are saved into), and only when
// it holds a code text.
void TestStore::latestResultsAreTheRowsResultsAreSavedInto()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    // A fresh file has no results.
    QCOMPARE(db.latestResults()->size(), size_t(0));
    {
        RawSql raw(path);
        const QString insert = QStringLiteral(
            "INSERT INTO \"用户\" (\"name\", \"password\", \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\") "
            "VALUES (?, 'h', ?, 2, 3, 4, 5, 6, ?)");
        // 甲's first row has no code and 乙's code is empty, so neither counts, though 甲's second
        // row has one; 丙's first row (CAS) wins over its later RIS row; 丁's tie text is kept
        // whole.
        for (const auto& [name, c, code] : std::initializer_list<std::tuple<const char*, int, QVariant>>{
                 {"甲", 1, QVariant()}, {"甲", 9, QStringLiteral("RIS")}, {"乙", 1, QString()},
                 {"丙", 7, QStringLiteral("CAS")}, {"丁", 8, QStringLiteral("CAS、CSA")}, {"丙", 1, QStringLiteral("RIS")}})
            QVERIFY(raw.exec(insert, {QString::fromUtf8(name), c, code}));
    }
    const auto results = db.latestResults();
    QVERIFY(results);
    // Two results, 丙 then 丁, in the order of their first rows.
    QCOMPARE(results->size(), size_t(2));
    QCOMPARE(results->at(0).userName, QStringLiteral("丙"));
    QCOMPARE(results->at(0).codeText, QStringLiteral("CAS"));
    // C comes from the row (7); R to A are the fixed 2 to 6 of the insert.
    QCOMPARE(results->at(0).scoresCRIESA, (std::array<int, 6>{7, 2, 3, 4, 5, 6}));
    QCOMPARE(results->at(1).userName, QStringLiteral("丁"));
    QCOMPARE(results->at(1).codeText, QStringLiteral("CAS、CSA"));
}

// Each name's last completed test by completion time, whatever order the
// tests were saved in; a name's row of 用户 counts only for a name with no
// test on record at all.
void TestStore::latestResultsComeFromTheRecordWithTheirTimes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    for (const char* name : {"甲", "乙", "丙"})
        QVERIFY(db.addUser(QString::fromUtf8(name), QStringLiteral("h")));
    const auto at = [](int day, int hour) { return QDateTime(QDate(2026, 5, day), QTime(hour, 30), Qt::UTC); };
    const std::array<int, 6> first{9, 1, 1, 1, 1, 1}, second{1, 9, 7, 1, 1, 1}, third{1, 1, 1, 1, 9, 7};
    // 甲's later test is saved first, so the answer cannot come from save order.
    QVERIFY(db.saveResult({QStringLiteral("甲"), second, QStringLiteral("RIC"), at(3, 9), at(3, 10)}).ok());
    QVERIFY(db.saveResult({QStringLiteral("甲"), first, QStringLiteral("CRI"), at(2, 9), at(2, 10)}).ok());
    QVERIFY(db.saveResult({QStringLiteral("乙"), third, QStringLiteral("SAC"), at(1, 8), at(1, 23)}).ok());
    {
        RawSql raw(path);
        // 丙 finished before the record was kept; 乙's row says otherwise
        // than the record, which wins.
        QVERIFY(raw.exec(QStringLiteral("UPDATE \"用户\" SET \"C\" = 4, \"Result\" = 'CAS' WHERE name IN ('乙', '丙')")));
    }
    const auto results = db.latestResults();
    QVERIFY(results);
    // Expected order runs by completion time: 乙 on day 1, 甲 on day 3, then 丙, which has no time.
    QCOMPARE(results->size(), size_t(3));
    const StoredResult& b = results->at(0);
    QCOMPARE(b.userName, QStringLiteral("乙"));
    // 乙's record wins over its edited row: SAC and the recorded scores, not CAS and C = 4.
    QCOMPARE(b.codeText, QStringLiteral("SAC"));
    QCOMPARE(b.scoresCRIESA, third);
    QCOMPARE(b.startedAt, at(1, 8));
    QCOMPARE(b.completedAt, at(1, 23));
    const StoredResult& a = results->at(1);
    QCOMPARE(a.userName, QStringLiteral("甲"));
    // RIC, from the test completed later, though it was saved first.
    QCOMPARE(a.codeText, QStringLiteral("RIC"));
    QCOMPARE(a.scoresCRIESA, second);
    QCOMPARE(a.completedAt, at(3, 10));
    const StoredResult& c = results->at(2);
    QCOMPARE(c.userName, QStringLiteral("丙"));
    QCOMPARE(c.codeText, QStringLiteral("CAS"));
    // 丙 has no record, so its row counts, with C = 4 and no times.
    QCOMPARE(c.scoresCRIESA[0], 4);
    QVERIFY(!c.completedAt.isValid());
    QVERIFY(!c.startedAt.isValid());
}

void TestStore::failuresAreReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    // Before open, a call fails with NotOpen and leaves no file behind.
    const auto early = db.findUser(QStringLiteral("甲"));
    QVERIFY(!early);
    QCOMPARE(early.error.reason, Reason::NotOpen);
    QCOMPARE(early.error.op, StoreError::Operation::FindUser);
    QVERIFY(!QFileInfo::exists(path));

    QVERIFY(db.open().ok());
    {
        RawSql other(path);  // the tables vanish behind the program's back
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"用户\"")));
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"结果\"")));
    }
    const auto found = db.findUser(QStringLiteral("甲"));
    // The store meets the drop only when it queries; the failure carries the operation and a
    // non-empty detail.
    QCOMPARE(found.error.kind, Kind::Failed);
    QCOMPARE(found.error.op, StoreError::Operation::FindUser);
    QVERIFY(!found.error.detail.isEmpty());
    const auto added = db.addUser(QStringLiteral("甲"), QStringLiteral("secret-hash"));
    QCOMPARE(added.error.op, StoreError::Operation::AddUser);
    // The error detail must not carry the password hash passed in.
    QVERIFY(!added.error.detail.contains(QStringLiteral("secret-hash")));
    QCOMPARE(db.saveResult({QStringLiteral("甲"), {1, 2, 3, 4, 5, 6}, QStringLiteral("ASE"), {}, {}}).kind,
             Kind::Failed);
    QCOMPARE(db.occupationsFor(QStringLiteral("RIS")).error.op, StoreError::Operation::ReadOccupations);
    {
        RawSql other(path);
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"题目\"")));
    }
    // Each operation tags its error with its own Operation value.
    QCOMPARE(db.questions().error.op, StoreError::Operation::ReadQuestions);

    // A file removed while open is neither written through the old
    // connection nor made again, empty, at the next open.
    QVERIFY(QFile::remove(path));
    QCOMPARE(db.open().reason, StoreError::Reason::Vanished);
    QVERIFY(!db.isOpen());
    // A second open also reports Vanished, so no empty file is made on a later attempt either.
    QCOMPARE(db.open().reason, StoreError::Reason::Vanished);
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
