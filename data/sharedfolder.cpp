/*
 * Tells whether a folder carries the setgid bit and, from that alone, picks the permissions a new
 * database file gets.
 */
#include "sharedfolder.h"

#include <QFile>

#include <sys/stat.h>

namespace veldantis {

bool isSharedFolder(const QString& folder)
{
    struct stat info {};
    // A failed stat, as for a missing folder, counts as not shared.
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && (info.st_mode & S_ISGID) != 0;
}

QFileDevice::Permissions newDatabasePermissions(const QString& folder)
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (isSharedFolder(folder))
        permissions |= QFileDevice::WriteGroup;
    return permissions;
}

}  // namespace veldantis
