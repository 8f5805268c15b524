#pragma once

#include "engine.h"

#include <QString>

namespace veldantis {

// How to reach a PostgreSQL server, read from a libpq connection URI
// (postgresql://user@host:port/dbname?option=value&...). The password never
// comes from here: libpq finds it in ~/.pgpass, a passfile or a service.
struct ServerAddress {
    QString host;     // a name, an address, a socket folder, or a comma-separated list of them
    int port = -1;    // -1: libpq's default, or a list of ports (then in options)
    QString database;
    QString user;
    QString options;  // the other libpq keywords, as "key='value';...", with
                      // bounded waits (connect_timeout, keepalives,
                      // tcp_user_timeout) unless the address sets them

    // Kind::Unavailable with PasswordInAddress, NoConnectTimeout or
    // BadAddress when unusable.
    static StoreResult<ServerAddress> parse(const QString& uri);
    // postgresql://user@host:port/dbname, for messages; never a password.
    QString display() const;
};

// The seat role's name: what --init-server grants and the README names.
inline const QString SEAT_ROLE = QStringLiteral("veldantis_seat");
// The counselors' role (NOLOGIN): granted by the administrator to each
// counselor's own login role; reads what the reports need.
inline const QString COUNSELOR_ROLE = QStringLiteral("veldantis_counselor");
// The one-row table that holds the schema's version on a server.
inline const QString SCHEMA_VERSION_TABLE = QStringLiteral("veldantis_schema");

// A database on a PostgreSQL server, reached through Qt's QPSQL driver (its
// connection; the statements go through libpq, see sql.h). Seats never
// create or change the schema: the administrator's --init-server does (see
// serversetup.h). open() refuses a server that is not set up, or set up by
// an older version, with a reason that says so. Every write transaction
// bounds its own waits (SET LOCAL statement_timeout and lock_timeout).
class PostgresEngine final : public Engine {
public:
    PostgresEngine(QString uri, QString connectionName);

    StoreError open() override;
    QString location() const override;

    bool isServer() const override { return true; }
    QString idColumnType() const override;
    QString nameColumnType() const override;
    bool uniqueNames() const override { return true; }
    void afterFailure() override;

    StoreError beginWrite(const QSqlDatabase& db, Op op) override;
    StoreError commit(const QSqlDatabase& db, Op op) override;
    void rollback(const QSqlDatabase& db) override;

    // 0 when the version table is missing (nothing set up yet).
    StoreResult<int> schemaVersion(const QSqlDatabase& db, Op op) override;
    StoreError setSchemaVersion(const QSqlDatabase& db, int version, Op op) override;

    // Connects without checking the schema (the server set-up does that).
    StoreError connect();
    // The schema as a seat needs it: ours, at this program's version, with
    // no trigger, rule, view, row-level security or policy on any table.
    StoreError checkSchema();

private:
    QString m_uri;
    QString m_display;
};

}  // namespace veldantis
