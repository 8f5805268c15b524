#include "sqliteengine.h"

#include "schema.h"
#include "seed.h"
#include "sql.h"
#include "sqlitepath.h"
#include "sqliteschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>

#include <utility>

namespace veldantis {

using detail::Header;
using detail::hasLog;
using detail::headerProblem;
using detail::Reason;
using Kind = StoreError::Kind;

namespace {

const QString DRIVER = QStringLiteral("QSQLITE");
constexpr int BUSY_TIMEOUT_MS = 5000;

enum class Mode { ReadOnly, ReadWrite };

StoreError openError(Kind kind, Reason reason, const QString& detail = {})
{
    return StoreError::make(kind, StoreError::Operation::Open, reason, {}, {}, detail);
}

QString driverText(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// A short-lived connection (checking or seeding a file), removed when it
// goes out of scope.
class ScopedConnection {
public:
    explicit ScopedConnection(QString name) : m_name(std::move(name)) {}
    ~ScopedConnection()
    {
        if (!QSqlDatabase::contains(m_name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// Opens an existing file only: a file that vanished is not silently created
// again as an empty database.
bool openFile(QSqlDatabase& db, const QString& path, Mode mode)
{
    QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    uri += mode == Mode::ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    db.setDatabaseName(uri);
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BUSY_TIMEOUT_MS);
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    return db.open() && detail::protectConnection(db);
}

// Opens the file to read only. A file in WAL mode whose log is gone (its
// last writer closed it cleanly) is opened as unchanging, so that reading
// needs neither to create the -wal and -shm files beside it nor the right
// to: the counselor's commands read a file in a folder they cannot write.
// With a log beside it, SQLite reads the log too, also when it may not
// write the log's index.
bool openToRead(QSqlDatabase& db, const QString& path, const Header& header)
{
    if (!header.writeAhead || hasLog(path))
        return openFile(db, path, Mode::ReadOnly);
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=ro&immutable=1"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    return db.open() && detail::protectConnection(db);
}

// A program killed in the middle of a write leaves a hot journal beside the
// file; SQLite undoes the unfinished write at the next read, which needs a
// read-write connection. Only a SQLite file with a journal beside it gets here.
void recoverInterruptedWrite(const QString& path, const QString& connectionName)
{
    if (QFileInfo(path + QStringLiteral("-journal")).size() <= 0)
        return;
    ScopedConnection c(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, connectionName);
    if (!openFile(db, path, Mode::ReadWrite))
        return;  // the read-only check after it reports the file
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));  // its outcome shows in that check too
}

// A query that reads the schema: fails on a damaged file or one that is not
// a database at all, where Qt's open() still succeeds; Busy when another
// program holds the file locked past the busy wait.
StoreError schemaReadProblem(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next())
        return {};
    const StoreError e = detail::driverError(q.lastError(), StoreError::Operation::Open);
    return e.kind == Kind::Busy ? e : openError(Kind::NotOurs, Reason::NotDatabase);
}

StoreError runControl(const QSqlDatabase& db, const QString& statement, StoreError::Operation op)
{
    QSqlQuery q(db);
    if (q.exec(statement))
        return {};
    return detail::driverError(q.lastError(), op);
}

}  // namespace

SqliteEngine::SqliteEngine(QString path, QString connectionName, StoreAccess access)
    : Engine(std::move(connectionName)), m_path(std::move(path)), m_access(access)
{
}

QString SqliteEngine::location() const
{
    return QFileInfo(m_path).absoluteFilePath();
}

QString SqliteEngine::idColumnType() const
{
    return QStringLiteral("INTEGER PRIMARY KEY");
}

StoreError SqliteEngine::open()
{
    const QString path = location();
    if (isOpen()) {
        const std::optional<detail::FileIdentity> now = detail::identityOf(path);
        if (now && now == m_identity)
            return {};
        // The file was removed, moved away or replaced behind our back:
        // writing on through the old connection would land in a file nobody
        // sees again. A file put in its place is checked at the next open.
        // What the log holds goes into the file it belongs to, wherever it
        // is now, and the log is emptied: replayed into a file put in its
        // place, it would damage that one.
        {
            // Nothing to do in rollback mode; a log left as it is is refused at the next open.
            QSqlQuery q(connection());
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        close();
        return openError(Kind::Unavailable, now ? Reason::Replaced : Reason::Vanished);
    }
    if (StoreError e = detail::pathProblem(path); e.failed())
        return e;
    const bool writable = m_access == StoreAccess::ReadWrite;
    if (writable)
        detail::removeStaleTemporaries(path);
    if (!QFileInfo::exists(path)) {
        if (!writable)
            return openError(Kind::Unavailable, Reason::FileMissing);
        // A file that was in use and is gone now is not made again: the
        // accounts and results in it would seem lost without a word.
        if (m_identity)
            return openError(Kind::Unavailable, Reason::Vanished);
        // No error also when another program made the file meanwhile: it is checked below.
        if (StoreError e = createSeededFile(path); e.failed())
            return e;
    }
    if (StoreError e = check(path); e.failed())
        return e;
    return openConnection(path);
}

StoreError SqliteEngine::openConnection(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, connectionName());
    Header header;
    headerProblem(path, false, &header);  // checked just before
    const bool opened =
        m_access == StoreAccess::ReadWrite ? openFile(db, path, Mode::ReadWrite) : openToRead(db, path, header);
    if (opened) {
        m_identity = detail::identityOf(path);
        m_journal = fs::journalFor(QFileInfo(path).absolutePath());
        m_journalApplied = false;
        m_writeAhead = header.writeAhead;
        m_fullSync.reset();
        return {};
    }
    const StoreError e = openError(Kind::Unavailable, Reason::CannotOpen, driverText(db.lastError()));
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName());
    return e;
}

// Decides, without writing anything, whether the file is one of ours. An
// interrupted write is undone first.
StoreError SqliteEngine::check(const QString& path)
{
    Header header;
    if (StoreError e = headerProblem(path, false, &header); e.failed())
        return e;
    // SQLite opens and writes the files beside the database without asking.
    if (StoreError e = detail::companionProblem(path, header.writeAhead, header.pageSize); e.failed())
        return e;
    if (m_access == StoreAccess::ReadWrite)
        recoverInterruptedWrite(path, connectionName() + QStringLiteral("-恢复"));
    if (StoreError e = headerProblem(path, true, &header); e.failed())
        return e;

    ScopedConnection check(connectionName() + QStringLiteral("-检查"));
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, check.name());
    if (!openToRead(db, path, header))
        return openError(Kind::Unavailable, Reason::CannotOpen, driverText(db.lastError()));
    if (StoreError e = schemaReadProblem(db); e.failed())
        return e;
    if (StoreError e = detail::checkForeignObjects(db); e.failed())
        return e;
    if (StoreError e = detail::checkTables(db, *this); e.failed())
        return e;
    const auto version = schemaVersion(db, Op::Open);
    if (!version)
        return version.error;
    return detail::checkSqliteSchema(db, *this, *version);
}

