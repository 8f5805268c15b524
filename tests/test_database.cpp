/*
 * Tests the assessment database class against real files in temporary folders. The areas covered
 * are first-open creation and seeding, the record-set cursor, user lookup and registration, result
 * saving, occupation lookup, and refusal of files or locations that are not its own. Helpers in
 * the anonymous namespace build the expected data without the program's own reader: they parse the
 * seed TSV resources directly, enumerate all 120 three-letter codes, and write refusable files
 * through RawSql. Each test makes its own QTemporaryDir, so tests share only the seed resources. A
 * second RawSql or AssessmentDatabase on the same path shows what another reader or writer of that
 * file sees. Refusal tests snapshot file bytes and folder listings before opening and compare them
 * afterwards to prove nothing was written.
 */
#include "assessmentdatabase.h"
#include "scoringkey.h"
#include "sqlfixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace veldantis;

namespace {

// File name used for every database a test creates, and the name the foreign-file and layout
// helpers write under.
const QString FILE_NAME = QStringLiteral("holland.mdb");

// One row of questions.tsv, with its columns taken in order as number, type letter, keyed answer
// and question text.
struct QuestionSeed {
    int number = 0;
    QString type;
    QString keyed;
    QString text;
};

// The seed files read independently of the program's own reader.
QList<QStringList> seedRows(const QString& resource)
{
    // A resource that cannot be opened yields no rows, so count comparisons against it fail
    // instead of reading garbage.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Dropping the CR of a CRLF ending keeps a stray '\r' out of the last field, which would
        // otherwise make every text comparison fail on Windows-edited seeds.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.startsWith(u'#'))
            rows << line.split(u'\t');
    }
    return rows;
}

QList<QuestionSeed> seedQuestions()
{
    QList<QuestionSeed> questions;
    // QStringList::value gives an empty string for a missing column and toInt gives 0 for a
    // non-number, so a short row yields default fields rather than an out-of-range access.
    for (const QStringList& row : seedRows(QStringLiteral(":/seed/questions.tsv")))
        questions << QuestionSeed{row.value(0).toInt(), row.value(1), row.value(2), row.value(3)};
    return questions;
}

QList<QPair<QString, QString>> seedOccupations()
{
    QList<QPair<QString, QString>> rows;
    for (const QStringList& row : seedRows(QStringLiteral(":/seed/occupations.tsv")))
        rows << qMakePair(row.value(0), row.value(1));
    return rows;
}

