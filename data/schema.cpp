/*
 * Defines the store's tables and brings a database up to the current schema version. baseTables
 * and testsTable describe tables as column lists, from which tableStatements builds CREATE TABLE
 * and index statements with the engine's id and name types; later versions write their SQL
 * directly. upgradeSteps lists numbered steps in ascending order, and upgrade runs each applicable
 * step above a store's version, then records the version schemaVersion computes. checkTables only
 * reads, and refuses a store as NotOurs or Damaged unless its tables, question bank and version
 * match what this code builds.
 */
#include "schema.h"

#include "engine.h"
#include "serverfunctions.h"
#include "sql.h"

#include <QSqlRecord>

#include <algorithm>

namespace veldantis::detail {

namespace {

// Builds one CREATE TABLE with id first, typed by the engine, then the schema's columns in order;
// 用户's name column alone takes the engine's name type instead of its listed TEXT. For 结果 this
// gives id, 代码 TEXT and 职业 TEXT.
QString createTableStatement(const TableSchema& t, const Engine& engine)
{
    QStringList defs{quoted(db::ID) + u' ' + engine.idColumnType()};
    for (const Column& c : t.columns) {
        const bool name = t.name == db::USERS && c.name == db::NAME;
        defs << quoted(c.name) + u' ' + (name ? engine.nameColumnType() : QString::fromLatin1(c.type));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), defs.join(QStringLiteral(", ")));
}

QStringList tableStatements(const TableSchema& t, const Engine& engine)
{
    QStringList statements{createTableStatement(t, engine)};
    // Only a table with an indexed column gets an index, named table_column, e.g. 用户_name; it is
    // UNIQUE only for 用户 and only when the engine asks for unique names, so 题目 gets no index and
    // 结果's index on 代码 is never unique.
    if (!t.indexedColumn.isEmpty())
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(t.name == db::USERS && engine.uniqueNames() ? QStringLiteral("UNIQUE ") : QString(),
                               quoted(t.name + u'_' + t.indexedColumn), quoted(t.name), quoted(t.indexedColumn));
    return statements;
}

// Version 1: 用户, 题目 and 结果, with the indexes the lookups use.
QStringList baseTableStatements(const Engine& engine)
{
    QStringList statements;
    for (const TableSchema& t : baseTables())
        statements << tableStatements(t, engine);
    return statements;
}

// Version 2: the record of completed tests, indexed by completion time for
// the date filters of the reports.
QStringList testsTableStatements(const Engine& engine)
{
    return tableStatements(testsTable(), engine);
}

// Version 3: the answers of tests under way, kept as they are given. The
// user is the name as 用户 stores it; the pair (user, question) is unique.
QStringList progressStatements(const Engine& engine)
{
    // The UNIQUE (name, 题号) pair is the conflict target the server's veldantis_keep_answer names,
    // and the CHECK admits only ANSWER_YES or ANSWER_NO, so a second answer to a question replaces
    // the first rather than adding a row.
    return {QStringLiteral("CREATE TABLE %1 (%2 %3, %4 TEXT NOT NULL, %5 INTEGER NOT NULL, "
                           "%6 TEXT NOT NULL CHECK (%6 IN ('%7', '%8')), UNIQUE (%4, %5))")
                .arg(quoted(db::PROGRESS), quoted(db::ID), engine.idColumnType(), quoted(db::NAME),
                     quoted(db::QUESTION_NO), quoted(db::ANSWER), db::ANSWER_YES, db::ANSWER_NO)};
}

// Version 5: the school's roster, and the answers of each completed test;
// on a server also the seats' functions that use them.
QStringList rosterStatements(const Engine& engine)
{
    // 学号 and 用户id are both UNIQUE, so a student number appears once and an account claims at most
    // one row, while 用户id stays NULL on any number of unclaimed rows. The ALTER gives 测评记录 its
    // answers column with no default, so rows already there hold NULL.
    QStringList statements{QStringLiteral("CREATE TABLE %1 (%2 %3, %4 TEXT NOT NULL UNIQUE, %5 TEXT NOT NULL, "
                           "%6 TEXT NOT NULL, %7 INTEGER UNIQUE)")
                .arg(quoted(db::ROSTER), quoted(db::ID), engine.idColumnType(), quoted(db::STUDENT_NO),
                     quoted(db::FULL_NAME), quoted(db::CLASS_NAME), quoted(db::USER_ID)),
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(quoted(db::TESTS), quoted(db::TEST_ANSWERS))};
    if (engine.isServer())
        statements << rosterFunctionStatements();
    return statements;
}

StoreError refused(StoreError::Kind kind, Reason reason, const QString& subject = {},
                   const QString& field = {}, const QString& detail = {})
{
    return StoreError::make(kind, Op::Open, reason, subject, field, detail);
}

}  // namespace

