#include "assessmentdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <utility>

// holland.mdb is a SQLite file reached through Qt SQL. The statements are
// plain SQL with bound parameters, so another Qt SQL driver could serve the
// same tables; everything that only SQLite understands (the file header, the
// URI that opens without creating, BEGIN IMMEDIATE, the hot-journal recovery)
// lives in the namespace `sqlite` below.
//
// The record set is a snapshot: openTable() reads the ids and values of the
// whole table in id order, and the move operations only change the current
// index. Written values wait in m_pending until updateRow() stores them;
// moving away from a row, or opening a table, drops values not yet stored
// (and a row added but not yet stored). Writes through the indexed operations
// (addUserIfAbsent, saveResult) show in the record set at its next openTable().

namespace veldantis {
namespace {

constexpr int MIN_QUESTIONS = 60;
constexpr auto ID = "id";

struct Column {
    QString name;
    const char* type;
};

struct TableSchema {
    QString name;
    std::vector<Column> columns;  // without id
    QString indexedColumn;        // empty: no index
};

// Our file format. Table and field names cannot be bound as parameters, so
// only the names listed here ever become part of a statement.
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

QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("数据库连接1-%1").arg(++counter);
}

// A short-lived connection (checking or seeding a file), removed when it
// goes out of scope.
class ScopedConnection {
public:
    explicit ScopedConnection(const QString& name) : m_name(name) {}
    ~ScopedConnection()
    {
        if (!QSqlDatabase::contains(m_name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// ---- Everything specific to SQLite -----------------------------------------
namespace sqlite {

const QString DRIVER = QStringLiteral("QSQLITE");
constexpr int BUSY_TIMEOUT_MS = 5000;

enum class Mode { ReadOnly, ReadWrite };

// Opens an existing file only: a file that vanished is not silently created
// again as an empty database.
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

// Takes the write lock at the start, so that a check followed by an insert
// cannot interleave with another program writing the same file.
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

constexpr char MAGIC[] = "SQLite format 3";  // followed by a zero byte
constexpr int HEADER_SIZE = 100;

// Looks at the first bytes of the file without opening it as a database.
// Returns the reason it cannot be ours, or an empty text.
QString headerProblem(const QString& path, bool checkSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取该文件");
    const qint64 size = file.size();
    const QByteArray head = file.read(HEADER_SIZE);
    if (size == 0)
        return QStringLiteral("文件是空的，不是本程序的数据库");
    if (head.size() < HEADER_SIZE || !head.startsWith(QByteArray(MAGIC, sizeof MAGIC)))
        return QStringLiteral("文件已损坏或不是本程序的数据库");
    if (!checkSize)
        return QString();
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const quint32 rawPageSize = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const bool powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (!powerOfTwo || size % pageSize != 0)
        return QStringLiteral("文件已损坏或不完整");
    // The page count in the header is valid when the change counter matches
    // the "version valid for" number.
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const bool countValid = qFromBigEndian<quint32>(bytes + 24) == qFromBigEndian<quint32>(bytes + 92);
    if (countValid && pages != 0 && qint64(pages) * pageSize > size)
        return QStringLiteral("文件已损坏或不完整");
    return QString();
}

// A program killed in the middle of a write leaves a hot journal beside the
// file; SQLite undoes the unfinished write at the next read, which needs a
// read-write connection. Only a SQLite file with a journal beside it gets here.
void recoverInterruptedWrite(const QString& path, const QString& connectionName)
{
    if (QFileInfo(path + QStringLiteral("-journal")).size() <= 0)
        return;
    ScopedConnection c(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, connectionName);
    if (!open(db, path, Mode::ReadWrite))
        return;  // the read-only check below reports the file
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));  // its outcome shows in that check too
}

// A query that reads the schema: fails on a damaged file or one that is not
// a database at all, where Qt's open() still succeeds.
bool canReadSchema(QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next();
}

}  // namespace sqlite

QString createTableStatement(const TableSchema& t)
{
    QStringList defs{quoted(QString::fromLatin1(ID)) + QStringLiteral(" INTEGER PRIMARY KEY")};
    for (const Column& c : t.columns)
        defs << quoted(c.name) + u' ' + QString::fromLatin1(c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), defs.join(QStringLiteral(", ")));
}

// Rows of a tab-separated seed file; lines starting with '#' and blank lines
// are skipped.
std::vector<QStringList> readSeed(const QString& resource)
{
    std::vector<QStringList> rows;
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        rows.push_back(line.split(u'\t'));
    }
    return rows;
}

// Creates the tables and fills 题目 and 结果 in one transaction.
QString seed(QSqlDatabase& db)
{
    std::vector<QString> questions;
    for (const QStringList& row : readSeed(QStringLiteral(":/seed/questions.tsv")))
        if (row.size() >= 4)
            questions.push_back(row.at(3));
    std::vector<std::pair<QString, QString>> occupations;
    for (const QStringList& row : readSeed(QStringLiteral(":/seed/occupations.tsv")))
        if (row.size() >= 2)
            occupations.emplace_back(row.at(0), row.at(1));
    if (questions.size() < MIN_QUESTIONS || occupations.empty())
        return QStringLiteral("程序内置的题目或职业数据不完整");

    QSqlError error;
    if (!sqlite::beginWrite(db, &error))
        return QStringLiteral("无法写入新建的文件") + driverDetail(error);
    auto fail = [&db](const QSqlQuery& q) {
        const QString reason = QStringLiteral("无法写入新建的文件") + driverDetail(q.lastError());
        sqlite::rollback(db);
        return reason;
    };
    {
        QSqlQuery q(db);
        for (const TableSchema& t : ourTables()) {
            if (!q.exec(createTableStatement(t)))
                return fail(q);
            if (!t.indexedColumn.isEmpty()
                && !q.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                               .arg(quoted(t.name + u'_' + t.indexedColumn), quoted(t.name),
                                    quoted(t.indexedColumn))))
                return fail(q);
        }
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                           .arg(quoted(db::QUESTIONS), quoted(db::QUESTION_TEXT))))
            return fail(q);
        for (const QString& text : questions) {
            q.bindValue(0, text);
            if (!q.exec())
                return fail(q);
        }
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                           .arg(quoted(db::OCCUPATIONS), quoted(db::CODE), quoted(db::JOBS))))
            return fail(q);
        for (const auto& [code, jobs] : occupations) {
            q.bindValue(0, code);
            q.bindValue(1, jobs);
            if (!q.exec())
                return fail(q);
        }
    }
    if (!sqlite::commit(db, &error)) {
        sqlite::rollback(db);
        return QStringLiteral("无法写入新建的文件") + driverDetail(error);
    }
    return QString();
}

}  // namespace

