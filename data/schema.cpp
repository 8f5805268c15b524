#include "schema.h"

#include "assessmentdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

namespace veldantis::detail {

const std::vector<TableSchema>& ourTables()
{
    static const std::vector<TableSchema> tables = {
        {db::USERS,
         {{db::NAME, "TEXT"},
          {db::PASSWORD, "TEXT"},
          {QStringLiteral("C"), "INTEGER"},
          {QStringLiteral("R"), "INTEGER"},
          {QStringLiteral("I"), "INTEGER"},
          {QStringLiteral("E"), "INTEGER"},
          {QStringLiteral("S"), "INTEGER"},
          {QStringLiteral("A"), "INTEGER"},
          {db::RESULT, "TEXT"}},
         db::NAME},
        {db::QUESTIONS, {{db::QUESTION_TEXT, "TEXT"}}, QString()},
        {db::OCCUPATIONS, {{db::CODE, "TEXT"}, {db::JOBS, "TEXT"}}, db::CODE},
    };
    return tables;
}

const TableSchema* findTable(const QString& name)
{
    for (const TableSchema& t : ourTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

QString driverDetail(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QString() : QStringLiteral("（%1）").arg(text);
}

QString createTableStatement(const TableSchema& t)
{
    QStringList defs{quoted(QString::fromLatin1(ID)) + QStringLiteral(" INTEGER PRIMARY KEY")};
    for (const Column& c : t.columns)
        defs << quoted(c.name) + u' ' + QString::fromLatin1(c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), defs.join(QStringLiteral(", ")));
}

namespace sqlite {

constexpr int BUSY_TIMEOUT_MS = 5000;

bool open(QSqlDatabase& db, const QString& path, Mode mode)
{
    QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    uri += mode == Mode::ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    db.setDatabaseName(uri);
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BUSY_TIMEOUT_MS);
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    return db.open();
}

bool beginWrite(QSqlDatabase& db, QSqlError* error)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    *error = q.lastError();
    return false;
}

bool commit(QSqlDatabase& db, QSqlError* error)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("COMMIT")))
        return true;
    *error = q.lastError();
    return false;
}

void rollback(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("ROLLBACK"));  // nothing to do when it fails: the transaction is gone
}

}  // namespace sqlite
}  // namespace veldantis::detail