// Example: rows "a", " ", NULL give 2, the blank row counted from 1. A row with no value reads as
// a null QVariant and so counts as empty.
int firstEmptyQuestion(const std::vector<QVariantList>& texts)
{
    const int n = std::min(int(texts.size()), QUESTION_BANK_SIZE);
    for (int i = 0; i < n; ++i) {
        const QVariant text = texts[size_t(i)].value(0);
        if (text.isNull() || text.toString().trimmed().isEmpty())
            return i + 1;
    }
    return 0;
}

const std::vector<TableSchema>& baseTables()
{
    // Built once, on the first call; every later call returns the same vector, which keeps the
    // pointers findTable hands out valid.
    static const std::vector<TableSchema> tables = [] {
        std::vector<Column> users{{db::NAME, "TEXT"}, {db::PASSWORD, "TEXT"}};
        // 用户's columns end up as name, password, C, R, I, E, S, A, Result, the same score order
        // the server's functions write.
        for (const QString& score : db::SCORE_FIELDS)
            users.push_back({score, "INTEGER"});
        users.push_back({db::RESULT, "TEXT"});
        return std::vector<TableSchema>{
            {db::USERS, users, db::NAME},
            {db::QUESTIONS, {{db::QUESTION_TEXT, "TEXT"}}, QString()},
            {db::OCCUPATIONS, {{db::CODE, "TEXT"}, {db::JOBS, "TEXT"}}, db::CODE},
        };
    }();
    return tables;
}

