#pragma once

#include "storeerror.h"

#include <QString>

#include <optional>
#include <sys/types.h>

// What the store's path names, looked at before anything opens it: anyone
// may have put something else there.

namespace veldantis::detail {

// Unavailable when the path is a folder, a pipe, a socket or a device, or a
// symbolic link to nothing; none when it is missing or a regular file (also
// through a link). Nothing is opened: opening a pipe to read waits forever.
StoreError pathProblem(const QString& path);

// Which file the path names now; none when it names nothing.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(const QString& path);

// What the first page of the file says, as far as opening needs it.
struct Header {
    bool writeAhead = false;  // the file is in WAL mode
    qint64 pageSize = 0;
};

// Looks at the first bytes of the file without opening it as a database:
// Unavailable when it cannot be read or is not a regular file (a pipe took
// the name meanwhile); NotOurs when it is empty or no SQLite file; with
// `checkSize`, Damaged when its size does not fit its pages. Fills `facts`.
StoreError headerProblem(const QString& path, bool checkSize, Header* facts = nullptr);

// Whether a write-ahead log with something in it lies beside the file.
bool hasLog(const QString& path);

// The files SQLite keeps beside the database: its rollback journal, its
// write-ahead log and the log's index.
QStringList companionFiles(const QString& path);

// Checks the files SQLite would open beside the database without asking.
// Each must be missing or a regular file, never a link (SQLite would write
// through it) nor a pipe or device; a write-ahead log must be one (its magic
// number) for a database in WAL mode (`walHeader`) with the database's page
// size. Refused (NotOurs, subject: the file's name) otherwise, untouched.
StoreError companionProblem(const QString& path, bool walHeader, qint64 pageSize);

// Removes what an earlier run killed while creating the file left beside
// it: "<name>.XXXXXX.tmp" and its "-journal", regular files last changed
// before this run began. Nothing else is touched.
void removeStaleTemporaries(const QString& path);

}  // namespace veldantis::detail
