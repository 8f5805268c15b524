#pragma once

// A fresh database on the throwaway PostgreSQL server that the test command
// starts (VELDANTIS_TEST_PGHOST: its socket folder; VELDANTIS_TEST_PGUSER:
// a superuser). Dropped again when the fixture goes.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTest>

class ServerDatabase {
public:
    static bool available() { return !qEnvironmentVariableIsEmpty("VELDANTIS_TEST_PGHOST"); }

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
    // The address of this database for `role` (the superuser by default).
    QString uri(const QString& role = {}) const
    {
        return QStringLiteral("postgresql:///%1?host=%2&user=%3")
            .arg(m_name, QString::fromLocal8Bit(qgetenv("VELDANTIS_TEST_PGHOST")),
                 role.isEmpty() ? QString::fromLocal8Bit(qgetenv("VELDANTIS_TEST_PGUSER")) : role);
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
    QString m_name;
    QStringList m_connections;
    bool m_ready = false;
};

#define REQUIRE_SERVER()                                                                         \
    do {                                                                                         \
        if (!ServerDatabase::available())                                                        \
            QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)"); \
    } while (false)