// Every ordered choice of three different letters, C-R-I-E-S-A order.
QStringList allCodes()
{
    // With a=C and b=R, the inner loop skips C and R and yields CRI, CRE, CRS, CRA; 6×5×4 gives
    // 120 codes in all.
    const QString letters = QStringLiteral("CRIESA");
    QStringList codes;
    for (QChar a : letters)
        for (QChar b : letters)
            for (QChar c : letters)
                if (a != b && b != c && a != c)
                    codes << QString(a) + b + c;
    return codes;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // An unreadable file reads as an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList folderEntries(const QString& dir)
{
    // Hidden and system entries are included so leftover journal or temporary files show up, and
    // name order makes two listings comparable with QCOMPARE.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

QString refusalPrefix(const QString& path)
{
    // Every refusal message must start with this fixed text, the absolute path in native
    // separators, and a full-width colon; tests match it with startsWith.
    return QStringLiteral("无法使用数据库文件 ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())
           + QStringLiteral("：");
}

bool gbkRoundTrips(const QString& text)
{
    // The text counts as GBK-representable only if neither direction reports an error and decoding
    // gives back exactly the input.
    QStringEncoder encode("GBK");
    QStringDecoder decode("GBK");
    const QByteArray bytes = encode(text);
    const QString back = decode(bytes);
    return !encode.hasError() && !decode.hasError() && back == text;
}

// Our tables as another program could have made them, with one table or
// column left out, and `questions` rows in 题目.
bool makeOurLayout(const QString& path, const QString& leaveOutTable, const QString& leaveOutColumn,
                   int questions)
{
    // Each table gets an "id INTEGER PRIMARY KEY" plus its listed columns without declared types;
    // passing a name that matches no table or column keeps everything.
    RawSql raw(path);
    const QList<QPair<QString, QStringList>> tables = {
        {QStringLiteral("用户"),
         {"name", "password", "C", "R", "I", "E", "S", "A", "Result"}},
        {QStringLiteral("题目"), {QStringLiteral("题目")}},
        {QStringLiteral("结果"), {QStringLiteral("代码"), QStringLiteral("职业")}},
    };
    for (const auto& [table, columns] : tables) {
        if (table == leaveOutTable)
            continue;
        QStringList defs{QStringLiteral("\"id\" INTEGER PRIMARY KEY")};
        for (const QString& c : columns)
            if (c != leaveOutColumn)
                defs << u'"' + c + u'"';
        // Table and column names are wrapped in SQL double-quote identifier quoting so the Chinese
        // names need no escaping.
        if (!raw.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(u','))))
            return false;
    }
    // Question rows are inserted with bound values; a count of 59 makes a file one short of the
    // required 60.
    for (int i = 1; i <= questions; ++i)
        if (!raw.exec(QStringLiteral("INSERT INTO \"题目\" (\"题目\") VALUES (?)"), {QStringLiteral("问题%1").arg(i)}))
            return false;
    return true;
}

// A file of each kind the program must refuse, at `path`.
bool makeForeignFile(const QString& kind, const QString& path)
{
    if (kind == u"random bytes") {
        // A fixed seed makes the random file identical on every run, so a failure can be
        // reproduced.
        QByteArray bytes(8192, Qt::Uninitialized);
        QRandomGenerator generator(20240601);
        for (char& b : bytes)
            b = char(generator.bounded(256));
        return writeBytes(path, bytes);
    }
    if (kind == u"empty file")
        return writeBytes(path, QByteArray());
    if (kind == u"truncated database") {
        // A complete database is made in another temporary folder and closed by leaving scope
        // before its bytes are read, so the copy reflects a finished file.
        QTemporaryDir other;
        const QString full = other.filePath(FILE_NAME);
        {
            AssessmentDatabase db(full);
            if (!db.openAssessmentDatabase())
                return false;
        }
        const QByteArray bytes = fileBytes(full);
        // Half the size, rounded down to whole KiB: a 45000-byte file gives 22500, then 22 × 1024
        // = 22528 bytes kept.
        const qsizetype half = bytes.size() / 2 / 1024 * 1024;
        // A file under 2 KiB rounds to zero, and that case reports failure instead of writing an
        // empty file that would test a different refusal.
        return half > 0 && writeBytes(path, bytes.left(half));
    }
    if (kind == u"older program's tables") {
        // A valid SQLite file whose tables and row belong to some other program.
        RawSql raw(path);
        return raw.exec(QStringLiteral("CREATE TABLE users (username TEXT, pwd TEXT)"))
               && raw.exec(QStringLiteral("CREATE TABLE questions (q TEXT)"))
               && raw.exec(QStringLiteral("INSERT INTO users VALUES ('admin', 'secret')"));
    }
    // Layout missing the results table, but with a full set of 60 questions so only the table is
    // at fault.
    if (kind == u"missing table")
        return makeOurLayout(path, QStringLiteral("结果"), QString(), 60);
    // Layout whose users table lacks the password column.
    if (kind == u"missing column")
        return makeOurLayout(path, QString(), QStringLiteral("password"), 60);
    // Complete layout with one question too few.
    if (kind == u"59 questions")
        return makeOurLayout(path, QString(), QString(), 59);
    // An unknown kind returns false so the calling QVERIFY fails instead of testing nothing.
    return false;
}

}  // namespace

// QTest runs the private slots in declaration order; each _data slot feeds rows to the slot of the
// same name without the suffix.
class TestDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createdAndSeededOnFirstOpen();
    void recordSetWalksTheTable();
    void writtenRowsPersist();
    void repeatedOpenKeepsConnectionAndPosition();
    void foreignFileIsRefusedAndUntouched_data();
    void foreignFileIsRefusedAndUntouched();
    void unusableLocationIsRefused_data();
    void unusableLocationIsRefused();
    void readOnlyFolderIsRefused();
    void interruptedWriteIsUndone();
    void seedIsComplete();
    void findUserIsExactAndFirstRowWins();
    void addUserIfAbsentRefusesDuplicates();
    void saveResultWritesOnlyTheFirstRow();
    void occupationsMatchExactlyInStoredOrder();
    void failuresAreReported();
};