AssessmentDatabase::AssessmentDatabase(QString filePath)
    : m_filePath(std::move(filePath)), m_connectionName(nextConnectionName())
{
}

AssessmentDatabase::~AssessmentDatabase()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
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
    m_lastError = QStringLiteral("无法使用数据库文件 ") + QDir::toNativeSeparators(absolutePath())
                  + QStringLiteral("：") + reason;
    return m_lastError;
}

bool AssessmentDatabase::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
           && QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool AssessmentDatabase::openAssessmentDatabase()
{
    m_lastError.clear();
    if (isOpen())
        return true;

    const QString path = absolutePath();
    const QFileInfo info(path);
    if (info.isDir()) {
        refuse(QStringLiteral("该路径是一个文件夹"));
        return false;
    }
    if (!info.exists()) {
        bool appearedMeanwhile = false;
        if (!createSeededFile(path, &appearedMeanwhile) && !appearedMeanwhile)
            return false;  // m_lastError set
    }
    const QString reason = checkOurDatabase(path);
    if (!reason.isEmpty()) {
        refuse(reason);
        return false;
    }
    return openConnection(path);
}

// Decides, without writing anything, whether the file is one of our
// databases: a SQLite file holding the three tables with their columns and at
// least MIN_QUESTIONS questions.
QString AssessmentDatabase::checkOurDatabase(const QString& path)
{
    QString problem = sqlite::headerProblem(path, false);
    if (!problem.isEmpty())
        return problem;
    // An unfinished write is undone first; the file is then checked like any other.
    sqlite::recoverInterruptedWrite(path, m_connectionName + QStringLiteral("-恢复"));
    problem = sqlite::headerProblem(path, true);
    if (!problem.isEmpty())
        return problem;

    ScopedConnection check(m_connectionName + QStringLiteral("-检查"));
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite::DRIVER, check.name());
    if (!sqlite::open(db, path, sqlite::Mode::ReadOnly))
        return QStringLiteral("无法打开该文件") + driverDetail(db.lastError());
    if (!sqlite::canReadSchema(db))
        return QStringLiteral("文件已损坏或不是本程序的数据库");

    const QStringList present = db.tables(QSql::Tables);
    const bool anyOfOurs = std::any_of(ourTables().begin(), ourTables().end(),
                                       [&](const TableSchema& t) { return present.contains(t.name); });
    if (!anyOfOurs)
        return QStringLiteral("文件不是本程序的数据库");
    for (const TableSchema& t : ourTables()) {
        if (!present.contains(t.name))
            return QStringLiteral("缺少数据表“%1”").arg(t.name);
        const QSqlRecord record = db.record(t.name);
        QStringList needed{QString::fromLatin1(ID)};
        for (const Column& c : t.columns)
            needed << c.name;
        for (const QString& field : needed)
            if (!record.contains(field))
                return QStringLiteral("数据表“%1”缺少字段“%2”").arg(t.name, field);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(db::QUESTIONS))) || !q.next())
        return QStringLiteral("文件已损坏") + driverDetail(q.lastError());
    if (q.value(0).toLongLong() < MIN_QUESTIONS)
        return QStringLiteral("题目少于%1道").arg(MIN_QUESTIONS);
    return QString();
}

