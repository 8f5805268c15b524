// Opening a store: creating and seeding a missing file, refusing one that is
// not ours untouched, undoing an interrupted write, the schema version.

#include "schema.h"
#include "seedfixture.h"
#include "sqlfixture.h"
#include "store.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace veldantis;
using namespace veldantis::test;
using Kind = StoreError::Kind;
using Reason = StoreError::Reason;

Q_DECLARE_METATYPE(veldantis::StoreError::Reason)

namespace {

const QString FILE_NAME = QStringLiteral("holland.mdb");

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList folderEntries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// A refusal of `path` for `reason`, before anything was opened.
bool isRefusal(const StoreError& e, const QString& path, Reason reason)
{
    return e.op == StoreError::Operation::Open && e.reason == reason
           && e.location == QFileInfo(path).absoluteFilePath();
}

// Our tables as another program could have made them, with one table or
// column left out, and `questions` rows in 题目.
bool makeOurLayout(const QString& path, const QString& leaveOutTable, const QString& leaveOutColumn,
                   int questions)
{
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
        if (!raw.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(u','))))
            return false;
    }
    for (int i = 1; i <= questions; ++i)
        if (!raw.exec(QStringLiteral("INSERT INTO \"题目\" (\"题目\") VALUES (?)"), {QStringLiteral("问题%1").arg(i)}))
            return false;
    return true;
}

// A file of each kind the program must refuse, at `path`.
bool makeForeignFile(const QString& kind, const QString& path)
{
    if (kind == u"random bytes") {
        QByteArray bytes(8192, Qt::Uninitialized);
        QRandomGenerator generator(20240601);
        for (char& b : bytes)
            b = char(generator.bounded(256));
        return writeBytes(path, bytes);
    }
    if (kind == u"empty file")
        return writeBytes(path, QByteArray());
    if (kind == u"truncated database") {
        QTemporaryDir other;
        const QString full = other.filePath(FILE_NAME);
        if (Store(StoreLocation::fromString(full)).open().failed())
            return false;
        const QByteArray bytes = fileBytes(full);
        const qsizetype half = bytes.size() / 2 / 1024 * 1024;
        return half > 0 && writeBytes(path, bytes.left(half));
    }
    if (kind == u"older program's tables") {
        RawSql raw(path);
        return raw.exec(QStringLiteral("CREATE TABLE users (username TEXT, pwd TEXT)"))
               && raw.exec(QStringLiteral("CREATE TABLE questions (q TEXT)"))
               && raw.exec(QStringLiteral("INSERT INTO users VALUES ('admin', 'secret')"));
    }
    if (kind == u"missing table")
        return makeOurLayout(path, QStringLiteral("结果"), QString(), 60);
    if (kind == u"missing column")
        return makeOurLayout(path, QString(), QStringLiteral("password"), 60);
    if (kind == u"59 questions")
        return makeOurLayout(path, QString(), QString(), 59);
    if (kind == u"version 2 without its record")
        return makeOurLayout(path, QString(), QString(), 60)
               && RawSql(path).exec(QStringLiteral("PRAGMA user_version = 2"));
    return false;
}

}  // namespace

class TestStoreOpen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createdAndSeededOnFirstOpen();
    void repeatedOpenKeepsTheConnection();
    void foreignFileIsRefusedAndUntouched_data();
    void foreignFileIsRefusedAndUntouched();
    void unusableLocationIsRefused_data();
    void unusableLocationIsRefused();
    void readOnlyFolderIsRefused();
    void interruptedWriteIsUndone();
    void previousBuildsFileOpensUntouchedUntilTheFirstWrite();
    void versionTwoFileGetsOnlyTheLaterStep();
    void newerSchemaIsRefused();
    void serverLocationChoosesTheServer();
};

