// A database file in a folder anyone may write to: whatever was planted in
// its place or inside it is refused before it can do harm, the file left as
// it was; a lock is told apart from damage; leftovers of a killed creation go.

#include "sqlfixture.h"
#include "store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace veldantis;
using Kind = StoreError::Kind;
using Reason = StoreError::Reason;

// Declaring both enums as metatypes lets them serve as QTest data columns and be read back with
// QFETCH and compared with QCOMPARE.
Q_DECLARE_METATYPE(veldantis::StoreError::Reason)
Q_DECLARE_METATYPE(veldantis::StoreError::Kind)

namespace {

// Each test plants its file under this name in its own temporary folder. The companion names
// SQLite uses (-wal, -shm, -journal) and the temporary names the store cleans up are all built
// from it.
const QString FILE_NAME = QStringLiteral("holland.mdb");

// Leaves a Unix-domain socket node at `path`. Binding creates the node on the filesystem, and the
// node stays after the descriptor is closed, so the store finds something other than a regular
// file where its database should be. Returns false when no socket can be made, when the encoded
// path doesn't fit sun_path, or when bind fails, for instance because something already exists at
// `path`.
bool makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The >= comparison keeps one byte of sun_path for the terminator that qstrcpy writes, so a
    // path exactly as long as sun_path is refused.
    if (fd < 0 || size_t(native.size()) >= sizeof address.sun_path)
        return false;
    qstrcpy(address.sun_path, native.constData());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Our own file, made by the program, then changed by `statements`.
bool plantInOurFile(const QString& path, const QStringList& statements)
{
    // Opening through Store first gives a file with the program's own schema, so each statement
    // changes a genuine file rather than building one from nothing. The Store is a temporary and
    // is gone before RawSql opens the file. The first failing statement makes this return false,
    // which fails the QVERIFY in the test.
    if (Store(StoreLocation::fromString(path)).open().failed())
        return false;
    RawSql raw(path);
    for (const QString& s : statements)
        if (!raw.exec(s))
            return false;
    return true;
}

// A write-ahead log with one frame, as SQLite leaves it beside a file in WAL
// mode while a connection is open: a copy taken then.
QByteArray writeAheadLog(const QString& folder)
{
    // A separate database in `folder` is switched to WAL mode and written once, so its -wal file
    // holds one committed frame.
    const QString other = folder + QStringLiteral("/elsewhere.db");
    RawSql raw(other);
    if (!raw.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !raw.exec(QStringLiteral("CREATE TABLE t (x)"))
        || !raw.exec(QStringLiteral("INSERT INTO t VALUES (1)")))
        return {};
    // The bytes are read while `raw` is still in scope: when the last connection closes, SQLite
    // checkpoints the log and deletes the -wal file. Any failed statement returns an empty array
    // instead, which writeFile then refuses.
    QByteArray log = fileBytes(other + QStringLiteral("-wal"));
    return log;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An empty `bytes` counts as failure and touches nothing, so a failed writeAheadLog or
    // fileBytes fails the planting step instead of leaving an empty file behind. A short write
    // also counts as failure.
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Something SQLite would open beside our file without asking.
const QStringList BESIDE = {QStringLiteral("log as a link"), QStringLiteral("log index as a link"),
                            QStringLiteral("journal as a folder"), QStringLiteral("log beside a file in rollback mode"),
                            QStringLiteral("log that is no log")};

// Each kind starts from a real file made by Store and then puts something at one of the companion
// names SQLite derives from the database path. In the two link cases the link points at
// victim.txt, which holds "mine", so anything written through the link would change a file outside
// the database. An unknown kind returns false.
bool plantBeside(const QString& kind, const QString& path)
{
    if (Store(StoreLocation::fromString(path)).open().failed())
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray victim = QFile::encodeName(folder + QStringLiteral("/victim.txt"));
    if (kind == u"log as a link")
        return writeFile(QString::fromLocal8Bit(victim), "mine")
               && ::symlink(victim.constData(), QFile::encodeName(path + QStringLiteral("-wal")).constData()) == 0;
    if (kind == u"log index as a link")
        return writeFile(QString::fromLocal8Bit(victim), "mine")
               && ::symlink(victim.constData(), QFile::encodeName(path + QStringLiteral("-shm")).constData()) == 0;
    if (kind == u"journal as a folder")
        return QDir().mkdir(path + QStringLiteral("-journal"));
    // The log comes from an unrelated database, so its frames belong to another file, while our
    // file stays in rollback mode. The bytes are written before `elsewhere` is removed at the
    // return.
    if (kind == u"log beside a file in rollback mode") {
        QTemporaryDir elsewhere;
        return writeFile(path + QStringLiteral("-wal"), writeAheadLog(elsewhere.path()));
    }
    // The inner scope closes the RawSql once the file is in WAL mode, before anything is written
    // at the log's name.
    if (kind == u"log that is no log") {
        {
            RawSql raw(path);
            if (!raw.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
                return false;
        }
        // 4096 bytes of 'x' take the place of the log, so no valid WAL header is found there.
        return writeFile(path + QStringLiteral("-wal"), QByteArray(4096, 'x'));
    }
    return false;
}

// Dispatches on the row's kind in three groups: a node placed at the path itself, a companion
// placed beside a real file, or statements run against a file the program made. A kind matched
// nowhere returns false, so a mistyped row fails at QVERIFY rather than passing with nothing
// planted.
bool plant(const QString& kind, const QString& path)
{
    if (kind == u"pipe")
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    if (kind == u"socket")
        return makeSocket(path);
    if (BESIDE.contains(kind))
        return plantBeside(kind, path);
    // Every table of ours: a trigger that empties it on our own writes, and a
    // view over it.
    for (const QString table : {"用户", "题目", "结果", "测评记录", "未完成答案"}) {
        // For a table T the kinds are "trigger on T" and "view over T". All five tables share the
        // trigger name drop_rows and the view name copy, which is what the data rows expect as
        // subject.
        if (kind == QStringLiteral("trigger on ") + table)
            return plantInOurFile(path, {QStringLiteral("CREATE TRIGGER drop_rows AFTER INSERT ON \"%1\" "
                                                        "BEGIN DELETE FROM \"%1\"; END")
                                             .arg(table)});
        if (kind == QStringLiteral("view over ") + table)
            return plantInOurFile(path, {QStringLiteral("CREATE VIEW copy AS SELECT * FROM \"%1\"").arg(table)});
    }
    // %1 holds the table constraints of 未完成答案. The three kept-answers rows fill it with a CHECK
    // alone, with a UNIQUE alone, or with a CHECK that also admits 'x' together with the UNIQUE.
    // For example, the first row yields `... "答案" TEXT NOT NULL, UNIQUE ("name", "题号"))`.
    const QString kept = QStringLiteral("CREATE TABLE \"未完成答案\" (\"id\" INTEGER PRIMARY KEY, "
                                        "\"name\" TEXT NOT NULL, \"题号\" INTEGER NOT NULL, \"答案\" TEXT NOT NULL%1)");
    // Statements run in order. To replace a table, the old one is renamed away, the new one is
    // created under the original name and the old one is dropped. SQLite's ALTER TABLE cannot
    // change a column's type, collation or key in place.
    const QHash<QString, QStringList> planted = {
        {QStringLiteral("trigger on insert"),
         {QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON \"用户\" BEGIN DELETE FROM \"用户\"; END")}},
        {QStringLiteral("trigger on update"),
         {QStringLiteral("CREATE TRIGGER rewrite AFTER UPDATE ON \"用户\" BEGIN "
                         "UPDATE \"用户\" SET \"Result\" = 'CCC' WHERE id <> NEW.id; END")}},
        {QStringLiteral("view in place of a table"),
         {QStringLiteral("DROP TABLE \"结果\""),
          QStringLiteral("CREATE VIEW \"结果\" AS SELECT 1 AS id, 'RIS' AS \"代码\", '间谍' AS \"职业\"")}},
        {QStringLiteral("NOCASE name"),
         {QStringLiteral("ALTER TABLE \"用户\" RENAME TO old"),
          QStringLiteral("CREATE TABLE \"用户\" (\"id\" INTEGER PRIMARY KEY, \"name\" TEXT COLLATE NOCASE, "
                         "\"password\" TEXT, \"C\" INTEGER, \"R\" INTEGER, \"I\" INTEGER, \"E\" INTEGER, "
                         "\"S\" INTEGER, \"A\" INTEGER, \"Result\" TEXT)"),
          QStringLiteral("DROP TABLE old")}},
        {QStringLiteral("id not the key"),
         {QStringLiteral("ALTER TABLE \"用户\" RENAME TO old"),
          QStringLiteral("CREATE TABLE \"用户\" (\"id\" INTEGER, \"name\" TEXT, \"password\" TEXT, \"C\" INTEGER, "
                         "\"R\" INTEGER, \"I\" INTEGER, \"E\" INTEGER, \"S\" INTEGER, \"A\" INTEGER, \"Result\" TEXT)"),
          QStringLiteral("DROP TABLE old")}},
        {QStringLiteral("unique index on name"),
         {QStringLiteral("CREATE UNIQUE INDEX one_name ON \"用户\" (\"name\")")}},
        {QStringLiteral("our index with another collation"),
         {QStringLiteral("DROP INDEX \"结果_代码\""),
          QStringLiteral("CREATE INDEX \"结果_代码\" ON \"结果\" (\"代码\" COLLATE NOCASE)")}},
        {QStringLiteral("extra column"),
         {QStringLiteral("ALTER TABLE \"用户\" ADD COLUMN class TEXT NOT NULL DEFAULT ''")}},
        {QStringLiteral("score column of text"),
         {QStringLiteral("ALTER TABLE \"用户\" RENAME TO old"),
          QStringLiteral("CREATE TABLE \"用户\" (\"id\" INTEGER PRIMARY KEY, \"name\" TEXT, \"password\" TEXT, "
                         "\"C\" TEXT, \"R\" INTEGER, \"I\" INTEGER, \"E\" INTEGER, \"S\" INTEGER, \"A\" INTEGER, "
                         "\"Result\" TEXT)"),
          QStringLiteral("DROP TABLE old")}},
        {QStringLiteral("NULL question"), {QStringLiteral("UPDATE \"题目\" SET \"题目\" = NULL WHERE id = 7")}},
        {QStringLiteral("kept answers without their CHECK"),
         {QStringLiteral("DROP TABLE \"未完成答案\""), kept.arg(QStringLiteral(", UNIQUE (\"name\", \"题号\")"))}},
        {QStringLiteral("kept answers without their UNIQUE"),
         {QStringLiteral("DROP TABLE \"未完成答案\""),
          kept.arg(QStringLiteral(" CHECK (\"答案\" IN ('是', '否'))"))}},
        {QStringLiteral("kept answers with another CHECK"),
         {QStringLiteral("DROP TABLE \"未完成答案\""),
          kept.arg(QStringLiteral(" CHECK (\"答案\" IN ('是', '否', 'x')), UNIQUE (\"name\", \"题号\")"))}},
    };
    // The contains check comes first: value() on an unknown kind gives an empty list, and
    // plantInOurFile would return true after only creating a clean file.
    return planted.contains(kind) && plantInOurFile(path, planted.value(kind));
}

}  // namespace

class TestUntrustedFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plantedFileIsRefusedUntouched_data();
    void plantedFileIsRefusedUntouched();
    void connectionIsDefensive();
    void lockIsReportedAsALock();
    void fileReplacedWhileOpenIsReported();
    void logIsCheckedLikeTheFile();
    void staleTemporariesOfOursAreRemoved();
};

