// The answers of a test under way: their table, the operations on it, and
// the keeper that holds the store's copy equal to a session's answers.

#include "answerkeeper.h"
#include "filesystem.h"
#include "progress.h"
#include "schema.h"
#include "session.h"
#include "sqlfixture.h"
#include "store.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;
using Kind = StoreError::Kind;
using Op = StoreError::Operation;

namespace {

// Two users, so tests can show that one user's changes leave the other's answers alone.
const QString STUDENT = QStringLiteral("student");
const QString OTHER = QStringLiteral("other");

// One placeholder text per question, "Q1" up to "Q" plus QUESTION_COUNT, enough to start a
// session.
QStringList bank()
{
    QStringList texts;
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        texts << QStringLiteral("Q%1").arg(n);
    return texts;
}

// Maps each answered question to true for 是 and false for 否, leaving unanswered ones out, so the
// result can be compared directly with the store's contents.
StoredAnswers onRecord(const Session& s)
{
    StoredAnswers answers;
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        if (const auto a = s.answerOnRecord(n))
            answers[n] = *a == Answer::Yes;
    return answers;
}

// 'Y' and 'N' confirm an answer, '<' steps back.
void play(Session& s, QChar step)
{
    if (step == u'<')
        s.stepBack();
    else
        s.confirm(step == u'Y' ? Answer::Yes : Answer::No);
}

// A store file of our own with two registered users.
class Fixture {
public:
    // The store is opened and both users registered in the constructor, so every test starts with
    // a ready store.
    Fixture()
    {
        store.open();
        store.addUser(STUDENT, QStringLiteral("h"));
        store.addUser(OTHER, QStringLiteral("h"));
    }
    QString path() const { return dir.filePath(QStringLiteral("holland.mdb")); }
    StoredAnswers stored(const QString& user = STUDENT)
    {
        const auto read = readProgress(store, user);
        // A failed read returns a map holding question -1, which no real set of answers can equal,
        // so the comparison fails visibly.
        return read ? *read : StoredAnswers{{-1, false}};
    }
    // Makes the table refuse every change until dropped.
    void refuseWrites(RawSql& sql)
    {
        // One BEFORE trigger per kind of change, named refuse_INSERT, refuse_UPDATE and
        // refuse_DELETE, each aborting with the message "disk full".
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            QVERIFY(sql.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON \"未完成答案\" "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                 .arg(QLatin1String(event))));
    }
    void allowWrites(RawSql& sql)
    {
        // Drops the same three names, so it must follow refuseWrites on this file; dropping a
        // trigger that does not exist fails the QVERIFY.
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            QVERIFY(sql.exec(QStringLiteral("DROP TRIGGER refuse_%1").arg(QLatin1String(event))));
    }

    QTemporaryDir dir;
    // dir is declared before store, so it is built first; store's initializer calls path(), which
    // needs dir already in place.
    Store store{StoreLocation::fromString(path())};
};

}  // namespace

class TestProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void olderStoreGetsTheTableAtItsFirstWrite();
    void changesApplyAllOrNone();
    void savedResultTakesOnlyItsUsersAnswers();
    void keeperFollowsTheAnswersOnRecord_data();
    void keeperFollowsTheAnswersOnRecord();
    void loadGivesTheRunFromQuestionOne_data();
    void loadGivesTheRunFromQuestionOne();
    void failedSaveIsMadeGoodByTheNext();
    void logAtTheFirstWriteFullSyncForResults();
    void deletedFileIsNotMadeAgain();
};

void TestProgress::olderStoreGetsTheTableAtItsFirstWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    {
        Store made{StoreLocation::fromString(path)};
        QVERIFY(made.open().ok());
        QCOMPARE(made.schemaVersion(), detail::schemaVersion());
    }
    {
        RawSql sql(path);  // as the first version left its files
        QVERIFY(sql.exec(QStringLiteral("DROP TABLE \"未完成答案\"")));
        QVERIFY(sql.exec(QStringLiteral("DROP TABLE \"测评记录\"")));
        QVERIFY(sql.exec(QStringLiteral("DROP TABLE \"名单\"")));
        // With the three tables dropped and user_version reset to 0, the file looks like an older
        // store that never had the progress table.
        QVERIFY(sql.exec(QStringLiteral("PRAGMA user_version = 0")));
    }
    Store store{StoreLocation::fromString(path)};
    QVERIFY(store.open().ok());
    const auto none = readProgress(store, STUDENT);
    QVERIFY(none);
    QVERIFY(none->empty());
    // A read on the older file must find no answers without creating the table.
    QVERIFY(!store.connection().tables().contains(db::PROGRESS));  // reading wrote nothing

    // The first write adds the table and raises the schema version to the current one.
    QVERIFY(changeProgress(store, STUDENT, {{1, true}}).ok());
    QCOMPARE(store.schemaVersion(), detail::schemaVersion());
    QCOMPARE(*readProgress(store, STUDENT), (StoredAnswers{{1, true}}));
}