// Builds the file under a temporary name in the same folder and renames it
// into place, so that no half-made file ever carries the real name. The
// rename never replaces a file: when one appeared meanwhile, the new file is
// discarded and *appearedMeanwhile tells the caller to use the other one.
bool AssessmentDatabase::createSeededFile(const QString& path, bool* appearedMeanwhile)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) {
        refuse(QStringLiteral("文件夹不存在"));
        return false;
    }
    if (!folder.isDir()) {
        refuse(QStringLiteral("上级路径不是文件夹"));
        return false;
    }

    QTemporaryFile temp(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX.tmp")));
    if (!temp.open()) {
        refuse(QStringLiteral("无法在该文件夹中创建文件"));
        return false;
    }
    const QString tempPath = temp.fileName();
    // QTemporaryFile makes the file private to its owner; a database file
    // gets the permissions SQLite itself would give it.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const auto removeJournal = [&tempPath] { QFile::remove(tempPath + QStringLiteral("-journal")); };

    QString problem;
    {
        ScopedConnection seeding(m_connectionName + QStringLiteral("-新建"));
        QSqlDatabase db = QSqlDatabase::addDatabase(sqlite::DRIVER, seeding.name());
        if (!sqlite::open(db, tempPath, sqlite::Mode::ReadWrite))
            problem = QStringLiteral("无法在该文件夹中创建文件") + driverDetail(db.lastError());
        else
            problem = seed(db);
    }
    removeJournal();
    if (!problem.isEmpty()) {
        refuse(problem);
        return false;  // the temporary file removes itself
    }
    if (!temp.rename(path)) {
        temp.remove();
        if (QFileInfo::exists(path)) {
            *appearedMeanwhile = true;
            return false;
        }
        refuse(QStringLiteral("无法在该文件夹中创建文件"));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

bool AssessmentDatabase::openConnection(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite::DRIVER, m_connectionName);
    if (sqlite::open(db, path, sqlite::Mode::ReadWrite))
        return true;
    refuse(QStringLiteral("无法打开该文件") + driverDetail(db.lastError()));
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    return false;
}

bool AssessmentDatabase::requireOpen(const QString& action)
{
    m_lastError.clear();
    if (isOpen())
        return true;
    m_lastError = action + QStringLiteral("：数据库尚未打开");
    return false;
}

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
    const TableSchema* schema = findTable(table);
    if (!schema) {
        m_lastError = QStringLiteral("打开数据表失败：没有名为“%1”的数据表").arg(table);
        return false;
    }
    const QString action = QStringLiteral("无法读取数据表“%1”").arg(table);
    if (!requireOpen(action))
        return false;

    QStringList columns;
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
    while (q.next()) {
        ids.push_back(q.value(0).toLongLong());
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i + 1);
        values.push_back(std::move(row));
    }
    if (q.lastError().isValid()) {
        m_lastError = action + driverDetail(q.lastError());
        return false;
    }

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
    return m_row >= recordCount();
}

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
    if (m_row < recordCount())
        ++m_row;
}

void AssessmentDatabase::movePrevious()
{
    discardEdits();
    m_row = std::clamp(m_row - 1, 0, recordCount());
}

QString AssessmentDatabase::readTextField(const QString& field) const
{
    const qsizetype column = m_columns.indexOf(field);
    if (column < 0 || atEnd())
        return QString();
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
    for (qsizetype i = 0; i < qsizetype(m_written.size()); ++i) {
        if (m_written[i]) {
            fields << quoted(m_columns.at(i));
            values << m_pending.at(i);
        }
    }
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
        q.finish();
        if (exists) {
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