// subject names the object the error is about and field a column or index inside it. Both are
// empty where the error names neither.
void TestUntrustedFile::plantedFileIsRefusedUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Kind>("errorKind");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("field");
    // Opening a pipe to read would wait for a writer for ever.
    QTest::newRow("pipe") << "pipe" << Kind::Unavailable << Reason::NotRegularFile << "" << "";
    // A socket fails the same regular-file test as a pipe.
    QTest::newRow("socket") << "socket" << Kind::Unavailable << Reason::NotRegularFile << "" << "";
    QTest::newRow("trigger on insert") << "trigger on insert" << Kind::NotOurs << Reason::UnexpectedTrigger
                                       << "wipe" << "";
    QTest::newRow("trigger on update") << "trigger on update" << Kind::NotOurs << Reason::UnexpectedTrigger
                                       << "rewrite" << "";
    QTest::newRow("view in place of a table") << "view in place of a table" << Kind::NotOurs
                                              << Reason::UnexpectedView << "结果" << "";
    // ALICE would log in with alice's password.
    QTest::newRow("NOCASE name") << "NOCASE name" << Kind::NotOurs << Reason::ColumnDiffers << "用户" << "name";
    // Without INTEGER PRIMARY KEY, "id" is no longer SQLite's alias for the rowid, even though the
    // column keeps its name.
    QTest::newRow("id not the key") << "id not the key" << Kind::NotOurs << Reason::KeyDiffers << "用户" << "";
    QTest::newRow("unique index on name") << "unique index on name" << Kind::NotOurs << Reason::IndexDiffers
                                          << "用户" << "one_name";
    QTest::newRow("our index with another collation") << "our index with another collation" << Kind::NotOurs
                                                      << Reason::IndexDiffers << "结果" << "结果_代码";
    QTest::newRow("extra column") << "extra column" << Kind::NotOurs << Reason::ExtraColumn << "用户" << "class";
    QTest::newRow("score column of text") << "score column of text" << Kind::NotOurs << Reason::ColumnDiffers
                                          << "用户" << "C";
    // A NULL in the content is reported as damage rather than as a foreign schema. The subject is
    // the question id "7" as text, matching the UPDATE in plant.
    QTest::newRow("NULL question") << "NULL question" << Kind::Damaged << Reason::EmptyQuestion << "7" << "";
    // These rows are built from the same five tables as in plant, and the kind string also serves
    // as the row name, so the two lists must stay in step.
    for (const QString table : {"用户", "题目", "结果", "测评记录", "未完成答案"}) {
        const QString trigger = QStringLiteral("trigger on ") + table;
        const QString view = QStringLiteral("view over ") + table;
        QTest::newRow(qPrintable(trigger)) << trigger << Kind::NotOurs << Reason::UnexpectedTrigger << "drop_rows"
                                           << "";
        QTest::newRow(qPrintable(view)) << view << Kind::NotOurs << Reason::UnexpectedView << "copy" << "";
    }
    // An answer "x" or two answers to one question would be taken.
    for (const char* kept : {"kept answers without their CHECK", "kept answers without their UNIQUE",
                             "kept answers with another CHECK"})
        QTest::newRow(kept) << kept << Kind::NotOurs << Reason::ConstraintDiffers << "未完成答案" << "";
    // SQLite writes through a link, replays any log beside the file, and
    // opens its journal without asking.
    for (const QString& kind : BESIDE) {
        // "index" is tested first and maps to -shm, "journal" maps to -journal, and the other
        // three kinds, rollback mode included, map to -wal. For the first kind the expected
        // subject is "holland.mdb-wal".
        const QString suffix = kind.contains(QLatin1String("index")) ? QStringLiteral("-shm")
                               : kind.contains(QLatin1String("journal")) ? QStringLiteral("-journal")
                                                                        : QStringLiteral("-wal");
        QTest::newRow(qPrintable(kind)) << kind << Kind::NotOurs << Reason::ForeignCompanion << FILE_NAME + suffix
                                        << "";
    }
}