void TestDatabase::createdAndSeededOnFirstOpen()
{
    QTemporaryDir top;
    // A folder name that means something in a URI or to a shell.
    const QString folder = top.filePath(QStringLiteral("测评 #1?%20&mode=ro"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(FILE_NAME);
    AssessmentDatabase db(path);
    QVERIFY2(db.openAssessmentDatabase(), qPrintable(db.lastError()));
    QVERIFY(db.lastError().isEmpty());
    QCOMPARE(folderEntries(folder), QStringList{FILE_NAME});  // no temporary file left
    // The top folder must hold only the folder made above, so nothing was created at a truncated
    // or reinterpreted path.
    QCOMPARE(folderEntries(top.path()).size(), 1);

    const QList<QuestionSeed> questions = seedQuestions();
    // Rows are walked in stored order and compared with the seed in file order, so seeding must
    // insert questions in that order.
    QVERIFY(db.openTable(db::QUESTIONS));
    QCOMPARE(db.recordCount(), questions.size());
    for (const QuestionSeed& q : questions) {
        QCOMPARE(db.readTextField(db::QUESTION_TEXT), q.text);
        db.moveNext();
    }

    const auto occupations = seedOccupations();
    QVERIFY(db.openTable(db::OCCUPATIONS));
    QCOMPARE(db.recordCount(), occupations.size());
    // The row count must equal the seed, and the set of codes must equal all 120 codes exactly.
    QSet<QString> codes;
    for (const auto& [code, jobs] : occupations) {
        QCOMPARE(db.readTextField(db::CODE), code);
        QCOMPARE(db.readTextField(db::JOBS), jobs);
        codes << code;
        db.moveNext();
    }
    const QStringList all = allCodes();
    QCOMPARE(codes, QSet<QString>(all.begin(), all.end()));

    QVERIFY(db.openTable(db::USERS));
    // A new database holds no users.
    QCOMPARE(db.recordCount(), 0);
}

void TestDatabase::recordSetWalksTheTable()
{
    QTemporaryDir dir;
    AssessmentDatabase db(dir.filePath(FILE_NAME));
    QVERIFY(db.openAssessmentDatabase());
    QVERIFY(db.openTable(db::QUESTIONS));
    const int n = db.recordCount();
    const QString last = seedQuestions().constLast().text;

    db.movePrevious();  // never before the first row
    QCOMPARE(db.currentRow(), 0);
    QCOMPARE(db.readTextField(db::QUESTION_TEXT), seedQuestions().constFirst().text);
    // n−1 steps from row 0 reach the last row.
    for (int i = 1; i < n; ++i)
        db.moveNext();
    QCOMPARE(db.readTextField(db::QUESTION_TEXT), last);
    QVERIFY(!db.atEnd());
    db.moveNext();  // one step past the last row
    QVERIFY(db.atEnd());
    // Past the end the position equals recordCount, and a further moveNext stays there.
    QCOMPARE(db.currentRow(), n);
    // Reading past the end gives an empty string, not the last row's value.
    QCOMPARE(db.readTextField(db::QUESTION_TEXT), QString());
    db.moveNext();
    QCOMPARE(db.currentRow(), n);
    db.movePrevious();
    QCOMPARE(db.readTextField(db::QUESTION_TEXT), last);
    db.moveFirst();
    QCOMPARE(db.currentRow(), 0);
    // An unknown field name reads as empty.
    QCOMPARE(db.readTextField(QStringLiteral("no such field")), QString());

    // Only our tables can be opened; a refused name leaves the record set alone.
    db.moveNext();
    // The second name carries a double quote that would close the identifier quotes and start
    // another statement. The cursor was moved to row 1 just before, so still being at row 1 proves
    // the refused call kept the position.
    for (const QString& table : {QStringLiteral("sqlite_master"), QStringLiteral("题目\" ; DROP TABLE \"用户")}) {
        QVERIFY(!db.openTable(table));
        QVERIFY(!db.lastError().isEmpty());
        QCOMPARE(db.currentTable(), db::QUESTIONS);
        QCOMPARE(db.currentRow(), 1);
    }
}

void TestDatabase::writtenRowsPersist()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    {
        AssessmentDatabase db(path);
        QVERIFY(db.openAssessmentDatabase());
        QVERIFY(db.openTable(db::USERS));
        // addRow starts an unsaved row and updateRow stores it; writes before updateRow exist only
        // in the record set.
        db.addRow();
        db.writeTextField(db::NAME, QStringLiteral("甲"));
        db.writeTextField(db::PASSWORD, QStringLiteral("hash-1"));
        db.writeTextField(QStringLiteral("C"), QStringLiteral("3"));
        db.writeTextField(QStringLiteral("R"), QStringLiteral("-1"));
        db.writeTextField(QStringLiteral("I"), QStringLiteral("0"));
        QVERIFY2(db.updateRow(), qPrintable(db.lastError()));
        db.addRow();
        db.writeTextField(db::NAME, QStringLiteral("乙"));
        QVERIFY(db.updateRow());
        db.addRow();  // never stored: it leaves the record set when the row changes
        db.writeTextField(db::NAME, QStringLiteral("丙"));
        // Moving off the pending third row drops it, so only the two stored rows remain.
        db.moveFirst();
        QCOMPARE(db.recordCount(), 2);
        // Editing an existing row and calling updateRow overwrites that row instead of adding one.
        db.writeTextField(QStringLiteral("C"), QStringLiteral("7"));
        db.writeTextField(db::RESULT, QStringLiteral("RIS"));
        QVERIFY(db.updateRow());
        QCOMPARE(db.readTextField(QStringLiteral("C")), QStringLiteral("7"));
    }
    // The first object was destroyed by leaving scope, so this reads what actually reached the
    // file.
    AssessmentDatabase reopened(path);
    QVERIFY(reopened.openAssessmentDatabase());
    QVERIFY(reopened.openTable(db::USERS));
    QCOMPARE(reopened.recordCount(), 2);
    QCOMPARE(reopened.readTextField(db::NAME), QStringLiteral("甲"));
    QCOMPARE(reopened.readTextField(db::PASSWORD), QStringLiteral("hash-1"));
    QCOMPARE(reopened.readTextField(QStringLiteral("C")), QStringLiteral("7"));
    QCOMPARE(reopened.readTextField(QStringLiteral("R")), QStringLiteral("-1"));
    QCOMPARE(reopened.readTextField(QStringLiteral("I")), QStringLiteral("0"));
    // A column never written reads as empty.
    QCOMPARE(reopened.readTextField(QStringLiteral("E")), QString());
    QCOMPARE(reopened.readTextField(db::RESULT), QStringLiteral("RIS"));
    reopened.moveNext();
    QCOMPARE(reopened.readTextField(db::NAME), QStringLiteral("乙"));

    // Decimal texts land as numbers for whoever queries the file.
    RawSql raw(path);
    // Row 1 holds "7" and "-1" after the edits, and both must be stored with integer type.
    QCOMPARE(raw.value(QStringLiteral("SELECT typeof(\"C\") || typeof(\"R\") FROM \"用户\" WHERE \"id\" = 1")),
             QVariant(QStringLiteral("integerinteger")));
}

void TestDatabase::repeatedOpenKeepsConnectionAndPosition()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    // A baseline is taken because connections from other code may already exist; only the
    // difference is checked.
    const qsizetype before = QSqlDatabase::connectionNames().size();
    {
        AssessmentDatabase window1(path);
        AssessmentDatabase window2(path);
        QVERIFY(window1.openAssessmentDatabase());
        QVERIFY(window2.openAssessmentDatabase());
        // Each object on the same path holds its own named connection.
        QCOMPARE(QSqlDatabase::connectionNames().size(), before + 2);

        QVERIFY(window1.openTable(db::QUESTIONS));
        for (int i = 0; i < 3; ++i)
            window1.moveNext();
        // Opening again while open must reuse the connection and keep the current table and row.
        QVERIFY(window1.openAssessmentDatabase());
        QVERIFY(window1.openAssessmentDatabase());
        QCOMPARE(QSqlDatabase::connectionNames().size(), before + 2);
        QCOMPARE(window1.currentTable(), db::QUESTIONS);
        QCOMPARE(window1.currentRow(), 3);
        // Three moveNext calls from row 0 land on row 3, the fourth seed question.
        QCOMPARE(window1.readTextField(db::QUESTION_TEXT), seedQuestions().at(3).text);
        // Not finding a user is not an error, so lastError stays empty.
        QVERIFY(window1.findUser(QStringLiteral("nobody")) == std::nullopt);
        QVERIFY(window1.lastError().isEmpty());
    }
    QCOMPARE(QSqlDatabase::connectionNames().size(), before);  // each window removes its own
}

void TestDatabase::foreignFileIsRefusedAndUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // The reason column is a substring of the message, matched with contains after the prefix
    // check.
    QTest::newRow("random bytes") << "random bytes" << "文件已损坏或不是本程序的数据库";
    QTest::newRow("empty file") << "empty file" << "文件是空的";
    QTest::newRow("truncated database") << "truncated database" << "文件已损坏";
    QTest::newRow("older program's tables") << "older program's tables" << "文件不是本程序的数据库";
    QTest::newRow("missing table") << "missing table" << "缺少数据表“结果”";
    QTest::newRow("missing column") << "missing column" << "数据表“用户”缺少字段“password”";
    QTest::newRow("59 questions") << "59 questions" << "题目少于60道";
}

void TestDatabase::foreignFileIsRefusedAndUntouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    QVERIFY(makeForeignFile(kind, path));
    // Bytes and folder listing are captured before the open so the checks below prove the refusal
    // wrote nothing, not even a journal.
    const QByteArray before = fileBytes(path);
    const QStringList entries = folderEntries(dir.path());

    AssessmentDatabase db(path);
    QVERIFY(!db.openAssessmentDatabase());
    // A refused file leaves the object closed.
    QVERIFY(!db.isOpen());
    QVERIFY2(db.lastError().startsWith(refusalPrefix(path)), qPrintable(db.lastError()));
    QVERIFY2(db.lastError().contains(reason), qPrintable(db.lastError()));
    QVERIFY(!db.openAssessmentDatabase());  // asking again changes nothing either
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(folderEntries(dir.path()), entries);
}

