#pragma once

// A fresh database on the throwaway PostgreSQL server that the test command
// starts (VELDANTIS_TEST_PGHOST: its socket folder; VELDANTIS_TEST_PGUSER:
// a superuser), also reachable through the PgBouncer it starts beside it in
// transaction mode (VELDANTIS_TEST_PGBOUNCER_HOST and _PORT). Dropped again
// when the fixture goes.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTest>

#include <vector>

class ServerDatabase {
public:
    static bool available() { return !qEnvironmentVariableIsEmpty("VELDANTIS_TEST_PGHOST"); }
    static bool pooledAvailable() { return available() && !qEnvironmentVariableIsEmpty("VELDANTIS_TEST_PGBOUNCER_HOST"); }

    explicit ServerDatabase(const QString& encoding = QStringLiteral("UTF8"))
        : m_name(QStringLiteral("vd_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++s_counter))
    {
        QSqlQuery q(admin(QStringLiteral("postgres")));
        m_ready = q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING '%2' LC_COLLATE 'C' LC_CTYPE 'C' "
                                        "TEMPLATE template0")
                             .arg(m_name, encoding));
        if (!m_ready)
            qWarning() << "cannot create" << m_name << q.lastError().text();
    }
    ~ServerDatabase()
    {
        for (const QString& connection : m_connections)
            QSqlDatabase::removeDatabase(connection);
        QSqlQuery q(admin(QStringLiteral("postgres")));
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    bool ready() const { return m_ready; }

    // A counselor's own login role, granted veldantis_counselor as the
    // README tells the administrator (after --init-server made that role).
    static inline const QString COUNSELOR = QStringLiteral("veldantis_test_counselor");
    bool addCounselor()
    {
        QSqlQuery q(raw());
        return q.exec(QStringLiteral("DO $$ BEGIN CREATE ROLE %1 LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; "
                                     "END $$").arg(COUNSELOR))
            && q.exec(QStringLiteral("GRANT veldantis_counselor TO %1").arg(COUNSELOR));
    }
    // The address of this database for `role` (the superuser by default).
    QString uri(const QString& role = {}) const
    {
        return QStringLiteral("postgresql:///%1?host=%2&user=%3")
            .arg(m_name, QString::fromLocal8Bit(qgetenv("VELDANTIS_TEST_PGHOST")),
                 role.isEmpty() ? QString::fromLocal8Bit(qgetenv("VELDANTIS_TEST_PGUSER")) : role);
    }
    // The address of this database through PgBouncer. Its pool for `role`
    // is filled first, so that one client's transactions alternate between
    // two server connections as a busy district's do.
    QString pooledUri(const QString& role)
    {
        const QString host = qEnvironmentVariable("VELDANTIS_TEST_PGBOUNCER_HOST");
        const QString port = qEnvironmentVariable("VELDANTIS_TEST_PGBOUNCER_PORT", QStringLiteral("6432"));
        std::vector<QSqlDatabase> clients;
        for (int i = 0; i < 2; ++i) {
            const QString name = QStringLiteral("%1-warm-%2").arg(m_name).arg(++s_warm);
            m_connections << name;
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(host);
            db.setPort(port.toInt());
            db.setDatabaseName(m_name);
            db.setUserName(role);
            if (db.open())
                QSqlQuery(db).exec(QStringLiteral("BEGIN"));
            clients.push_back(db);
        }
        for (QSqlDatabase& db : clients) {
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4").arg(m_name, host, port, role);
    }
    // A plain connection to this database as `role`, for preparing and looking.
    QSqlDatabase raw(const QString& role = {})
    {
        const QString connection = m_name + u'-' + role;
        if (QSqlDatabase::contains(connection))
            return QSqlDatabase::database(connection);
        m_connections << connection;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        fill(db, m_name, role);
        if (!db.open())
            qWarning() << "cannot connect" << db.lastError().text();
        return db;
    }

private:
    static void fill(QSqlDatabase& db, const QString& database, const QString& role)
    {
        db.setHostName(QString::fromLocal8Bit(qgetenv("VELDANTIS_TEST_PGHOST")));
        db.setDatabaseName(database);
        db.setUserName(role.isEmpty() ? QString::fromLocal8Bit(qgetenv("VELDANTIS_TEST_PGUSER")) : role);
    }
    static QSqlDatabase admin(const QString& database)
    {
        const QString connection = QStringLiteral("pg-admin");
        if (QSqlDatabase::contains(connection))
            return QSqlDatabase::database(connection);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        fill(db, database, {});
        db.open();
        return db;
    }

    static inline int s_counter = 0;
    static inline int s_warm = 0;
    QString m_name;
    QStringList m_connections;
    bool m_ready = false;
};

#define REQUIRE_SERVER()                                                                         \
    do {                                                                                         \
        if (!ServerDatabase::available())                                                        \
            QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)"); \
    } while (false)