// The folder listing, and for a regular file its bytes, are recorded before the open. After the
// refusal both must be unchanged, so refusing may neither write to the file nor create or remove
// any companion.
void TestUntrustedFile::plantedFileIsRefusedUntouched()
{
    QFETCH(QString, kind);
    QFETCH(Kind, errorKind);
    QFETCH(Reason, reason);
    QFETCH(QString, subject);
    QFETCH(QString, field);
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    QVERIFY(plant(kind, path));
    const QFileInfo info(path);
    // A pipe or socket is never read, because reading a pipe would block while waiting for a
    // writer. Those nodes are checked afterwards only for still existing as non-regular files.
    const bool regular = info.isFile();
    const QByteArray before = regular ? fileBytes(path) : QByteArray();
    // QDir::System is needed to list the pipe and socket nodes, and QDir::Hidden to list
    // dot-files.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

    Store db(StoreLocation::fromString(path));
    const StoreError e = db.open();
    QVERIFY(!db.isOpen());
    QCOMPARE(e.op, StoreError::Operation::Open);
    QCOMPARE(e.kind, errorKind);
    QCOMPARE(e.reason, reason);
    QCOMPARE(e.subject, subject);
    QCOMPARE(e.field, field);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), entries);
    if (regular)
        QCOMPARE(fileBytes(path), before);
    else
        QVERIFY(!QFileInfo(path).isFile() && QFileInfo(path).exists());
}