void TestDatabase::unusableLocationIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("parent is a file") << "parent is a file" << "上级路径不是文件夹";
    QTest::newRow("path is a folder") << "path is a folder" << "该路径是一个文件夹";
    // The link's name blocks the rename at the very end of the creation.
    QTest::newRow("dangling link") << "dangling link" << "无法在该文件夹中创建文件";
}

void TestDatabase::unusableLocationIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(FILE_NAME);
    // The parent "folder" is a regular file, so the path runs through a file.
    if (kind == u"parent is a file") {
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("notes.txt")), "text"));
        path = dir.filePath(QStringLiteral("notes.txt/") + FILE_NAME);
    } else if (kind == u"path is a folder") {
        // The database path itself is an existing folder.
        QVERIFY(QDir(dir.path()).mkdir(FILE_NAME));
    } else {
        // A symbolic link at the database path points at a file that does not exist.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.mdb")), path));
    }
    // The listing is taken after setup, so only files created by the open would differ.
    const QStringList entries = folderEntries(dir.path());

    AssessmentDatabase db(path);
    QVERIFY(!db.openAssessmentDatabase());
    QVERIFY2(db.lastError().startsWith(refusalPrefix(path)), qPrintable(db.lastError()));
    QVERIFY2(db.lastError().contains(reason), qPrintable(db.lastError()));
    QCOMPARE(folderEntries(dir.path()), entries);  // no half-made or temporary file
    // The file standing in as parent must keep its contents.
    if (kind == u"parent is a file")
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("notes.txt"))), QByteArray("text"));
}

void TestDatabase::readOnlyFolderIsRefused()
{
    // A root process ignores the permission bits, so the refusal cannot happen.
    if (geteuid() == 0)
        QSKIP("root may write into a read-only folder");
    QTemporaryDir dir;
    // Owner may list and enter the folder but not create files in it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString path = dir.filePath(FILE_NAME);
    AssessmentDatabase db(path);
    const bool opened = db.openAssessmentDatabase();
    // The listing is read while the folder is still read-only, then write permission is restored
    // before any check so QTemporaryDir can delete the folder even when a check returns early.
    const QStringList entries = folderEntries(dir.path());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!opened);
    QVERIFY2(db.lastError().startsWith(refusalPrefix(path)), qPrintable(db.lastError()));
    QVERIFY(db.lastError().contains(QStringLiteral("无法在该文件夹中创建文件")));
    // Nothing, not even a temporary file, was created.
    QVERIFY(entries.isEmpty());
}

