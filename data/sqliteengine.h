#pragma once

#include "engine.h"
#include "sqlitepath.h"

#include <optional>

namespace veldantis {

// A SQLite file reached through Qt's QSQLITE driver. Everything here is
// SQLite's own: the file header, an interrupted write's journal, creating a
// file under a temporary name, BEGIN IMMEDIATE, PRAGMA user_version.
class SqliteEngine final : public Engine {
public:
    SqliteEngine(QString path, QString connectionName);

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

    QString m_path;
    std::optional<detail::FileIdentity> m_identity;  // the file the connection was opened on
};

}  // namespace veldantis
