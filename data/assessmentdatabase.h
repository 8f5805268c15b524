#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace veldantis {

// The table and field names of holland.mdb.
namespace db {
inline const QString USERS = QStringLiteral("用户");
inline const QString QUESTIONS = QStringLiteral("题目");
inline const QString OCCUPATIONS = QStringLiteral("结果");
inline const QString NAME = QStringLiteral("name");
inline const QString PASSWORD = QStringLiteral("password");
inline const QString RESULT = QStringLiteral("Result");
inline const QString QUESTION_TEXT = QStringLiteral("题目");
inline const QString CODE = QStringLiteral("代码");
inline const QString JOBS = QStringLiteral("职业");
}  // namespace db

struct UserRecord {
    qint64 id = 0;
    QString name;
    QString passwordHash;
};

// holland.mdb: one Qt SQL connection (数据库连接1) and one shared record set
// (记录集1) over a SQLite file. The data layer never talks to the user: every
// failure is returned, with a Chinese explanation in lastError().
class AssessmentDatabase {
public:
    explicit AssessmentDatabase(QString filePath);
    ~AssessmentDatabase();
    AssessmentDatabase(const AssessmentDatabase&) = delete;
    AssessmentDatabase& operator=(const AssessmentDatabase&) = delete;

    QString filePath() const { return m_filePath; }

    // Opens the file, creating and seeding it first when it does not exist.
    // A file that is not one of ours is refused and left untouched. Calling it
    // again while open keeps the connection and the record set as they are.
    bool openAssessmentDatabase();
    bool isOpen() const;

    // The whole user-facing text of the last failure:
    // "无法使用数据库文件 <full path>：<reason>", or another clear sentence.
    // Every operation that can fail clears it when it succeeds.
    QString lastError() const { return m_lastError; }

    // ---- The shared record set -------------------------------------------
    // Covers all rows of the table in stored order; the first row is current.
    bool openTable(const QString& table);
    QString currentTable() const { return m_table; }
    int recordCount() const;
    int currentRow() const { return m_row; }  // 0-based; recordCount() is one past the last
    bool atEnd() const;
    void moveFirst();
    void moveNext();      // may step once past the last row
    void movePrevious();  // never before the first row
    QString readTextField(const QString& field) const;  // empty when no current row
    void writeTextField(const QString& field, const QString& text);
    void addRow();
    bool updateRow();  // stores the written values of the current row

    // ---- Indexed operations used by the program's handlers ---------------
    // The first row in stored order whose name equals `name` exactly.
    std::optional<UserRecord> findUser(const QString& name);

    enum class AddUserResult { Added, Duplicate, Failed };
    // Checks for the name and inserts it in one BEGIN IMMEDIATE transaction.
    AddUserResult addUserIfAbsent(const QString& name, const QString& passwordHash);

    // Writes the six scores (C, R, I, E, S, A) and the code text into the first
    // row named `name`, in one transaction. False, with lastError(), when the
    // row does not exist or the write fails; no other row changes.
    bool saveResult(const QString& name, const std::array<int, 6>& scoresCRIESA,
                    const QString& codeText);

    // 职业 of every row of 结果 whose 代码 equals `code` exactly, in stored order.
    std::optional<QStringList> occupationsFor(const QString& code);

private:
    void closeConnection();
    QString absolutePath() const;
    QString refuse(const QString& reason);  // sets and returns the whole message
    bool openConnection(const QString& path);
    bool requireOpen(const QString& action);
    bool failWrite(const QString& action, const QString& detail);
    void discardEdits();

    QString m_filePath;
    QString m_connectionName;
    QString m_lastError;
    QString m_table;
    QStringList m_columns;                 // columns of the open table, without id
    std::vector<qint64> m_rowIds;          // ids of the open table, stored order
    std::vector<QVariantList> m_rowValues;  // values by column, per row
    int m_row = 0;
    bool m_rowIsNew = false;               // the current row was added and not stored yet
    QVariantList m_pending;                // written values of the current row
    std::vector<bool> m_written;
};

}  // namespace veldantis
