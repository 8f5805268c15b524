#pragma once

#include "storeerror.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

// The tables of the store and the numbered steps that build them. Internal
// to vd_data, apart from the names (used by the record set's callers).

namespace veldantis {

class Engine;

// The table and field names.
namespace db {
inline const QString USERS = QStringLiteral("用户");
inline const QString QUESTIONS = QStringLiteral("题目");
inline const QString OCCUPATIONS = QStringLiteral("结果");
inline const QString ID = QStringLiteral("id");
inline const QString NAME = QStringLiteral("name");
inline const QString PASSWORD = QStringLiteral("password");
inline const QString RESULT = QStringLiteral("Result");
inline const QString QUESTION_TEXT = QStringLiteral("题目");
inline const QString CODE = QStringLiteral("代码");
inline const QString JOBS = QStringLiteral("职业");
// The score fields of 用户, in the order C, R, I, E, S, A.
inline const QStringList SCORE_FIELDS = {QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("I"),
                                         QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("A")};
// Every completed test, one row each (version 2): the user's id and name,
// the six scores under SCORE_FIELDS, the code text under CODE, and the
// start and completion times in UTC as text 'YYYY-MM-DDTHH:MM:SSZ'.
inline const QString TESTS = QStringLiteral("测评记录");
inline const QString USER_ID = QStringLiteral("用户id");
inline const QString USER_NAME = QStringLiteral("用户名");
inline const QString STARTED = QStringLiteral("开始时间");
inline const QString COMPLETED = QStringLiteral("完成时间");
// The answers of a test under way (version 3): one row per user and question.
inline const QString PROGRESS = QStringLiteral("未完成答案");
inline const QString QUESTION_NO = QStringLiteral("题号");
inline const QString ANSWER = QStringLiteral("答案");  // "是" or "否"
inline const QString ANSWER_YES = QStringLiteral("是");
inline const QString ANSWER_NO = QStringLiteral("否");
// On a server only (version 4): what proves that a seat knows the student's
// password, as hex text. The salt of the key the seat derives from the
// password, and the SHA-256 digest of that key; never the key itself.
inline const QString KEY_SALT = QStringLiteral("密钥盐");
inline const QString KEY_DIGEST = QStringLiteral("密钥摘要");
// The school's roster (version 5): one row per student number, with the
// account that claimed it (NULL until then).
inline const QString ROSTER = QStringLiteral("名单");
inline const QString STUDENT_NO = QStringLiteral("学号");
inline const QString FULL_NAME = QStringLiteral("姓名");
inline const QString CLASS_NAME = QStringLiteral("班级");
// 测评记录's answers of the test (version 5): one character per question,
// ANSWER_YES or ANSWER_NO, in question order; NULL for older rows.
inline const QString TEST_ANSWERS = QStringLiteral("答案");
}  // namespace db

// The version that brought the roster and each test's answers.
inline constexpr int ROSTER_VERSION = 5;

// The questionnaire's items: a question bank holds at least this many.
inline constexpr int QUESTION_BANK_SIZE = 60;

namespace detail {

struct Column {
    QString name;
    const char* type;
};

struct TableSchema {
    QString name;
    std::vector<Column> columns;  // without id
    QString indexedColumn;        // empty: no index
};

// The number (from 1) of the first question among the bank's first
// QUESTION_BANK_SIZE rows (one text each) that is NULL or only white space;
// 0 when there is none.
int firstEmptyQuestion(const std::vector<QVariantList>& texts);

// The three tables of the first version; only these names ever become part
// of a record-set statement.
const std::vector<TableSchema>& baseTables();
const TableSchema* findTable(const QString& name);  // nullptr when it is not one of ours
// The record of completed tests, added by version 2.
const TableSchema& testsTable();

// One step from version - 1 to `version`, in engine-neutral SQL. A step
// for servers only (the seats' functions and roles) is skipped by files, and
// a file's version jumps over its number.
struct UpgradeStep {
    int version;
    QStringList (*statements)(const Engine& engine);
    bool serverOnly = false;
};
const std::vector<UpgradeStep>& upgradeSteps();
// The version this program writes on a file (server: false) or on a server:
// the last step's that applies.
int schemaVersion(bool server = false);

// Runs the steps above `fromVersion` and records the new version, inside
// the caller's write transaction.
StoreError upgrade(const QSqlDatabase& db, Engine& engine, int fromVersion, StoreError::Operation op);

// Decides, reading only, whether the tables are ours: the base tables with
// their columns, at least QUESTION_BANK_SIZE questions, a version this
// program knows, and the tables that version added. An error of kind NotOurs or Damaged otherwise.
StoreError checkTables(const QSqlDatabase& db, Engine& engine);

}  // namespace detail
}  // namespace veldantis
