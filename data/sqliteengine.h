#pragma once

#include "engine.h"
#include "filesystem.h"
#include "sqlitepath.h"
#include "storelocation.h"

#include <optional>

namespace veldantis {

// A SQLite file reached through Qt's QSQLITE driver. Everything here is
// SQLite's own: the file header, an interrupted write's journal, creating a
// file under a temporary name, BEGIN IMMEDIATE, PRAGMA user_version, the
// journal.
//
// The journal is chosen at the first write, so that opening changes nothing
// of a file nobody writes: a write-ahead log where the folder is local and
// can hold its -wal and -shm files, the rollback journal elsewhere (network
// folders). With the log, a completed result is synced to the disk before
// its commit returns; an answer kept along the way survives a crash of the
// program without waiting for the disk.
class SqliteEngine final : public Engine {
public:
    SqliteEngine(QString path, QString connectionName, StoreAccess access = StoreAccess::ReadWrite);

    StoreError open() override;
    QString location() const override;

    QString idColumnType() const override;
    StoreError beginWrite(const QSqlDatabase& db, Op op) override;
    StoreError commit(const QSqlDatabase& db, Op op) override;
    void rollback(const QSqlDatabase& db) override;

    // user_version 0, as every file of the first version has it, is version 1.
    StoreResult<int> schemaVersion(const QSqlDatabase& db, Op op) override;
    StoreError setSchemaVersion(const QSqlDatabase& db, int version, Op op) override;

private:
    StoreError check(const QString& path);
    StoreError createSeededFile(const QString& path);
    StoreError openConnection(const QString& path);

    // Puts the connection in the journal mode chosen for its folder.
    void applyJournal(const QSqlDatabase& db);
    StoreError setSynchronous(const QSqlDatabase& db, bool full, Op op);

    QString m_path;
    StoreAccess m_access;
    // The file the connection was opened on; kept after it closes, so that a
    // file deleted while in use is not made again as an empty one.
    std::optional<detail::FileIdentity> m_identity;
    fs::JournalChoice m_journal;
    bool m_journalApplied = false;  // for this connection
    bool m_writeAhead = false;      // the connection uses the write-ahead log
    std::optional<bool> m_fullSync; // the synchronous setting last made
};

}  // namespace veldantis
