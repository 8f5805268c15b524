#include "databasefile.h"

#include "assessmentdatabase.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <utility>
#include <vector>

namespace veldantis::detail {
namespace {

constexpr int MIN_QUESTIONS = 60;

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

}  // namespace

// ---- The file checks only SQLite understands ------------------------------------
namespace sqlite {
namespace {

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

}  // namespace
}  // namespace sqlite

namespace {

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

QString checkOurDatabase(const QString& path, const QString& connectionName)
{
    QString problem = sqlite::headerProblem(path, false);
    if (!problem.isEmpty())
        return problem;
    // An unfinished write is undone first; the file is then checked like any other.
    sqlite::recoverInterruptedWrite(path, connectionName + QStringLiteral("-恢复"));
    problem = sqlite::headerProblem(path, true);
    if (!problem.isEmpty())
        return problem;

    ScopedConnection check(connectionName + QStringLiteral("-检查"));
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
// discarded and the caller uses the other one.
QString createSeededFile(const QString& path, const QString& connectionName)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("文件夹不存在");
    if (!folder.isDir())
        return QStringLiteral("上级路径不是文件夹");

    QTemporaryFile temp(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX.tmp")));
    if (!temp.open())
        return QStringLiteral("无法在该文件夹中创建文件");
    const QString tempPath = temp.fileName();
    // QTemporaryFile makes the file private to its owner; a database file
    // gets the permissions SQLite itself would give it.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const auto removeJournal = [&tempPath] { QFile::remove(tempPath + QStringLiteral("-journal")); };

    QString problem;
    {
        ScopedConnection seeding(connectionName + QStringLiteral("-新建"));
        QSqlDatabase db = QSqlDatabase::addDatabase(sqlite::DRIVER, seeding.name());
        if (!sqlite::open(db, tempPath, sqlite::Mode::ReadWrite))
            problem = QStringLiteral("无法在该文件夹中创建文件") + driverDetail(db.lastError());
        else
            problem = seed(db);
    }
    removeJournal();
    if (!problem.isEmpty())
        return problem;  // the temporary file removes itself
    if (!temp.rename(path)) {
        temp.remove();
        if (QFileInfo::exists(path))
            return QString();
        return QStringLiteral("无法在该文件夹中创建文件");
    }
    temp.setAutoRemove(false);
    return QString();
}

}  // namespace veldantis::detail
