#pragma once

#include <QFileDevice>
#include <QString>

// A room's shared database folder: a group the students' accounts belong to,
// the folder owned by that group with its setgid bit (chmod 2775), so every
// file made in it belongs to the group. The database file made there is
// group-writable, and SQLite gives its journal, -wal and -shm files the
// permissions of the database file, whatever the creating account's umask.

namespace veldantis {

// True when `folder` has its setgid bit.
bool isSharedFolder(const QString& folder);

// The permissions of a new database file in `folder`: read and write for
// the owner and read for everyone, plus write for the group in a shared
// folder.
QFileDevice::Permissions newDatabasePermissions(const QString& folder);

}  // namespace veldantis