// trusted_schema reading 0 means schema content is not trusted. The UPDATE on sqlite_master fails
// even after writable_schema is switched on, and writable_schema alone would have allowed it.
void TestUntrustedFile::connectionIsDefensive()
{
    QTemporaryDir dir;
    Store db(StoreLocation::fromString(dir.filePath(FILE_NAME)));
    QVERIFY(db.open().ok());
    QSqlQuery q(db.connection());
    QVERIFY(q.exec(QStringLiteral("PRAGMA trusted_schema")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // Defensive mode: even with writable_schema on, the schema cannot be written.
    QVERIFY(q.exec(QStringLiteral("PRAGMA writable_schema = ON")));
    QVERIFY(!q.exec(QStringLiteral("UPDATE sqlite_master SET sql = sql WHERE name = '用户'")));
}

// Another connection holds an exclusive transaction. Both a query on the already-open store and a
// fresh open must come back as Busy rather than Damaged or NotOurs. Once the lock is released, a
// new open succeeds.
void TestUntrustedFile::lockIsReportedAsALock()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store held(StoreLocation::fromString(path));
    QVERIFY(held.open().ok());
    RawSql other(path);
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    // An open connection, and a new one (each waits out the busy timeout).
    const auto found = held.findUser(QStringLiteral("甲"));
    QVERIFY(!found);
    QCOMPARE(found.error.kind, Kind::Busy);
    const StoreError opening = Store(StoreLocation::fromString(path)).open();
    QCOMPARE(opening.kind, Kind::Busy);
    QCOMPARE(opening.op, StoreError::Operation::Open);

    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(Store(StoreLocation::fromString(path)).open().ok());
}

// rename swaps another valid store file in at the path while `db` still has the old file open.
void TestUntrustedFile::fileReplacedWhileOpenIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    const QString other = dir.filePath(QStringLiteral("other.mdb"));
    Store db(StoreLocation::fromString(path));
    QVERIFY(db.open().ok());
    QCOMPARE(*db.addUser(QStringLiteral("甲"), QStringLiteral("h")), Store::AddUserOutcome::Added);
    QVERIFY(Store(StoreLocation::fromString(other)).open().ok());
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);

    // open on a store that is already open reports that the path now names another file and closes
    // the store. Only the next call accepts the new file.
    const StoreError e = db.open();
    QCOMPARE(e.reason, Reason::Replaced);
    QVERIFY(!db.isOpen());
    // Asked again, the new file is checked and used: it has no 甲.
    const StoreError again = db.open();
    QVERIFY2(again.ok(), qPrintable(QString::number(int(again.reason)) + again.subject + again.detail));
    // Finding no 甲 shows that the store now reads the new file and not the one it held before.
    QVERIFY(!db.findUser(QStringLiteral("甲"))->has_value());
}