const TableSchema* findTable(const QString& name)
{
    for (const TableSchema& t : baseTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

const TableSchema& testsTable()
{
    static const TableSchema table = [] {
        std::vector<Column> columns{{db::USER_ID, "INTEGER"}, {db::USER_NAME, "TEXT"},
                                    {db::STARTED, "TEXT"}, {db::COMPLETED, "TEXT"}};
        for (const QString& score : db::SCORE_FIELDS)
            columns.push_back({score, "INTEGER"});
        columns.push_back({db::CODE, "TEXT"});
        return TableSchema{db::TESTS, columns, db::COMPLETED};
    }();
    return table;
}

const std::vector<UpgradeStep>& upgradeSteps()
{
    // Append new steps here; a step never changes once released. The numbers
    // need not be consecutive: a store gets every step above its version.
    static const std::vector<UpgradeStep> steps = {
        {1, &baseTableStatements},
        {2, &testsTableStatements},
        {3, &progressStatements},
        {4, &serverFunctionStatements, true},
        {ROSTER_VERSION, &rosterStatements},
    };
    return steps;
}

// Takes the version of the last applicable step, the highest since the list ascends. Example: a
// file skips the server-only step 4 and still ends at 5, as does a server.
int schemaVersion(bool server)
{
    int version = 0;
    for (const UpgradeStep& step : upgradeSteps())
        if (server || !step.serverOnly)
            version = step.version;
    return version;
}

// Example: a file at version 2 runs steps 3 and 5, skips 4, and is recorded as 5. The first
// failing statement stops the run and its error is returned, leaving earlier statements for the
// caller's transaction to undo; the version is written only after every statement succeeded.
StoreError upgrade(const QSqlDatabase& db, Engine& engine, int fromVersion, StoreError::Operation op)
{
    const bool server = engine.isServer();
    // A store already at or above this program's version is left untouched and reported as no
    // error.
    if (fromVersion >= schemaVersion(server))
        return {};
    for (const UpgradeStep& step : upgradeSteps()) {
        if (step.version <= fromVersion || (step.serverOnly && !server))
            continue;
        for (const QString& statement : step.statements(engine))
            if (auto done = execute(db, statement, {}, op); !done)
                return done.error;
    }
    return engine.setSchemaVersion(db, schemaVersion(server), op);
}

StoreError checkTables(const QSqlDatabase& db, Engine& engine)
{
    using Kind = StoreError::Kind;
    const QStringList present = db.tables(QSql::Tables);
    const bool anyOfOurs = std::any_of(baseTables().begin(), baseTables().end(),
                                       [&](const TableSchema& t) { return present.contains(t.name); });
    // None of the three base tables present means a database of something else, told apart from
    // one of ours that lost a table.
    if (!anyOfOurs)
        return refused(Kind::NotOurs, Reason::ForeignTables);
    const auto lacks = [&](const TableSchema& t) -> StoreError {
        if (!present.contains(t.name))
            return refused(Kind::NotOurs, Reason::MissingTable, t.name);
        const QSqlRecord record = db.record(t.name);
        // id plus every listed column must exist; extra columns, such as the key columns a server
        // adds, are accepted.
        QStringList needed{db::ID};
        for (const Column& c : t.columns)
            needed << c.name;
        for (const QString& field : needed)
            if (!record.contains(field))
                return refused(Kind::NotOurs, Reason::MissingColumn, t.name, field);
        return {};
    };
    for (const TableSchema& t : baseTables())
        if (StoreError e = lacks(t); e.failed())
            return e;
    // A seat reads the questions on a server only through their function.
    const auto count = selectRows(db,
                                  engine.isServer()
                                      ? QStringLiteral("SELECT COUNT(*) FROM %1()").arg(SERVER_QUESTIONS_FUNCTION)
                                      : QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(db::QUESTIONS)),
                                  {}, Op::Open);
    // A busy store is passed on as it is, not reported as damaged.
    if (!count && count.error.kind == Kind::Busy)
        return count.error;
    if (!count || count->empty())
        return refused(Kind::Damaged, Reason::Unreadable, {}, {}, count ? QString() : count.error.detail);
    if (count->front().value(0).toLongLong() < QUESTION_BANK_SIZE)
        return refused(Kind::NotOurs, Reason::TooFewQuestions);
    // Both forms read the first QUESTION_BANK_SIZE questions in id order, the server's function
    // sorting by id itself.
    const QString firstQuestions =
        engine.isServer()
            ? QStringLiteral("SELECT * FROM %1() LIMIT %2").arg(SERVER_QUESTIONS_FUNCTION).arg(QUESTION_BANK_SIZE)
            : QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT %4")
                  .arg(quoted(db::QUESTION_TEXT), quoted(db::QUESTIONS), quoted(db::ID))
                  .arg(QUESTION_BANK_SIZE);
    const auto bank = selectRows(db, firstQuestions, {}, Op::Open);
    if (!bank)
        return bank.error.kind == Kind::Busy ? bank.error
                                             : refused(Kind::Damaged, Reason::Unreadable, {}, {}, bank.error.detail);
    if (const int empty = firstEmptyQuestion(*bank); empty > 0)
        return refused(Kind::Damaged, Reason::EmptyQuestion, QString::number(empty));
    const auto version = engine.schemaVersion(db, Op::Open);
    if (!version)
        return refused(Kind::Damaged, Reason::Unreadable, {}, {}, version.error.detail);
    // A store written by a newer program is refused rather than used.
    if (*version > schemaVersion(engine.isServer()))
        return refused(Kind::NotOurs, Reason::NewerVersion);
    if (*version >= 2) {
        if (StoreError e = lacks(testsTable()); e.failed())
            return e;
    }
    // From version 5 only the roster table's presence and 测评记录's answers column are checked, not
    // the roster's own columns.
    if (*version >= ROSTER_VERSION) {
        if (!present.contains(db::ROSTER))
            return refused(Kind::NotOurs, Reason::MissingTable, db::ROSTER);
        if (!db.record(db::TESTS).contains(db::TEST_ANSWERS))
            return refused(Kind::NotOurs, Reason::MissingColumn, db::TESTS, db::TEST_ANSWERS);
    }
    return {};
}

}  // namespace veldantis::detail