void TestProgress::changesApplyAllOrNone()
{
    Fixture f;
    QVERIFY(changeProgress(f.store, STUDENT, {{1, true}, {2, false}, {3, true}}).ok());
    // std::nullopt removes question 3's answer, while question 2 changes from false to true.
    QVERIFY(changeProgress(f.store, STUDENT, {{2, true}, {3, std::nullopt}}).ok());
    QCOMPARE(f.stored(), (StoredAnswers{{1, true}, {2, true}}));

    RawSql sql(f.path());
    // This trigger refuses only an insert for question 5, so the first two changes in the batch
    // would succeed on their own.
    QVERIFY(sql.exec(QStringLiteral("CREATE TRIGGER refuse_five BEFORE INSERT ON \"未完成答案\" "
                                    "WHEN NEW.\"题号\" = 5 BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const StoreError e = changeProgress(f.store, STUDENT, {{1, false}, {4, true}, {5, true}});
    QCOMPARE(e.kind, Kind::Failed);
    QCOMPARE(e.op, Op::SaveProgress);
    QVERIFY(e.detail.contains(QStringLiteral("disk full")));
    // Because question 5 failed, question 1 keeps its old value true and question 4 is absent: the
    // batch was rolled back as a whole.
    QCOMPARE(f.stored(), (StoredAnswers{{1, true}, {2, true}}));
    // An answer is 是 or 否 and nothing else, in the table itself.
    QVERIFY(!sql.exec(QStringLiteral("INSERT INTO \"未完成答案\" (name, \"题号\", \"答案\") VALUES ('x', 1, '也许')")));
}

void TestProgress::savedResultTakesOnlyItsUsersAnswers()
{
    Fixture f;
    QVERIFY(replaceProgress(f.store, STUDENT, {{1, true}, {2, false}}).ok());
    QVERIFY(replaceProgress(f.store, OTHER, {{1, false}}).ok());
    QVERIFY(f.store.saveResult({STUDENT, {1, 2, 3, 4, 5, 6}, QStringLiteral("AES"), {}, {}}).ok());
    QVERIFY(f.stored(STUDENT).empty());
    // Saving STUDENT's result clears only STUDENT's answers; OTHER's single answer remains.
    QCOMPARE(f.stored(OTHER), (StoredAnswers{{1, false}}));

    // A result that cannot be saved keeps the answers, so the test can go on.
    QCOMPARE(f.store.saveResult({QStringLiteral("nobody"), {}, QStringLiteral("RIA"), {}, {}}).kind, Kind::NotFound);
    QCOMPARE(f.stored(OTHER), (StoredAnswers{{1, false}}));
}

void TestProgress::keeperFollowsTheAnswersOnRecord_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("forward") << "YNNY";
    QTest::newRow("step back and change") << "YNY<N<<YY";
    QTest::newRow("back to question 1 and on") << "YY<<<NN";
    QTest::newRow("to question 59 and back") << QString(59, u'Y') + QStringLiteral("<<N");
}

void TestProgress::keeperFollowsTheAnswersOnRecord()
{
    QFETCH(QString, steps);
    Fixture f;
    // OTHER's answer is stored first so that the end of the test can show the keeper never touched
    // it.
    QVERIFY(replaceProgress(f.store, OTHER, {{1, true}}).ok());
    AnswerKeeper keeper(f.store);
    Session s;
    s.start(STUDENT, bank());
    for (const QChar step : steps) {
        play(s, step);
        QVERIFY(keeper.save(s).ok());
        // After every single step, the whole stored set must equal the session's answers on
        // record, including answers changed or withdrawn by stepping back.
        QCOMPARE(f.stored(), onRecord(s));
    }
    QCOMPARE(f.stored(OTHER), (StoredAnswers{{1, true}}));
}

void TestProgress::loadGivesTheRunFromQuestionOne_data()
{
    QTest::addColumn<QList<int>>("storedYes");  // questions stored as 是
    QTest::addColumn<int>("answered");
    QTest::newRow("none") << QList<int>{} << 0;
    // Only the unbroken run from question 1 is loaded: {1, 2, 3, 5} gives 3 answers, and 5 is left
    // out.
    QTest::newRow("a gap after 3") << QList<int>{1, 2, 3, 5} << 3;
    QTest::newRow("no question 1") << QList<int>{2, 3} << 0;
    QList<int> all;
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        all << n;
    // Even with every question stored, QUESTION_COUNT - 1 answers are loaded, so the session
    // resumes at the last question rather than past it.
    QTest::newRow("all sixty") << all << QUESTION_COUNT - 1;
}

void TestProgress::loadGivesTheRunFromQuestionOne()
{
    QFETCH(QList<int>, storedYes);
    QFETCH(int, answered);
    Fixture f;
    StoredAnswers given;
    for (int n : storedYes)
        given[n] = true;
    QVERIFY(replaceProgress(f.store, STUDENT, given).ok());

    AnswerKeeper keeper(f.store);
    const auto loaded = keeper.load(STUDENT);
    QVERIFY(loaded);
    QCOMPARE(int(loaded->size()), answered);
    Session s;
    s.start(STUDENT, bank());
    s.restore(*loaded);
    // The session resumes at the first question after the loaded run, e.g. question 4 for the row
    // with a gap.
    QCOMPARE(s.questionNo(), answered + 1);
    // What was not taken up is not kept.
    QVERIFY(keeper.save(s).ok());
    // Saving right after restoring drops the answers that were not loaded, such as question 5 in
    // the gap row.
    QCOMPARE(f.stored(), onRecord(s));
}

void TestProgress::failedSaveIsMadeGoodByTheNext()
{
    Fixture f;
    AnswerKeeper keeper(f.store);
    Session s;
    s.start(STUDENT, bank());
    // Three 是 answers stored, {1, 2, 3} all true, before writes are refused.
    for (const QChar step : QStringLiteral("YYY")) {
        play(s, step);
        QVERIFY(keeper.save(s).ok());
    }
    RawSql sql(f.path());
    f.refuseWrites(sql);
    // Step back to question 3, answer it 否, then answer question 4 是; each save must fail and
    // report SaveProgress.
    for (const QChar step : QStringLiteral("<NY")) {
        play(s, step);
        const StoreError e = keeper.save(s);
        QCOMPARE(e.op, Op::SaveProgress);
        QVERIFY(e.failed());
    }
    // The failed saves left the store exactly as it was after the first three answers.
    QCOMPARE(f.stored(), (StoredAnswers{{1, true}, {2, true}, {3, true}}));
    f.allowWrites(sql);
    play(s, u'Y');
    QVERIFY(keeper.save(s).ok());
    // One successful save brings the store level with the session, including question 3's change
    // and question 4, whose own saves had failed.
    QCOMPARE(f.stored(), (StoredAnswers{{1, true}, {2, true}, {3, false}, {4, true}, {5, true}}));
}

namespace {

int pragma(const QSqlDatabase& db, const QString& name)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA ") + name) && q.next() ? q.value(0).toInt() : -1;
}

// Bytes 18 and 19 of the header: 1 for the rollback journal, 2 for the log.
int headerJournal(const QString& path)
{
    const QByteArray header = fileBytes(path).left(20);
    // Returns -1 when the file is shorter than 20 bytes or the two bytes differ.
    return header.size() == 20 && header.at(18) == header.at(19) ? header.at(18) : -1;
}

}  // namespace

void TestProgress::logAtTheFirstWriteFullSyncForResults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    // The test is skipped where the folder's file system is given the rollback journal, since the
    // log would never be used there.
    if (fs::journalFor(dir.path()).journal != fs::Journal::WriteAhead)
        QSKIP("the temporary folder keeps the rollback journal");
    Store store(StoreLocation::fromString(path));
    QVERIFY(store.open().ok());
    QVERIFY(store.questions());
    // Opening and reading leave the file as it was made.
    QCOMPARE(headerJournal(path), 1);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));

    QVERIFY(store.addUser(STUDENT, QStringLiteral("h")));
    // The first write switches the file to the write-ahead log, and the header changes from 1 to
    // 2.
    QCOMPARE(headerJournal(path), 2);
    QCOMPARE(pragma(store.connection(), QStringLiteral("synchronous")), 2);  // FULL
    QVERIFY(changeProgress(store, STUDENT, {{1, true}}).ok());
    QCOMPARE(pragma(store.connection(), QStringLiteral("synchronous")), 1);  // NORMAL
    // The progress write went to a non-empty -wal file beside the store rather than into the main
    // file.
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
    QVERIFY(store.saveResult({STUDENT, {1, 2, 3, 4, 5, 6}, QStringLiteral("AES"), {}, {}}).ok());
    // Saving a result switches synchronous back to FULL, the same as for registration.
    QCOMPARE(pragma(store.connection(), QStringLiteral("synchronous")), 2);
}