// A program killed in the middle of a write leaves the file and its hot
// journal as they are at that moment; copying both while a write is under way
// gives exactly that. The next start must undo the unfinished write and then
// accept the file as ours.
void TestDatabase::interruptedWriteIsUndone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    QTemporaryDir crashed;
    const QString crashedPath = crashed.filePath(FILE_NAME);
    {
        // Creates and seeds the file, then closes it by leaving scope.
        AssessmentDatabase db(path);
        QVERIFY(db.openAssessmentDatabase());
    }
    {
        RawSql writer(path);
        QVERIFY(writer.exec(QStringLiteral("BEGIN")));
        // 2000 rows with 300-character results make the data span many pages, so the later update
        // touches far more pages than a two-page cache holds.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(writer.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"Result\") VALUES (?, ?)"),
                                {QStringLiteral("用户%1").arg(i), QString(300, u'甲')}));
        QVERIFY(writer.exec(QStringLiteral("COMMIT")));
        QVERIFY(writer.exec(QStringLiteral("PRAGMA cache_size = 2")));  // makes the write spill into the file
        QVERIFY(writer.exec(QStringLiteral("BEGIN")));
        // Both the update and the delete stay inside the open transaction, so the rollback journal
        // holds the original pages.
        QVERIFY(writer.exec(QStringLiteral("UPDATE \"用户\" SET \"Result\" = ?"), {QString(300, u'乙')}));
        QVERIFY(writer.exec(QStringLiteral("DELETE FROM \"题目\"")));
        // A non-empty journal confirms rollback-journal mode and that original pages were saved
        // before being overwritten.
        QVERIFY(QFileInfo(path + QStringLiteral("-journal")).size() > 0);
        QVERIFY(QFile::copy(path, crashedPath));
        QVERIFY(QFile::copy(path + QStringLiteral("-journal"), crashedPath + QStringLiteral("-journal")));
        // Rolling back restores the original file, which the comparison below relies on.
        QVERIFY(writer.exec(QStringLiteral("ROLLBACK")));
    }
    QVERIFY(fileBytes(crashedPath) != fileBytes(path));  // the copy holds half a write

    AssessmentDatabase db(crashedPath);
    // Opening the copy must succeed: SQLite rolls back a hot journal found beside the file on
    // first access.
    QVERIFY2(db.openAssessmentDatabase(), qPrintable(db.lastError()));
    QVERIFY(db.openTable(db::QUESTIONS));
    QCOMPARE(db.recordCount(), seedQuestions().size());
    RawSql raw(crashedPath);
    // All 2000 rows must have their original results again after the rollback.
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM \"用户\" WHERE \"Result\" = ?"), {QString(300, u'甲')}),
             QVariant(2000));
}

void TestDatabase::seedIsComplete()
{
    const QList<QuestionSeed> questions = seedQuestions();
    QCOMPARE(questions.size(), QUESTION_COUNT);
    // Without a GBK codec every round-trip check below would fail.
    QVERIFY(QStringEncoder("GBK").isValid());
    const auto& key = scoringKey();
    QSet<QString> texts;
    for (int i = 0; i < questions.size(); ++i) {
        const QuestionSeed& q = questions.at(i);
        const QByteArray where = "question " + QByteArray::number(i + 1);
        QVERIFY2(q.number == i + 1, where.constData());
        // The type letter must map, through typeFromLetter, to the type the scoring key gives for
        // the same question.
        QVERIFY2(q.type.size() == 1 && typeFromLetter(q.type.at(0)) == key[i].type, where.constData());
        // The keyed column must hold the word for yes exactly when the scoring key's keyed answer
        // is Answer::Yes, and the other word otherwise.
        QVERIFY2(q.keyed == (key[i].keyed == Answer::Yes ? u"是" : u"否"), where.constData());
        QVERIFY2(!q.text.trimmed().isEmpty(), where.constData());
        QVERIFY2(gbkRoundTrips(q.text), where.constData());
        QVERIFY2(!texts.contains(q.text), where.constData());  // no item asked twice
        texts.insert(q.text);
    }

    const auto occupations = seedOccupations();
    QStringList codes;
    for (const auto& [code, jobs] : occupations) {
        codes << code;
        // Jobs are split on the enumeration comma; each code needs at least six, with no job
        // listed twice.
        const QStringList list = jobs.split(QStringLiteral("、"), Qt::SkipEmptyParts);
        QVERIFY2(list.size() >= 6, qPrintable(code));
        QVERIFY2(QSet<QString>(list.begin(), list.end()).size() == list.size(), qPrintable(code));
        QVERIFY2(gbkRoundTrips(jobs), qPrintable(code));
    }
    QStringList expected = allCodes();
    // Comparing sorted lists, not sets, also catches a code listed twice.
    codes.sort();
    expected.sort();
    QCOMPARE(codes, expected);  // each of the 120 codes exactly once
}

