#include "filesystem.h"

#include <QFile>

#include <sys/vfs.h>
#include <unistd.h>

namespace veldantis::fs {

namespace {

// The f_type values of statfs(2), as <linux/magic.h> and the file systems
// define them.
constexpr std::int64_t NETWORK_TYPES[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x564C,      // NCP (NetWare)
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x73757245,  // Coda
    0x01021997,  // 9P (shared folders of virtual machines)
    0x47504653,  // GPFS
    0x0BD00BD0,  // Lustre
    0x00C36400,  // CephFS
    0x19830326,  // FhGFS / BeeGFS
};

}  // namespace

bool isNetworkFileSystem(std::int64_t type)
{
    for (const std::int64_t network : NETWORK_TYPES)
        if (type == network)
            return true;
    return false;
}

JournalChoice chooseJournal(std::int64_t fileSystemType, bool folderWritable)
{
    if (isNetworkFileSystem(fileSystemType))
        return {Journal::Rollback, JournalReason::NetworkFolder};
    if (!folderWritable)
        return {Journal::Rollback, JournalReason::ReadOnlyFolder};
    return {Journal::WriteAhead, JournalReason::Local};
}

JournalChoice journalFor(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    struct statfs info {};
    if (::statfs(native.constData(), &info) != 0)
        return {Journal::Rollback, JournalReason::Unknown};
    // f_type is signed on some architectures: CIFS's magic number needs the
    // unsigned 32 bits.
    const auto type = std::int64_t(static_cast<std::uint32_t>(info.f_type));
    return chooseJournal(type, ::access(native.constData(), W_OK | X_OK) == 0);
}

QString describe(const JournalChoice& choice)
{
    switch (choice.reason) {
    case JournalReason::Local:
        return QStringLiteral("WAL");
    case JournalReason::NetworkFolder:
        return QStringLiteral("rollback journal (network file system)");
    case JournalReason::ReadOnlyFolder:
        return QStringLiteral("rollback journal (the folder cannot hold -wal and -shm files)");
    case JournalReason::Unknown:
        return QStringLiteral("rollback journal (file system unknown)");
    }
    return QString();
}

}  // namespace veldantis::fs
