/*
 * Wraps one named Qt SQL connection to a SQLite file. openAssessmentDatabase checks or creates the
 * file before that connection is made, and every later call looks the connection up by its name.
 * Two kinds of access share the connection: a cursor-style record set over one table, and direct
 * calls for users, results and occupations. Each failure leaves a message in m_lastError and
 * returns false, nullopt or Failed. Writes run between sqlite::beginWrite and commit, and
 * failWrite rolls back before it records the message.
 */
#include "assessmentdatabase.h"

#include "databasefile.h"
#include "schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <utility>

// holland.mdb is a SQLite file reached through Qt SQL; schema.h holds the
// tables and the SQL helpers, databasefile.h the checks and the creation of
// the file.
//
// The record set is a snapshot: openTable() reads the ids and values of the
// whole table in id order, and the move operations only change the current
// index. Written values wait in m_pending until updateRow() stores them;
// moving away from a row, or opening a table, drops values not yet stored
// (and a row added but not yet stored). Writes through the indexed operations
// (addUserIfAbsent, saveResult) show in the record set at its next openTable().

namespace veldantis {

using namespace detail;

namespace {

// Qt keys connections by name, so each instance gets its own name. The counter is atomic so that
// two constructors never draw the same number.
QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("数据库连接1-%1").arg(++counter);
}

}  // namespace

// No connection is made here; openAssessmentDatabase must succeed before any other call can work.
AssessmentDatabase::AssessmentDatabase(QString filePath)
    : m_filePath(std::move(filePath)), m_connectionName(nextConnectionName())
{
}

AssessmentDatabase::~AssessmentDatabase()
{
    closeConnection();
}

void AssessmentDatabase::closeConnection()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The handle lives in its own scope so it is destroyed before removeDatabase. Qt expects
        // no live handle when a connection is removed.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString AssessmentDatabase::absolutePath() const
{
    return QFileInfo(m_filePath).absoluteFilePath();
}

QString AssessmentDatabase::refuse(const QString& reason)
{
    // The message names the absolute path with native separators, is kept as m_lastError and is
    // also returned.
    m_lastError = QStringLiteral("无法使用数据库文件 ") + QDir::toNativeSeparators(absolutePath())
                  + QStringLiteral("：") + reason;
    return m_lastError;
}

bool AssessmentDatabase::isOpen() const
{
    // contains() is checked first, so database() is never asked for a name that was never added.
    return QSqlDatabase::contains(m_connectionName)
           && QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool AssessmentDatabase::openAssessmentDatabase()
{
    m_lastError.clear();
    const QString path = absolutePath();
    // An open connection is reused only while its file still exists at the path.
    if (isOpen()) {
        if (QFileInfo::exists(path))
            return true;
        // The file was removed or moved away behind our back: writing on
        // through the old connection would land in a file nobody sees again.
        closeConnection();
    }

    const QFileInfo info(path);
    // A directory at the path is refused. A missing file is created and seeded first.
    if (info.isDir()) {
        refuse(QStringLiteral("该路径是一个文件夹"));
        return false;
    }
    if (!info.exists()) {
        // Empty also when another program made the file meanwhile: it is checked below.
        const QString problem = createSeededFile(path, m_connectionName);
        if (!problem.isEmpty()) {
            refuse(problem);
            return false;
        }
    }
    // Every file, whether new or existing, must pass checkOurDatabase before a connection is
    // opened on it.
    const QString reason = checkOurDatabase(path, m_connectionName);
    if (!reason.isEmpty()) {
        refuse(reason);
        return false;
    }
    return openConnection(path);
}

bool AssessmentDatabase::openConnection(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite::DRIVER, m_connectionName);
    if (sqlite::open(db, path, sqlite::Mode::ReadWrite))
        return true;
    refuse(QStringLiteral("无法打开该文件") + driverDetail(db.lastError()));
    // The handle is dropped before removeDatabase, for the same reason as in closeConnection.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    return false;
}

bool AssessmentDatabase::requireOpen(const QString& action)
{
    // Clearing first means a call that succeeds leaves m_lastError empty.
    m_lastError.clear();
    if (isOpen())
        return true;
    m_lastError = action + QStringLiteral("：数据库尚未打开");
    return false;
}

// Rolls back whatever transaction is open. It always returns false, so callers can return its
// result directly.
bool AssessmentDatabase::failWrite(const QString& action, const QString& detail)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    sqlite::rollback(db);
    m_lastError = action + detail;
    return false;
}

// ---- The shared record set ---------------------------------------------------