void TestStoreOpen::createdAndSeededOnFirstOpen()
{
    QTemporaryDir top;
    // A folder name that means something in a URI or to a shell.
    const QString folder = top.filePath(QStringLiteral("测评 #1?%20&mode=ro"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    const StoreError opened = db.open();
    QVERIFY2(opened.ok(), qPrintable(opened.detail));
    QCOMPARE(folderEntries(folder), QStringList{FILE_NAME});  // no temporary file left
    QCOMPARE(folderEntries(top.path()).size(), 1);
    QCOMPARE(db.schemaVersion(), detail::schemaVersion());

    const QList<QuestionSeed> questions = seedQuestions();
    const auto texts = db.questions();
    QVERIFY(texts);
    QCOMPARE(texts->size(), questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i)
        QCOMPARE(texts->at(i), questions.at(i).text);

    RawSql raw(path);
    QList<QPair<QString, QString>> stored;
    for (const QVariantList& row : raw.rows(QStringLiteral("SELECT \"代码\", \"职业\" FROM \"结果\" ORDER BY id")))
        stored << qMakePair(row.at(0).toString(), row.at(1).toString());
    QCOMPARE(stored, seedOccupations());
    QSet<QString> codes;
    for (const auto& row : stored)
        codes << row.first;
    const QStringList all = allCodes();
    QCOMPARE(codes, QSet<QString>(all.begin(), all.end()));
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM \"用户\"")).toInt(), 0);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM \"测评记录\"")).toInt(), 0);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), detail::schemaVersion());
}

void TestStoreOpen::repeatedOpenKeepsTheConnection()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    const qsizetype before = QSqlDatabase::connectionNames().size();
    {
        Store window1(StoreLocation::fromString(path));
        Store window2(StoreLocation::fromString(path));
        QVERIFY(window1.open().ok());
        QVERIFY(window2.open().ok());
        QCOMPARE(QSqlDatabase::connectionNames().size(), before + 2);
        QVERIFY(window1.open().ok());
        QVERIFY(window1.open().ok());
        QCOMPARE(QSqlDatabase::connectionNames().size(), before + 2);
        const auto user = window1.findUser(QStringLiteral("nobody"));
        QVERIFY(user && !*user);
    }
    QCOMPARE(QSqlDatabase::connectionNames().size(), before);  // each store removes its own
}

void TestStoreOpen::foreignFileIsRefusedAndUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("subject");
    QTest::newRow("random bytes") << "random bytes" << Reason::NotDatabase << "";
    QTest::newRow("empty file") << "empty file" << Reason::EmptyFile << "";
    QTest::newRow("truncated database") << "truncated database" << Reason::Incomplete << "";
    QTest::newRow("older program's tables") << "older program's tables" << Reason::ForeignTables << "";
    QTest::newRow("missing table") << "missing table" << Reason::MissingTable << "结果";
    QTest::newRow("missing column") << "missing column" << Reason::MissingColumn << "用户";
    QTest::newRow("59 questions") << "59 questions" << Reason::TooFewQuestions << "";
    QTest::newRow("version 2 without its record")
        << "version 2 without its record" << Reason::MissingTable << "测评记录";
}

void TestStoreOpen::foreignFileIsRefusedAndUntouched()
{
    QFETCH(QString, kind);
    QFETCH(Reason, reason);
    QFETCH(QString, subject);
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    QVERIFY(makeForeignFile(kind, path));
    const QByteArray before = fileBytes(path);
    const QStringList entries = folderEntries(dir.path());

    Store db(StoreLocation::fromString(path));
    const StoreError e = db.open();
    QVERIFY(!db.isOpen());
    QVERIFY(isRefusal(e, path, reason));
    QCOMPARE(e.subject, subject);
    QVERIFY(e.kind == Kind::NotOurs || e.kind == Kind::Damaged);
    QVERIFY(db.open().failed());  // asking again changes nothing either
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(folderEntries(dir.path()), entries);
}

void TestStoreOpen::unusableLocationIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Reason>("reason");
    QTest::newRow("parent is a file") << "parent is a file" << Reason::ParentNotFolder;
    QTest::newRow("path is a folder") << "path is a folder" << Reason::IsFolder;
    QTest::newRow("dangling link") << "dangling link" << Reason::DanglingLink;
}

void TestStoreOpen::unusableLocationIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(Reason, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(FILE_NAME);
    if (kind == u"parent is a file") {
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("notes.txt")), "text"));
        path = dir.filePath(QStringLiteral("notes.txt/") + FILE_NAME);
    } else if (kind == u"path is a folder") {
        QVERIFY(QDir(dir.path()).mkdir(FILE_NAME));
    } else {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.mdb")), path));
    }
    const QStringList entries = folderEntries(dir.path());

    Store db(StoreLocation::fromString(path));
    const StoreError e = db.open();
    QVERIFY(isRefusal(e, path, reason));
    QCOMPARE(e.kind, Kind::Unavailable);
    QCOMPARE(folderEntries(dir.path()), entries);  // no half-made or temporary file
    if (kind == u"parent is a file")
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("notes.txt"))), QByteArray("text"));
}