void TestProgress::deletedFileIsNotMadeAgain()
{
    Fixture f;
    AnswerKeeper keeper(f.store);
    Session s;
    s.start(STUDENT, bank());
    play(s, u'Y');
    QVERIFY(keeper.save(s).ok());
    // Every file in the folder is removed, the -wal and -shm files included, so nothing of the
    // store is left on disk.
    for (const QString& name : QDir(f.dir.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(f.dir.filePath(name)));

    // Every later answer and the result are refused, and say why; no empty
    // file takes the old one's place, where the student would not be found.
    for (const QChar step : QStringLiteral("NY")) {
        play(s, step);
        // Each save after the deletion must fail with reason Vanished rather than creating a new,
        // empty store.
        QCOMPARE(keeper.save(s).reason, StoreError::Reason::Vanished);
    }
    // Saving the result opens the store first, as every retry does.
    QCOMPARE(f.store.open().reason, StoreError::Reason::Vanished);
    // A second open is tried because a first failing open that had left an empty file behind would
    // change this result.
    QCOMPARE(f.store.open().reason, StoreError::Reason::Vanished);
    // After all those attempts the store file still does not exist.
    QVERIFY(!QFileInfo::exists(f.path()));
}

QTEST_GUILESS_MAIN(TestProgress)
#include "test_progress.moc"