void TestDatabase::findUserIsExactAndFirstRowWins()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    AssessmentDatabase db(path);
    QVERIFY(db.openAssessmentDatabase());
    {
        RawSql raw(path);
        // The second "Alice" gets hash h5, the empty name h6, and the last name, full of quote
        // characters, h7.
        const QStringList names = {"Alice", "alice", " Bob", "王小明", "Alice", "", "Robert'); DROP TABLE \"用户\";--"};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\") VALUES (?, ?)"),
                             {names.at(i), QStringLiteral("h%1").arg(i + 1)}));
    }
    // "Alice" must return h1, so the first matching row wins and h5 is never found.
    const QList<QPair<QString, QString>> found = {
        {"Alice", "h1"}, {"alice", "h2"}, {" Bob", "h3"}, {"王小明", "h4"}, {"", "h6"},
        {"Robert'); DROP TABLE \"用户\";--", "h7"},
    };
    for (const auto& [name, hash] : found) {
        const auto user = db.findUser(name);
        QVERIFY2(user.has_value(), qPrintable(name));
        QCOMPARE(user->name, name);
        QCOMPARE(user->passwordHash, hash);
    }
    // Each of these differs only by case, trailing or ideographic space, or is a LIKE wildcard, so
    // a miss shows the match is exact equality.
    for (const QString& name : {QStringLiteral("ALICE"), QStringLiteral("Bob"), QStringLiteral("Alice "),
                                QStringLiteral("王小明\u3000"), QStringLiteral("%"), QStringLiteral("A_ice")}) {
        QVERIFY2(!db.findUser(name).has_value(), qPrintable(name));
        QVERIFY(db.lastError().isEmpty());  // not found is not a failure
    }
}

void TestDatabase::addUserIfAbsentRefusesDuplicates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    AssessmentDatabase program1(path);
    AssessmentDatabase program2(path);  // a second copy of the program on the same file
    QVERIFY(program1.openAssessmentDatabase());
    QVERIFY(program2.openAssessmentDatabase());
    using R = AssessmentDatabase::AddUserResult;
    // The first registration wins; the second program sees the row through its own connection and
    // gets Duplicate.
    QCOMPARE(program1.addUserIfAbsent(QStringLiteral("王小明"), QStringLiteral("hash-a")), R::Added);
    QCOMPARE(program2.addUserIfAbsent(QStringLiteral("王小明"), QStringLiteral("hash-b")), R::Duplicate);
    QCOMPARE(program1.addUserIfAbsent(QStringLiteral("王小明"), QStringLiteral("hash-c")), R::Duplicate);
    QCOMPARE(program2.addUserIfAbsent(QStringLiteral("Wang"), QStringLiteral("hash-d")), R::Added);
    // Names differing only in case count as different users.
    QCOMPARE(program2.addUserIfAbsent(QStringLiteral("wang"), QStringLiteral("hash-e")), R::Added);

    RawSql raw(path);
    const QList<QVariantList> rows = raw.rows(QStringLiteral(
        "SELECT \"name\", \"password\", \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\" FROM \"用户\" ORDER BY \"id\""));
    // Three rows: the first name, then the two case variants.
    QCOMPARE(rows.size(), 3);
    // The first hash is kept; later duplicates do not overwrite it.
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("王小明"));
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("hash-a"));
    // A new user has NULL scores and result.
    for (const QVariantList& row : rows)
        for (int i = 2; i < row.size(); ++i)
            QVERIFY(row.at(i).isNull());
}

void TestDatabase::saveResultWritesOnlyTheFirstRow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    AssessmentDatabase db(path);
    QVERIFY(db.openAssessmentDatabase());
    RawSql raw(path);
    // Rows get ids 1, 2, 3 as the second, first and first names, so the name written to appears
    // twice.
    for (const QString& name : {QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("甲")})
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\", \"Result\") VALUES (?, 'h', 'old')"),
                         {name}));
    const QString dump = QStringLiteral("SELECT * FROM \"用户\" ORDER BY \"id\"");
    const QList<QVariantList> before = raw.rows(dump);

    const QString allCodesText = allCodes().join(QStringLiteral("、"));
    // 120 codes of 3 characters plus 119 separators gives 479 characters.
    QCOMPARE(allCodesText.size(), 479);
    QVERIFY2(db.saveResult(QStringLiteral("甲"), {3, 9, 0, -1, 5, 10}, allCodesText), qPrintable(db.lastError()));
    const QList<QVariantList> after = raw.rows(dump);
    // Rows 1 and 3 are untouched, so only the first row with the name (id 2) is written.
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(2), before.at(2));
    // Scores land in C, R, I, E, S, A column order, and the -1 in E is stored as an integer.
    QCOMPARE(raw.rows(QStringLiteral("SELECT \"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"Result\", typeof(\"E\") "
                                     "FROM \"用户\" WHERE \"id\" = 2")),
             (QList<QVariantList>{{3, 9, 0, -1, 5, 10, allCodesText, QStringLiteral("integer")}}));

    // No row of that exact name: refused, and nothing changes.
    for (const QString& name : {QStringLiteral("丙"), QStringLiteral("甲 "), QString()}) {
        QVERIFY(!db.saveResult(name, {1, 1, 1, 1, 1, 1}, QStringLiteral("CRI")));
        // The message names the missing user, including the empty name.
        QVERIFY2(db.lastError().contains(QStringLiteral("找不到用户“%1”").arg(name)), qPrintable(db.lastError()));
    }
    QCOMPARE(raw.rows(dump), after);
}