void TestStoreOpen::readOnlyFolderIsRefused()
{
    if (geteuid() == 0)
        QSKIP("root may write into a read-only folder");
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString path = dir.filePath(FILE_NAME);
    Store db(StoreLocation::fromString(path));
    const StoreError e = db.open();
    const QStringList entries = folderEntries(dir.path());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(isRefusal(e, path, Reason::CannotCreate));
    QVERIFY(entries.isEmpty());
}

// A program killed in the middle of a write leaves the file and its hot
// journal as they are at that moment; copying both while a write is under way
// gives exactly that. The next start must undo the unfinished write and then
// accept the file as ours.
void TestStoreOpen::interruptedWriteIsUndone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    QTemporaryDir crashed;
    const QString crashedPath = crashed.filePath(FILE_NAME);
    QVERIFY(Store(StoreLocation::fromString(path)).open().ok());
    {
        RawSql writer(path);
        QVERIFY(writer.exec(QStringLiteral("BEGIN")));
        for (int i = 0; i < 2000; ++i)
            QVERIFY(writer.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"Result\") VALUES (?, ?)"),
                                {QStringLiteral("用户%1").arg(i), QString(300, u'甲')}));
        QVERIFY(writer.exec(QStringLiteral("COMMIT")));
        QVERIFY(writer.exec(QStringLiteral("PRAGMA cache_size = 2")));  // makes the write spill into the file
        QVERIFY(writer.exec(QStringLiteral("BEGIN")));
        QVERIFY(writer.exec(QStringLiteral("UPDATE \"用户\" SET \"Result\" = ?"), {QString(300, u'乙')}));
        QVERIFY(writer.exec(QStringLiteral("DELETE FROM \"题目\"")));
        QVERIFY(QFileInfo(path + QStringLiteral("-journal")).size() > 0);
        QVERIFY(QFile::copy(path, crashedPath));
        QVERIFY(QFile::copy(path + QStringLiteral("-journal"), crashedPath + QStringLiteral("-journal")));
        QVERIFY(writer.exec(QStringLiteral("ROLLBACK")));
    }
    QVERIFY(fileBytes(crashedPath) != fileBytes(path));  // the copy holds half a write

    Store db(StoreLocation::fromString(crashedPath));
    const StoreError e = db.open();
    QVERIFY2(e.ok(), qPrintable(e.detail));
    QCOMPARE(db.questions()->size(), seedQuestions().size());
    RawSql raw(crashedPath);
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM \"用户\" WHERE \"Result\" = ?"), {QString(300, u'甲')}),
             QVariant(2000));
}

// A file as the previous build left it: our tables, user_version 0, rows of
// its own, a latest result in a user's row. Opening and reading change no
// byte; the first write adds the record of completed tests, without making
// up a test from the result that was already there.
void TestStoreOpen::previousBuildsFileOpensUntouchedUntilTheFirstWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    QVERIFY(makeOurLayout(path, QString(), QString(), 60));
    {
        RawSql raw(path);
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\") VALUES ('甲', 'h')")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\", \"C\", \"R\", \"I\", "
                                        "\"E\", \"S\", \"A\", \"Result\") VALUES ('丁', 'h', 1, 9, 8, 2, 3, 4, 'RIA')")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES ('RIS', '护士')")));
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 0);
    }
    const QByteArray before = fileBytes(path);

    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    QCOMPARE(db.schemaVersion(), 1);
    QVERIFY(db.findUser(QStringLiteral("甲"))->has_value());
    QCOMPARE(*db.occupationsFor(QStringLiteral("RIS")), QStringList{QStringLiteral("护士")});
    QCOMPARE(db.questions()->size(), 60);
    QCOMPARE(fileBytes(path), before);

    const QString laterTables =
        QStringLiteral("SELECT name FROM sqlite_master WHERE name IN ('测评记录', '未完成答案') ORDER BY name");
    QCOMPARE(RawSql(path).rows(laterTables), QList<QVariantList>());

    QVERIFY(db.saveResult({QStringLiteral("甲"), {1, 2, 3, 4, 5, 6}, QStringLiteral("ASE"), {}, {}}).ok());
    QCOMPARE(*db.addUser(QStringLiteral("乙"), QStringLiteral("h2")), Store::AddUserOutcome::Added);
    RawSql raw(path);
    QCOMPARE(raw.value(QStringLiteral("SELECT \"Result\" FROM \"用户\" WHERE name = '甲'")).toString(),
             QStringLiteral("ASE"));
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), detail::schemaVersion());
    QCOMPARE(raw.value(QStringLiteral("SELECT \"Result\" FROM \"用户\" WHERE name = '丁'")).toString(),
             QStringLiteral("RIA"));
    QCOMPARE(raw.rows(QStringLiteral("SELECT \"用户名\", \"代码\" FROM \"测评记录\"")),
             (QList<QVariantList>{{QStringLiteral("甲"), QStringLiteral("ASE")}}));
    QCOMPARE(raw.rows(laterTables),
             (QList<QVariantList>{{QStringLiteral("未完成答案")}, {QStringLiteral("测评记录")}}));
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM \"未完成答案\"")).toInt(), 0);
}

