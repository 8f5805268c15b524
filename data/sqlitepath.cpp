#include "sqlitepath.h"

#include "sql.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <sys/stat.h>

namespace veldantis::detail {

namespace {

// When this run began, as far as the store can tell: the library is set up
// before main().
const QDateTime RUN_STARTED = QDateTime::currentDateTimeUtc();

StoreError locationError(Reason reason)
{
    return StoreError::make(StoreError::Kind::Unavailable, Op::Open, reason);
}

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
