/*
 * Each RawSql holds its own named SQLite connection to one file. exec, rows and value all go
 * through run, which prepares the SQL and binds values by position. The destructor closes the
 * connection and removes it.
 */
#pragma once

// A plain Qt SQL connection for tests: prepares files the way another program
// (or an older version of ours) would, and looks at what the program stored.

#include <QDebug>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class RawSql {
public:
    // The counter gives each instance a distinct connection name, so several can be open on one
    // file at once. A failed open only warns, and later queries then fail and warn too.
    explicit RawSql(const QString& path) : m_name(QStringLiteral("raw-%1").arg(++s_counter))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qWarning() << "cannot open" << path << db.lastError().text();
    }
    ~RawSql()
    {
        {
            // This handle lives in an inner scope so it is gone before removeDatabase; otherwise
            // Qt reports the connection as still in use.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    RawSql(const RawSql&) = delete;
    RawSql& operator=(const RawSql&) = delete;

    bool exec(const QString& sql, const QVariantList& values = {})
    {
        // Passing false to database() fetches the connection without reopening it.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!run(q, sql, values))
            return false;
        return true;
    }

    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {})
    {
        QList<QVariantList> result;
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!run(q, sql, values))
            return result;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            result << row;
        }
        return result;
    }

    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        const QList<QVariantList> r = rows(sql, values);
        // Gives the first cell of the first row, or a null QVariant when there are no rows or no
        // columns.
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }

private:
    static bool run(QSqlQuery& q, const QString& sql, const QVariantList& values)
    {
        bool ok = q.prepare(sql);
        if (ok) {
            // Values fill the ? placeholders in order: the first value goes to the first
            // placeholder.
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, values.at(i));
            ok = q.exec();
        }
        // Prepare and exec failures both land here and are logged with the SQL text.
        if (!ok)
            qWarning() << "SQL failed:" << sql << q.lastError().text();
        return ok;
    }

    static inline int s_counter = 0;
    QString m_name;
};

// The whole file, or nothing when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
