/*
 * Decides whether a SQLite file's schema is the one this program builds, by building that schema
 * afresh in a database in memory and comparing the two table by table. checkSqliteSchema builds a
 * Reference up to the file's version, lists the reference's tables and hands each to compareTable,
 * which compares the table's kind, its columns and its indexes, then its CHECK and UNIQUE
 * constraints. The first difference ends the walk as a NotOurs refusal naming the table and, where
 * known, the column or index. Every read goes through rowsOf, so a schema that cannot be read
 * becomes Damaged, while Busy passes through unchanged.
 */
#include "sqliteschema.h"

#include "engine.h"
#include "schema.h"
#include "sql.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <map>

namespace veldantis::detail {

namespace {

using Kind = StoreError::Kind;

StoreError refused(Reason reason, const QString& subject = {}, const QString& field = {})
{
    return StoreError::make(Kind::NotOurs, Op::Open, reason, subject, field);
}

// The driver hands out its handle as a QVariant; the type name is checked before the cast, so a
// connection of another driver, or one with no driver, gives null rather than a wrong pointer.
sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// The collation SQLite uses for a column ("BINARY" unless declared).
QString collationOf(const QSqlDatabase& db, const QString& table, const QString& column)
{
    sqlite3* handle = handleOf(db);
    const char* collation = nullptr;
    // Any failure, a missing handle or a column SQLite does not know, gives an empty string; the
    // upper-casing lets "binary" and "BINARY" compare equal.
    if (!handle
        || sqlite3_table_column_metadata(handle, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                         nullptr, &collation, nullptr, nullptr, nullptr)
               != SQLITE_OK
        || !collation)
        return QString();
    return QString::fromUtf8(collation).toUpper();
}

// The schema the upgrade steps 1..version build, in a database in memory.
class Reference {
public:
    Reference(const Engine& engine, int version)
    {
        // One counter for the whole process, so two References alive at once never share a
        // connection name, even when built on different threads.
        static std::atomic<quint64> counter{0};
        m_name = QStringLiteral("参照-%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        m_ok = db.open();
        for (const UpgradeStep& step : upgradeSteps()) {
            // The loop stops at the first step above `version`, so steps are taken in the order
            // upgradeSteps lists them; after a failure m_ok stays false and nothing more runs.
            if (!m_ok || step.version > version)
                break;
            if (step.serverOnly)
                continue;  // a file's version jumps over the servers' steps
            for (const QString& statement : step.statements(engine))
                m_ok = m_ok && bool(execute(db, statement, {}, Op::Open));
        }
    }
    ~Reference()
    {
        {
            // The inner scope lets this handle go before removeDatabase, which otherwise finds the
            // connection still in use.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    bool ok() const { return m_ok; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_ok = false;
};

struct ColumnShape {
    QString type;
    // Each entry is "=value" or "<null>" as textOf writes it, compared as one list.
    QStringList rest;  // notnull, default, pk, hidden
    QString collation;
};

// A row as text, NULL told apart from an empty string.
QStringList textOf(const Row& row)
{
    QStringList text;
    for (const QVariant& v : row)
        text << (v.isNull() ? QStringLiteral("<null>") : u'=' + v.toString());
    return text;
}

// Rows of a query that only reads; an unreadable schema is a damaged file.
StoreResult<std::vector<Row>> rowsOf(const QSqlDatabase& db, const QString& statement,
                                     const QVariantList& values = {})
{
    auto rows = selectRows(db, statement, values, Op::Open);
    // Busy is kept as it is, so a file another program has locked is reported as busy, not
    // damaged.
    if (!rows && rows.error.kind != Kind::Busy)
        return StoreError::make(Kind::Damaged, Op::Open, Reason::Unreadable, {}, {}, rows.error.detail);
    return rows;
}

StoreResult<std::map<QString, ColumnShape>> columnsOf(const QSqlDatabase& db, const QString& table)
{
    const auto rows = rowsOf(db,
                             QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden "
                                            "FROM pragma_table_xinfo(?) ORDER BY cid"),
                             {table});
    if (!rows)
        return rows.error;
    std::map<QString, ColumnShape> columns;
    for (const Row& r : *rows) {
        const QString name = r.value(0).toString();
        // Keyed by name, so the order of the columns does not matter; the type is upper-cased so
        // "integer" matches "INTEGER".
        columns[name] = {r.value(1).toString().toUpper(), textOf(r.mid(2)), collationOf(db, table, name)};
    }
    return columns;
}

// name -> unique, origin, partial and the index's columns with their order and collation.
StoreResult<std::map<QString, QStringList>> indexesOf(const QSqlDatabase& db, const QString& table)
{
    const auto list = rowsOf(db, QStringLiteral("SELECT name, \"unique\", origin, partial "
                                                "FROM pragma_index_list(?)"),
                             {table});
    if (!list)
        return list.error;
    std::map<QString, QStringList> indexes;
    for (const Row& r : *list) {
        // shape[0] is unique, shape[1] the origin, shape[2] partial; each indexed column's row is
        // appended after them in seqno order.
        QStringList shape = textOf(r.mid(1));
        const auto columns = rowsOf(db, QStringLiteral("SELECT seqno, cid, name, \"desc\", coll, \"key\" "
                                                       "FROM pragma_index_xinfo(?) ORDER BY seqno"),
                                    {r.value(0)});
        if (!columns)
            return columns.error;
        for (const Row& c : *columns)
            shape << textOf(c);
        indexes[r.value(0).toString()] = shape;
    }
    return indexes;
}

// The CHECK constraints of a CREATE TABLE statement, each as its expression
// with the spaces taken out (outside quotes), sorted.
QStringList checkClauses(const QString& sql)
{
    QStringList clauses;
    const qsizetype n = sql.size();
    const auto skipQuoted = [&](qsizetype i) {
        const QChar open = sql.at(i);
        const QChar close = open == u'[' ? QChar(u']') : open;
        for (++i; i < n; ++i)
            if (sql.at(i) == close)
                return i;
        return n;
    };
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // Quoted text is skipped whole, so a word CHECK inside a string or a quoted name is never
        // taken as a constraint.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            i = skipQuoted(i);
            continue;
        }
        // CHECK must stand as a word of its own: "RECHECK" or "CHECKED" do not match.
        if (!sql.mid(i, 5).startsWith(QLatin1String("CHECK"), Qt::CaseInsensitive)
            || (i > 0 && isWord(sql.at(i - 1))) || (i + 5 < n && isWord(sql.at(i + 5))))
            continue;
        qsizetype j = i + 5;
        while (j < n && sql.at(j).isSpace())
            ++j;
        if (j >= n || sql.at(j) != u'(')
            continue;
        QString clause;
        int depth = 0;
        // Example: "CHECK ( answer IN ('a', 'b') )" gives "(answerIN('a','b'))": spaces outside
        // quotes dropped, quoted text copied with its spaces, stopping at the parenthesis that
        // brings depth back to 0.
        for (; j < n; ++j) {
            const QChar d = sql.at(j);
            if (d == u'\'' || d == u'"' || d == u'`' || d == u'[') {
                const qsizetype end = skipQuoted(j);
                clause += sql.mid(j, end - j + 1);
                j = end;
                continue;
            }
            if (!d.isSpace())
                clause += d;
            if (d == u'(')
                ++depth;
            else if (d == u')' && --depth == 0)
                break;
        }
        clauses << clause;
        i = j;
    }
    // Sorted, so the same constraints written in another order still compare equal.
    clauses.sort();
    return clauses;
}

// The CHECK and UNIQUE constraints of a table: a table without ours would
// take rows our writes never make (an answer "x", two answers to one question).
StoreError compareConstraints(const QSqlDatabase& file, const QSqlDatabase& ref, const QString& table,
                              const std::map<QString, QStringList>& fileIndexes,
                              const std::map<QString, QStringList>& refIndexes)
{
    for (const auto& [name, shape] : refIndexes) {
        // Origin "c" marks an index from CREATE INDEX; those from UNIQUE or PRIMARY KEY must be in
        // the file under the same name. Extra indexes in the file were already refused by
        // compareTable.
        const bool constraint = shape.value(1) != QLatin1String("=c");  // UNIQUE or PRIMARY KEY, not CREATE INDEX
        if (constraint && !fileIndexes.count(name))
            return refused(Reason::ConstraintDiffers, table);
    }
    const QString sqlQuery = QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
    const auto fileSql = rowsOf(file, sqlQuery, {table});
    const auto refSql = rowsOf(ref, sqlQuery, {table});
    if (!fileSql)
        return fileSql.error;
    if (!refSql)
        return refSql.error;
    if (fileSql->empty() || refSql->empty())
        return refused(Reason::MissingTable, table);
    // The whole sorted lists are compared: one CHECK missing, added or changed refuses the table.
    if (checkClauses(fileSql->front().value(0).toString()) != checkClauses(refSql->front().value(0).toString()))
        return refused(Reason::ConstraintDiffers, table);
    return {};
}

StoreError compareTable(const QSqlDatabase& file, const QSqlDatabase& ref, const QString& table)
{
    // Type, the WITHOUT ROWID flag and the STRICT flag, compared as one row.
    const QString kindQuery =
        QStringLiteral("SELECT type, wr, strict FROM pragma_table_list(?) WHERE schema = 'main'");
    const auto fileKind = rowsOf(file, kindQuery, {table});
    const auto refKind = rowsOf(ref, kindQuery, {table});
    if (!fileKind)
        return fileKind.error;
    if (!refKind)
        return refKind.error;
    if (fileKind->empty() || refKind->empty())
        return refused(Reason::MissingTable, table);
    if (textOf(fileKind->front()) != textOf(refKind->front()))
        return refused(Reason::TableKindDiffers, table);

    const auto fileColumns = columnsOf(file, table);
    const auto refColumns = columnsOf(ref, table);
    if (!fileColumns)
        return fileColumns.error;
    if (!refColumns)
        return refColumns.error;
    for (const auto& [name, shape] : *fileColumns) {
        const auto expected = refColumns->find(name);
        if (expected == refColumns->end())
            return refused(Reason::ExtraColumn, table, name);
        const ColumnShape& want = expected->second;
        // A column the file declares with no type is accepted against any reference type;
        // everything else must match exactly.
        const bool same = (shape.type == want.type || shape.type.isEmpty()) && shape.rest == want.rest
                          && shape.collation == want.collation;
        // The id column gets no such leeway: an empty type is refused too, and any difference is
        // reported as KeyDiffers.
        if (name == db::ID && (shape.type != want.type || !same))
            return refused(Reason::KeyDiffers, table);
        if (!same)
            return refused(Reason::ColumnDiffers, table, name);
    }
    // The opposite direction: a reference column absent from the file.
    for (const auto& [name, shape] : *refColumns)
        if (!fileColumns->count(name))
            return refused(Reason::MissingColumn, table, name);

    const auto fileIndexes = indexesOf(file, table);
    const auto refIndexes = indexesOf(ref, table);
    if (!fileIndexes)
        return fileIndexes.error;
    if (!refIndexes)
        return refIndexes.error;
    for (const auto& [name, shape] : *fileIndexes) {
        const auto expected = refIndexes->find(name);
        // Each index in the file must exist in the reference with an identical shape, its columns,
        // order and collations included.
        if (expected == refIndexes->end() || expected->second != shape)
            return refused(Reason::IndexDiffers, table, name);
    }
    return compareConstraints(file, ref, table, *fileIndexes, *refIndexes);
}

}  // namespace

// Defensive mode turns off the SQLite features that let ordinary SQL corrupt the file;
// trusted_schema OFF keeps functions not marked innocuous out of the schema's own objects. False
// when the handle is not SQLite's or either setting fails.
bool protectConnection(const QSqlDatabase& db)
{
    sqlite3* handle = handleOf(db);
    if (!handle || sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr)) != SQLITE_OK)
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
}