// A file of the build before answers were kept along the way (version 2):
// the first write adds only what came after it, and the tests it recorded
// stay as they were.
void TestStoreOpen::versionTwoFileGetsOnlyTheLaterStep()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    {
        Store made(StoreLocation::fromString(path));
        QVERIFY(made.open().ok());
        QVERIFY(made.addUser(QStringLiteral("甲"), QStringLiteral("h")));
        QVERIFY(made.saveResult({QStringLiteral("甲"), {1, 9, 8, 2, 3, 4}, QStringLiteral("RIA"), {}, {}}).ok());
    }
    {
        RawSql raw(path);
        QVERIFY(raw.exec(QStringLiteral("DROP TABLE \"未完成答案\"")));
        QVERIFY(raw.exec(QStringLiteral("DROP TABLE \"名单\"")));
        QVERIFY(raw.exec(QStringLiteral("ALTER TABLE \"测评记录\" DROP COLUMN \"答案\"")));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 2")));
    }
    const QByteArray before = fileBytes(path);
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    QCOMPARE(db.schemaVersion(), 2);
    QVERIFY(db.latestResults());
    QCOMPARE(fileBytes(path), before);

    QCOMPARE(*db.addUser(QStringLiteral("乙"), QStringLiteral("h")), Store::AddUserOutcome::Added);
    RawSql raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), detail::schemaVersion());
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM \"未完成答案\"")).toInt(), 0);
    QCOMPARE(raw.rows(QStringLiteral("SELECT \"用户名\", \"代码\" FROM \"测评记录\"")),
             (QList<QVariantList>{{QStringLiteral("甲"), QStringLiteral("RIA")}}));
}

void TestStoreOpen::newerSchemaIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    QVERIFY(Store(StoreLocation::fromString(path)).open().ok());
    {
        RawSql raw(path);
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(detail::schemaVersion() + 1)));
    }
    const QByteArray before = fileBytes(path);
    Store db(StoreLocation::fromString(path));
    QVERIFY(isRefusal(db.open(), path, Reason::NewerVersion));
    QCOMPARE(fileBytes(path), before);
}

void TestStoreOpen::serverLocationChoosesTheServer()
{
    // No server listens in a folder that does not exist.
    for (const char* url : {"postgresql://seat@/holland?host=/nonexistent-veldantis",
                            "postgres://seat@/holland?host=/nonexistent-veldantis"}) {
        Store db(StoreLocation::fromString(QString::fromLatin1(url)));
        const StoreError e = db.open();
        QCOMPARE(e.kind, Kind::Unavailable);
        QCOMPARE(e.reason, Reason::CannotConnect);
        QCOMPARE(e.location, QStringLiteral("postgresql://seat@/nonexistent-veldantis/holland"));
    }
    QCOMPARE(StoreLocation::fromString(QStringLiteral("postgresql.mdb")).engine, StoreLocation::Engine::Sqlite);
}

QTEST_GUILESS_MAIN(TestStoreOpen)
#include "test_storeopen.moc"
