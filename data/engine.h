#pragma once

#include "storeerror.h"

#include <QSqlDatabase>
#include <QString>

namespace veldantis {

// What only one database engine knows: how to reach, check and create the
// store, how a write transaction takes its lock, and where the schema's
// version is kept. The store's operations are plain SQL on top of it.
class Engine {
public:
    using Op = StoreError::Operation;

    virtual ~Engine();

    // Makes the connection usable. A missing store is created and seeded; a
    // foreign or damaged one is refused and left untouched. Calling it again
    // while open keeps the connection; a store that vanished is reopened.
    virtual StoreError open() = 0;
    bool isOpen() const;
    QSqlDatabase connection() const;
    // Closes the connection and forgets it: the next open() makes it anew.
    void close();
    // The file or server, for messages.
    virtual QString location() const = 0;

    // A database server shared by seats (rather than a file of one seat's).
    virtual bool isServer() const { return false; }
    // The type of every table's "id" column, with its key constraint.
    virtual QString idColumnType() const = 0;
    // The type of 用户.name: names compare byte for byte.
    virtual QString nameColumnType() const { return QStringLiteral("TEXT"); }
    // Whether 用户.name gets a unique index (a server with several writers
    // lets the index decide duplicates; older files may hold duplicates).
    virtual bool uniqueNames() const { return false; }
    // Called after an operation failed: a connection that is gone is closed
    // here so that the next open() connects again.
    virtual void afterFailure() {}

    // A write transaction that holds the write lock from its start, so that a
    // check followed by a write cannot interleave with another program.
    virtual StoreError beginWrite(const QSqlDatabase& db, Op op) = 0;
    virtual StoreError commit(const QSqlDatabase& db, Op op) = 0;
    virtual void rollback(const QSqlDatabase& db) = 0;

    // The schema's version as the upgrade steps number it (1: the base tables).
    virtual StoreResult<int> schemaVersion(const QSqlDatabase& db, Op op) = 0;
    virtual StoreError setSchemaVersion(const QSqlDatabase& db, int version, Op op) = 0;

protected:
    // `connectionName` names the one Qt SQL connection the engine opens.
    explicit Engine(QString connectionName);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const QString& connectionName() const { return m_connectionName; }

private:
    QString m_connectionName;
};

}  // namespace veldantis