StoreError checkForeignObjects(const QSqlDatabase& db)
{
    // We make neither: a trigger fires on our own writes, a view can stand
    // in for one of our tables.
    const auto foreign = rowsOf(db, QStringLiteral("SELECT type, name FROM sqlite_master "
                                                   "WHERE type IN ('trigger', 'view') ORDER BY type, name"));
    if (!foreign)
        return foreign.error;
    // Only the first is reported: ordered by type, a trigger comes before any view.
    if (!foreign->empty()) {
        const Row& first = foreign->front();
        return refused(first.value(0).toString() == u"trigger" ? Reason::UnexpectedTrigger : Reason::UnexpectedView,
                       first.value(1).toString());
    }
    return {};
}

StoreError checkSqliteSchema(const QSqlDatabase& db, const Engine& engine, int version)
{
    // Built anew for each check and removed when it goes out of scope.
    const Reference reference(engine, version);
    if (!reference.ok())
        return StoreError::make(Kind::Unavailable, Op::Open, Reason::SeedIncomplete);
    // The reference's tables drive the walk; SQLite's own tables, named "sqlite…", are left out.
    const auto tables = rowsOf(reference.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                              "AND name NOT LIKE 'sqlite%' ORDER BY name"));
    if (!tables)
        return tables.error;
    for (const Row& t : *tables)
        if (StoreError e = compareTable(db, reference.db(), t.value(0).toString()); e.failed())
            return e;
    return {};
}

}  // namespace veldantis::detail