bool AssessmentDatabase::openTable(const QString& table)
{
    // Only tables known to the schema can be opened. The columns come from TableSchema, with the
    // id selected first.
    const TableSchema* schema = findTable(table);
    if (!schema) {
        m_lastError = QStringLiteral("打开数据表失败：没有名为“%1”的数据表").arg(table);
        return false;
    }
    const QString action = QStringLiteral("无法读取数据表“%1”").arg(table);
    if (!requireOpen(action))
        return false;

    QStringList columns;
    // Because the id is column 0 of the query, each row's values are read from index i + 1.
    QStringList select{quoted(QString::fromLatin1(ID))};
    for (const Column& c : schema->columns) {
        columns << c.name;
        select << quoted(c.name);
    }
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                    .arg(select.join(QStringLiteral(", ")), quoted(table), quoted(QString::fromLatin1(ID))))) {
        m_lastError = action + driverDetail(q.lastError());
        return false;
    }
    std::vector<qint64> ids;
    std::vector<QVariantList> values;
    // The whole table is read into memory; later moves never go back to the database.
    while (q.next()) {
        ids.push_back(q.value(0).toLongLong());
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i + 1);
        values.push_back(std::move(row));
    }
    // An error while reading returns before any member changes, so the table opened earlier stays
    // current.
    if (q.lastError().isValid()) {
        m_lastError = action + driverDetail(q.lastError());
        return false;
    }

    // The record set is replaced only after a complete read. It starts at row 0 with no edits.
    m_table = table;
    m_columns = columns;
    m_rowIds = std::move(ids);
    m_rowValues = std::move(values);
    m_row = 0;
    m_rowIsNew = false;
    m_pending.clear();
    m_written.clear();
    return true;
}

int AssessmentDatabase::recordCount() const
{
    return static_cast<int>(m_rowIds.size());
}

bool AssessmentDatabase::atEnd() const
{
    // m_row equal to recordCount is the position after the last row. An empty table is always at
    // end.
    return m_row >= recordCount();
}

// Empty m_written means there are no edits. Both lists are sized at the first write to the current
// row.
void AssessmentDatabase::discardEdits()
{
    m_pending.clear();
    m_written.clear();
    if (m_rowIsNew) {
        // the added row was never stored: it leaves the record set
        m_rowIds.pop_back();
        m_rowValues.pop_back();
        m_rowIsNew = false;
    }
}

void AssessmentDatabase::moveFirst()
{
    discardEdits();
    m_row = 0;
}

void AssessmentDatabase::moveNext()
{
    discardEdits();
    // moveNext stops at the end position. It never goes past recordCount.
    if (m_row < recordCount())
        ++m_row;
}

void AssessmentDatabase::movePrevious()
{
    discardEdits();
    // Clamped to 0..recordCount, so from row 0 it stays at 0, and in an empty table it stays at 0.
    m_row = std::clamp(m_row - 1, 0, recordCount());
}

QString AssessmentDatabase::readTextField(const QString& field) const
{
    const qsizetype column = m_columns.indexOf(field);
    if (column < 0 || atEnd())
        return QString();
    // A value written but not yet stored shadows the snapshot, and only for that column.
    if (column < qsizetype(m_written.size()) && m_written[column])
        return m_pending.at(column).toString();
    return m_rowValues[m_row].at(column).toString();
}

void AssessmentDatabase::writeTextField(const QString& field, const QString& text)
{
    const qsizetype column = m_columns.indexOf(field);
    if (column < 0) {
        m_lastError = QStringLiteral("数据表“%1”没有可写的字段“%2”").arg(m_table, field);
        return;
    }
    if (atEnd()) {
        m_lastError = QStringLiteral("没有当前记录，字段“%1”没有写入").arg(field);
        return;
    }
    // The first write to a row allocates both lists, with every column marked unwritten.
    if (m_written.empty()) {
        m_pending = QVariantList(m_columns.size());
        m_written.assign(m_columns.size(), false);
    }
    m_pending[column] = text;
    m_written[column] = true;
}

void AssessmentDatabase::addRow()
{
    if (m_table.isEmpty()) {
        m_lastError = QStringLiteral("没有打开的数据表，无法添加记录");
        return;
    }
    discardEdits();
    // Id 0 is a placeholder until updateRow stores the row and reads the new id.
    m_rowIds.push_back(0);
    m_rowValues.push_back(QVariantList(m_columns.size()));
    m_row = recordCount() - 1;
    m_rowIsNew = true;
}