// Builds the file under a temporary name in the same folder and renames it
// into place, so that no half-made file ever carries the real name. The
// rename never replaces a file: when one appeared meanwhile, the new file is
// discarded and the caller checks the other one.
StoreError SqliteEngine::createSeededFile(const QString& path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return openError(Kind::Unavailable, Reason::NoFolder);
    if (!folder.isDir())
        return openError(Kind::Unavailable, Reason::ParentNotFolder);

    QTemporaryFile temp(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX.tmp")));
    if (!temp.open())
        return openError(Kind::Unavailable, Reason::CannotCreate);
    const QString tempPath = temp.fileName();
    // QTemporaryFile makes the file private to its owner; a database file
    // gets the permissions SQLite itself would give it.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    StoreError problem;
    {
        ScopedConnection seeding(connectionName() + QStringLiteral("-新建"));
        QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, seeding.name());
        if (!openFile(db, tempPath, Mode::ReadWrite))
            problem = openError(Kind::Unavailable, Reason::CannotCreate, driverText(db.lastError()));
        else
            problem = detail::buildNewStore(db, *this);
    }
    QFile::remove(tempPath + QStringLiteral("-journal"));
    if (problem.failed())
        return problem;  // the temporary file removes itself
    if (!temp.rename(path)) {
        temp.remove();
        if (QFileInfo::exists(path))
            return {};
        return openError(Kind::Unavailable, Reason::CannotCreate);
    }
    temp.setAutoRemove(false);
    return {};
}

void SqliteEngine::applyJournal(const QSqlDatabase& db)
{
    const bool wanted = m_journal.journal == fs::Journal::WriteAhead;
    if (wanted == m_writeAhead) {
        m_journalApplied = true;
        return;
    }
    // Leaving the log needs the file to itself: while another seat has it
    // open the mode stays, and the next connection tries again.
    QSqlQuery q(db);
    const QString mode = wanted ? QStringLiteral("WAL") : QStringLiteral("DELETE");
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(mode)) || !q.next())
        return;  // the lock was not to be had: tried again at the next write
    m_writeAhead = q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    m_journalApplied = true;
}

StoreError SqliteEngine::setSynchronous(const QSqlDatabase& db, bool full, Op op)
{
    if (m_fullSync == full)
        return {};
    if (StoreError e = runControl(db, full ? QStringLiteral("PRAGMA synchronous = FULL")
                                           : QStringLiteral("PRAGMA synchronous = NORMAL"),
                                  op);
        e.failed())
        return e;
    m_fullSync = full;
    return {};
}

StoreError SqliteEngine::beginWrite(const QSqlDatabase& db, Op op)
{
    if (!m_journalApplied && m_access == StoreAccess::ReadWrite)
        applyJournal(db);
    // With the log, NORMAL still keeps every commit through a crash of the
    // program; only a power cut may take the last answers. The rollback
    // journal is synced in full always: there NORMAL could damage the file.
    const bool full = !(m_writeAhead && op == Op::SaveProgress);
    if (StoreError e = setSynchronous(db, full, op); e.failed())
        return e;
    return runControl(db, QStringLiteral("BEGIN IMMEDIATE"), op);
}

StoreError SqliteEngine::commit(const QSqlDatabase& db, Op op)
{
    return runControl(db, QStringLiteral("COMMIT"), op);
}

void SqliteEngine::rollback(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("ROLLBACK"));  // nothing to do when it fails: the transaction is gone
}

StoreResult<int> SqliteEngine::schemaVersion(const QSqlDatabase& db, Op op)
{
    const auto rows = detail::selectRows(db, QStringLiteral("PRAGMA user_version"), {}, op);
    if (!rows)
        return rows.error;
    const int stored = rows->empty() ? 0 : rows->front().value(0).toInt();
    return stored < 1 ? 1 : stored;
}

StoreError SqliteEngine::setSchemaVersion(const QSqlDatabase& db, int version, Op op)
{
    if (version <= 1)
        return {};  // files of the first version keep user_version 0
    return runControl(db, QStringLiteral("PRAGMA user_version = %1").arg(version), op);
}

}  // namespace veldantis
