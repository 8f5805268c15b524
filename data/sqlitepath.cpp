#include "sqlitepath.h"

#include "sql.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldantis::detail {

namespace {

// When this run began, as far as the store can tell: the library is set up
// before main().
const QDateTime RUN_STARTED = QDateTime::currentDateTimeUtc();

StoreError locationError(Reason reason)
{
    return StoreError::make(StoreError::Kind::Unavailable, Op::Open, reason);
}

StoreError headerError(StoreError::Kind kind, Reason reason)
{
    return StoreError::make(kind, Op::Open, reason);
}

constexpr char MAGIC[] = "SQLite format 3";  // followed by a zero byte
constexpr int HEADER_SIZE = 100;

}  // namespace

StoreError pathProblem(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat link {};
    if (::lstat(native.constData(), &link) != 0)
        return {};  // nothing there yet
    struct stat target {};
    if (::stat(native.constData(), &target) != 0)
        return locationError(S_ISLNK(link.st_mode) ? Reason::DanglingLink : Reason::CannotRead);
    if (S_ISDIR(target.st_mode))
        return locationError(Reason::IsFolder);
    if (!S_ISREG(target.st_mode))
        return locationError(Reason::NotRegularFile);
    return {};
}

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

QStringList companionFiles(const QString& path)
{
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

StoreError companionProblem(const QString& path, bool walHeader, qint64 pageSize)
{
    for (const QString& companion : companionFiles(path)) {
        const QString name = QFileInfo(companion).fileName();
        const StoreError foreign =
            StoreError::make(StoreError::Kind::NotOurs, Op::Open, Reason::ForeignCompanion, name);
        struct stat info {};
        if (::lstat(QFile::encodeName(companion).constData(), &info) != 0)
            continue;  // none there
        if (!S_ISREG(info.st_mode))
            return foreign;
        if (!companion.endsWith(QLatin1String("-wal")) || info.st_size == 0)
            continue;
        // A log beside a file that never was in WAL mode is not one SQLite
        // wrote for it: SQLite would still replay it.
        if (!walHeader)
            return foreign;
        QFile wal(companion);
        if (!wal.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return locationError(Reason::CannotRead);
        const QByteArray head = wal.read(32);
        if (head.size() < 32)
            continue;  // a log cut short before its first frame holds nothing SQLite replays
        const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
        const quint32 magic = qFromBigEndian<quint32>(bytes);
        const quint32 walPageSize = qFromBigEndian<quint32>(bytes + 8);
        if ((magic != 0x377f0682 && magic != 0x377f0683) || qint64(walPageSize) != pageSize)
            return foreign;
    }
    return {};
}

bool hasLog(const QString& path)
{
    return QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

// Looks at the first bytes of the file without opening it as a database.
StoreError headerProblem(const QString& path, bool checkSize, Header* facts)
{
    // Opened without waiting, and checked to be a regular file, in case a
    // pipe took the name after the path was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return headerError(StoreError::Kind::Unavailable, Reason::CannotRead);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return headerError(StoreError::Kind::Unavailable, Reason::NotRegularFile);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return headerError(StoreError::Kind::Unavailable, Reason::CannotRead);
    }
    const qint64 size = file.size();
    const QByteArray head = file.read(HEADER_SIZE);
    if (size == 0)
        return headerError(StoreError::Kind::NotOurs, Reason::EmptyFile);
    if (head.size() < HEADER_SIZE || !head.startsWith(QByteArray(MAGIC, sizeof MAGIC)))
        return headerError(StoreError::Kind::NotOurs, Reason::NotDatabase);
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const quint32 rawPageSize = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const bool writeAhead = bytes[18] == 2 && bytes[19] == 2;
    if (facts)
        *facts = {writeAhead, pageSize};
    if (!checkSize)
        return {};
    const bool powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (!powerOfTwo || size % pageSize != 0)
        return headerError(StoreError::Kind::Damaged, Reason::Incomplete);
    // The page count in the header is valid when the change counter matches
    // the "version valid for" number. A log not yet copied back may hold the
    // pages that make up the count: SQLite reads them from there.
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const bool countValid = qFromBigEndian<quint32>(bytes + 24) == qFromBigEndian<quint32>(bytes + 92);
    if (countValid && pages != 0 && qint64(pages) * pageSize > size && !(writeAhead && hasLog(path)))
        return headerError(StoreError::Kind::Damaged, Reason::Incomplete);
    return {};
}


void removeStaleTemporaries(const QString& path)
{
    const QFileInfo file(path);
    const QRegularExpression ours(QStringLiteral("^%1\\.[A-Za-z0-9]{6}\\.tmp(-journal)?$")
                                      .arg(QRegularExpression::escape(file.fileName())));
    const QDir folder = file.absoluteDir();
    const QStringList candidates =
        folder.entryList({file.fileName() + QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : candidates) {
        const QFileInfo leftover(folder.filePath(name));
        if (ours.match(name).hasMatch() && leftover.isFile() && !leftover.isSymLink()
            && leftover.lastModified().toUTC() < RUN_STARTED)
            QFile::remove(leftover.filePath());
    }
}

}  // namespace veldantis::detail