bool AssessmentDatabase::updateRow()
{
    const QString action = QStringLiteral("保存记录失败");
    if (!requireOpen(action))
        return false;
    if (m_table.isEmpty() || atEnd()) {
        m_lastError = action + QStringLiteral("：没有当前记录");
        return false;
    }
    QStringList fields;
    QVariantList values;
    // Only written columns are collected, in column order, so fields and values line up with the ?
    // marks.
    for (qsizetype i = 0; i < qsizetype(m_written.size()); ++i) {
        if (m_written[i]) {
            fields << quoted(m_columns.at(i));
            values << m_pending.at(i);
        }
    }
    // An existing row with no edits counts as saved without opening a transaction.
    if (fields.isEmpty() && !m_rowIsNew)
        return true;

    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlError error;
    if (!sqlite::beginWrite(db, &error))
        return failWrite(action, driverDetail(error));
    qint64 newId = 0;
    {
        QSqlQuery q(db);
        bool prepared = false;
        // A new row with nothing written is inserted with the table's default values.
        if (m_rowIsNew && fields.isEmpty()) {
            prepared = q.prepare(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table)));
        } else if (m_rowIsNew) {
            const QStringList marks(fields.size(), QStringLiteral("?"));
            prepared = q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoted(m_table), fields.join(QStringLiteral(", ")),
                                          marks.join(QStringLiteral(", "))));
        } else {
            QStringList assignments;
            for (const QString& f : fields)
                assignments << f + QStringLiteral(" = ?");
            prepared = q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                     .arg(quoted(m_table), assignments.join(QStringLiteral(", ")),
                                          quoted(QString::fromLatin1(ID))));
        }
        if (!prepared)
            return failWrite(action, driverDetail(q.lastError()));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        // The row id is bound last, matching the final ? in WHERE.
        if (!m_rowIsNew)
            q.bindValue(int(values.size()), m_rowIds[m_row]);
        if (!q.exec())
            return failWrite(action, driverDetail(q.lastError()));
        if (m_rowIsNew) {
            bool ok = false;
            newId = q.lastInsertId().toLongLong(&ok);
            if (!ok)
                return failWrite(action, QStringLiteral("：无法取得新记录的编号"));
        } else if (q.numRowsAffected() != 1) {
            return failWrite(action, QStringLiteral("：该记录已不在数据库中"));
        }
    }
    if (!sqlite::commit(db, &error))
        return failWrite(action, driverDetail(error));

    // After the commit, the written values are copied into the snapshot, so reads match the file
    // without calling openTable again.
    for (qsizetype i = 0; i < qsizetype(m_written.size()); ++i)
        if (m_written[i])
            m_rowValues[m_row][i] = m_pending.at(i);
    if (m_rowIsNew)
        m_rowIds[m_row] = newId;
    m_rowIsNew = false;
    m_pending.clear();
    m_written.clear();
    return true;
}

// ---- Indexed operations --------------------------------------------------------

std::optional<UserRecord> AssessmentDatabase::findUser(const QString& name)
{
    const QString action = QStringLiteral("查找用户时出错");
    if (!requireOpen(action))
        return std::nullopt;
    // Only the first row is read: the same rows as LIMIT 1, in plain SQL.
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 = ? ORDER BY %1")
                       .arg(quoted(QString::fromLatin1(ID)), quoted(db::NAME), quoted(db::PASSWORD),
                            quoted(db::USERS)))) {
        m_lastError = action + driverDetail(q.lastError());
        return std::nullopt;
    }
    q.bindValue(0, name);
    if (!q.exec()) {
        m_lastError = action + driverDetail(q.lastError());
        return std::nullopt;
    }
    // No matching user returns nullopt with m_lastError empty unless the read itself failed. That
    // is how callers tell a missing user from an error.
    if (!q.next()) {
        if (q.lastError().isValid())
            m_lastError = action + driverDetail(q.lastError());
        return std::nullopt;
    }
    return UserRecord{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

AssessmentDatabase::AddUserResult AssessmentDatabase::addUserIfAbsent(const QString& name,
                                                                      const QString& passwordHash)
{
    const QString action = QStringLiteral("无法保存新用户");
    if (!requireOpen(action))
        return AddUserResult::Failed;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlError error;
    // The check and the insert run in one transaction, so a failure at any step leaves no new row.
    if (!sqlite::beginWrite(db, &error)) {
        failWrite(action, driverDetail(error));
        return AddUserResult::Failed;
    }
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(quoted(QString::fromLatin1(ID)), quoted(db::USERS), quoted(db::NAME)))) {
            failWrite(action, driverDetail(q.lastError()));
            return AddUserResult::Failed;
        }
        q.bindValue(0, name);
        if (!q.exec()) {
            failWrite(action, driverDetail(q.lastError()));
            return AddUserResult::Failed;
        }
        const bool exists = q.next();
        if (q.lastError().isValid()) {
            failWrite(action, driverDetail(q.lastError()));
            return AddUserResult::Failed;
        }
        // finish() releases the SELECT before the same query object is prepared again.
        q.finish();
        if (exists) {
            // An existing name is not an error: the transaction is rolled back and m_lastError
            // stays empty.
            sqlite::rollback(db);
            return AddUserResult::Duplicate;
        }
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                           .arg(quoted(db::USERS), quoted(db::NAME), quoted(db::PASSWORD)))) {
            failWrite(action, driverDetail(q.lastError()));
            return AddUserResult::Failed;
        }
        q.bindValue(0, name);
        q.bindValue(1, passwordHash);
        if (!q.exec()) {
            failWrite(action, driverDetail(q.lastError()));
            return AddUserResult::Failed;
        }
    }
    if (!sqlite::commit(db, &error)) {
        failWrite(action, driverDetail(error));
        return AddUserResult::Failed;
    }
    return AddUserResult::Added;
}