void TestDatabase::occupationsMatchExactlyInStoredOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    AssessmentDatabase db(path);
    QVERIFY(db.openAssessmentDatabase());
    // The first element of the seeded list for RIS, read before the extra rows exist.
    const QString seeded = db.occupationsFor(QStringLiteral("RIS")).value().value(0);
    QVERIFY(!seeded.isEmpty());
    {
        RawSql raw(path);
        // The extra rows differ from RIS by case or surrounding spaces, except two exact copies.
        for (const auto& [code, jobs] : QList<QPair<QString, QString>>{
                 {"ris", "小写"}, {"RIS ", "带空格"}, {"RIS", "第二行"}, {" RIS", "前空格"}, {"RIS", "第二行"}})
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES (?, ?)"), {code, jobs}));
    }
    // Exact matches come back in stored order, the seeded row first, and the duplicate row is kept
    // twice.
    QCOMPARE(db.occupationsFor(QStringLiteral("RIS")),
             std::optional<QStringList>(QStringList{seeded, QStringLiteral("第二行"), QStringLiteral("第二行")}));
    QCOMPARE(db.occupationsFor(QStringLiteral("ris")), std::optional<QStringList>(QStringList{QStringLiteral("小写")}));
    // An unknown code gives an empty list, not an empty optional; the empty optional signals a
    // failure.
    QCOMPARE(db.occupationsFor(QStringLiteral("XYZ")), std::optional<QStringList>(QStringList()));
    QVERIFY(db.lastError().isEmpty());
}

void TestDatabase::failuresAreReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    AssessmentDatabase db(path);
    // Before opening, calls fail with the not-open reason and no file is created at the path.
    QVERIFY(!db.findUser(QStringLiteral("甲")).has_value());
    QVERIFY2(db.lastError().contains(QStringLiteral("数据库尚未打开")), qPrintable(db.lastError()));
    QVERIFY(!QFileInfo::exists(path));

    QVERIFY(db.openAssessmentDatabase());
    QVERIFY(db.openTable(db::QUESTIONS));
    {
        // Another connection drops the tables; the program's own connection stays open.
        RawSql other(path);  // the tables vanish behind the program's back
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"用户\"")));
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"结果\"")));
    }
    QVERIFY(!db.findUser(QStringLiteral("甲")).has_value());
    QVERIFY(!db.lastError().isEmpty());
    QCOMPARE(db.addUserIfAbsent(QStringLiteral("甲"), QStringLiteral("secret-hash")),
             AssessmentDatabase::AddUserResult::Failed);
    QVERIFY(!db.lastError().isEmpty());
    // The password hash passed in must not appear in the error text.
    QVERIFY(!db.lastError().contains(QStringLiteral("secret-hash")));
    QVERIFY(!db.saveResult(QStringLiteral("甲"), {1, 2, 3, 4, 5, 6}, QStringLiteral("ASE")));
    QVERIFY(!db.lastError().isEmpty());
    QVERIFY(!db.occupationsFor(QStringLiteral("RIS")).has_value());
    QVERIFY(!db.lastError().isEmpty());
    QVERIFY(!db.openTable(db::USERS));
    QVERIFY(!db.lastError().isEmpty());
    // A failed openTable keeps the previously open table.
    QCOMPARE(db.currentTable(), db::QUESTIONS);

    // A record-set write that cannot land says so.
    db.addRow();
    db.writeTextField(db::QUESTION_TEXT, QStringLiteral("新题"));
    {
        RawSql other(path);
        // The table of the pending row is dropped before updateRow, so the write has nowhere to
        // land.
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"题目\"")));
    }
    QVERIFY(!db.updateRow());
    QVERIFY(!db.lastError().isEmpty());
}

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