void TestUntrustedFile::logIsCheckedLikeTheFile()
{
    // A log made for our own file in WAL mode, holding a trigger, put beside
    // a copy of the file taken before it: SQLite replays it at the next
    // read, and the checks see what it brings.
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    const QString original = dir.filePath(QStringLiteral("original.mdb"));
    QVERIFY(Store(StoreLocation::fromString(original)).open().ok());
    {
        RawSql raw(original);
        QVERIFY(raw.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    }
    // The copy is taken after the switch to WAL but before the trigger exists, so the trigger
    // exists only in the log copied below.
    QVERIFY(QFile::copy(original, path));
    {
        RawSql raw(original);
        QVERIFY(raw.exec(QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON \"用户\" BEGIN DELETE FROM \"用户\"; END")));
        // The log is copied while `raw` is still open, because closing the last connection
        // checkpoints the log and removes it.
        QVERIFY(writeFile(path + QStringLiteral("-wal"), fileBytes(original + QStringLiteral("-wal"))));
    }
    const QByteArray before = fileBytes(path);
    Store db(StoreLocation::fromString(path));
    const StoreError e = db.open();
    QCOMPARE(e.reason, Reason::UnexpectedTrigger);
    QCOMPARE(e.subject, QStringLiteral("wipe"));
    // The trigger was found through the log, yet the main file's bytes are unchanged, so nothing
    // from the log was checkpointed into it.
    QCOMPARE(fileBytes(path), before);
}

// Only names shaped like holland.mdb.a1B2c3.tmp, with or without -journal, are removed when old.
// The kept names differ by a five-character tag, an extra suffix, another base name or a '-' in
// the tag. The fresh file has a current modification time and stays, so age is checked too.
void TestUntrustedFile::staleTemporariesOfOursAreRemoved()
{
    QTemporaryDir dir;
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    const QStringList stale = {"holland.mdb.a1B2c3.tmp", "holland.mdb.a1B2c3.tmp-journal"};
    const QStringList kept = {"holland.mdb.a1B2c.tmp", "holland.mdb.a1B2c3.tmp.bak", "other.mdb.a1B2c3.tmp",
                              "holland.mdb.a1-2c3.tmp"};
    for (const QString& name : stale + kept) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    // Another instance creating its file right now.
    QFile fresh(dir.filePath(QStringLiteral("holland.mdb.Zz9Zz9.tmp")));
    QVERIFY(fresh.open(QIODevice::WriteOnly));
    fresh.close();

    QVERIFY(Store(StoreLocation::fromString(dir.filePath(FILE_NAME))).open().ok());
    QStringList expected = kept;
    expected << FILE_NAME << fresh.fileName().section(u'/', -1);
    // Sorting matches the QDir::Name order of the listing. The expected list is the kept names,
    // the database and the fresh temporary.
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

QTEST_GUILESS_MAIN(TestUntrustedFile)
#include "test_untrustedfile.moc"