bool AssessmentDatabase::saveResult(const QString& name, const std::array<int, 6>& scoresCRIESA,
                                    const QString& codeText)
{
    const QString action = QStringLiteral("测评结果没有保存");
    if (!requireOpen(action))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlError error;
    if (!sqlite::beginWrite(db, &error))
        return failWrite(action, driverDetail(error));
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // When several users share the name, the one with the lowest id is updated, the same row
        // findUser returns.
        if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                           .arg(quoted(QString::fromLatin1(ID)), quoted(db::USERS), quoted(db::NAME))))
            return failWrite(action, driverDetail(q.lastError()));
        q.bindValue(0, name);
        if (!q.exec())
            return failWrite(action, driverDetail(q.lastError()));
        if (!q.next()) {
            if (q.lastError().isValid())
                return failWrite(action, driverDetail(q.lastError()));
            return failWrite(action, QStringLiteral("：找不到用户“%1”的记录").arg(name));
        }
        const qint64 id = q.value(0).toLongLong();
        q.finish();

        // Columns are set in C R I E S A order to match scoresCRIESA, bound in the same order. For
        // example, scoresCRIESA[0] goes to C; then the code text, then the id.
        static const char* const letters[] = {"C", "R", "I", "E", "S", "A"};
        QStringList assignments;
        for (const char* letter : letters)
            assignments << quoted(QString::fromLatin1(letter)) + QStringLiteral(" = ?");
        assignments << quoted(db::RESULT) + QStringLiteral(" = ?");
        if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                           .arg(quoted(db::USERS), assignments.join(QStringLiteral(", ")),
                                quoted(QString::fromLatin1(ID)))))
            return failWrite(action, driverDetail(q.lastError()));
        int i = 0;
        for (int score : scoresCRIESA)
            q.bindValue(i++, score);
        q.bindValue(i++, codeText);
        q.bindValue(i, id);
        if (!q.exec())
            return failWrite(action, driverDetail(q.lastError()));
        // An update that touches no row means the user vanished after the SELECT, and everything
        // is rolled back.
        if (q.numRowsAffected() != 1)
            return failWrite(action, QStringLiteral("：找不到用户“%1”的记录").arg(name));
    }
    if (!sqlite::commit(db, &error))
        return failWrite(action, driverDetail(error));
    return true;
}

std::optional<QStringList> AssessmentDatabase::occupationsFor(const QString& code)
{
    const QString action = QStringLiteral("无法读取职业列表");
    if (!requireOpen(action))
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    // Jobs for the code are returned in id order. An empty list is a valid answer, distinct from
    // nullopt on failure.
    if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                       .arg(quoted(db::JOBS), quoted(db::OCCUPATIONS), quoted(db::CODE),
                            quoted(QString::fromLatin1(ID))))) {
        m_lastError = action + driverDetail(q.lastError());
        return std::nullopt;
    }
    q.bindValue(0, code);
    if (!q.exec()) {
        m_lastError = action + driverDetail(q.lastError());
        return std::nullopt;
    }
    QStringList jobs;
    while (q.next())
        jobs << q.value(0).toString();
    if (q.lastError().isValid()) {
        m_lastError = action + driverDetail(q.lastError());
        return std::nullopt;
    }
    return jobs;
}

}  // namespace veldantis
