#pragma once

#include <QString>

#include <cstdint>

// What the file system under a folder can do, asked of the operating
// system. The one place that knows its calls (statfs on Linux).

namespace veldantis::fs {

// Where the database keeps its journal: in a write-ahead log beside the
// file (-wal, with its index -shm), or in a rollback journal (-journal).
enum class Journal { WriteAhead, Rollback };

// Why a folder gets the journal it gets.
enum class JournalReason {
    Local,          // a local file system: the write-ahead log
    NetworkFolder,  // NFS, SMB/CIFS and the like: their locks do not cover the shared index
    ReadOnlyFolder, // the folder cannot take the -wal and -shm files
    Unknown,        // the system did not tell: the rollback journal, which works everywhere
};

struct JournalChoice {
    Journal journal = Journal::Rollback;
    JournalReason reason = JournalReason::Unknown;
};

// True for the file system types whose locking or shared memory SQLite's
// write-ahead log cannot trust (network and cluster file systems).
bool isNetworkFileSystem(std::int64_t type);

// The rule on its own, for a folder whose type and writability are known.
JournalChoice chooseJournal(std::int64_t fileSystemType, bool folderWritable);

// The journal for a database in `folder`, asking the system.
JournalChoice journalFor(const QString& folder);

// "WAL" or "rollback journal (...)", as --where prints it.
QString describe(const JournalChoice& choice);

}  // namespace veldantis::fs
