#pragma once

#include "storeerror.h"
#include "storelocation.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veldantis {

class Engine;

struct UserRecord {
    qint64 id = 0;
    QString name;
    QString passwordHash;
    QByteArray keySalt;  // on a server: the salt of the student's key; empty before the first login
};

// What proves to a server that this seat knows a student's password: a key
// derived from the password (accounts/passwordhash.h) and the salt it was
// derived with. The server keeps only the salt and the key's SHA-256 digest;
// its functions write for a student only when given the key. Files need none.
struct StudentKey {
    QByteArray salt;  // 16 bytes
    QByteArray key;   // 32 bytes
    bool isEmpty() const { return key.isEmpty(); }
};

// What the end of a test writes: the user's row, and one row of the
// record of completed tests.
struct StoredResult {
    QString userName;
    std::array<int, 6> scoresCRIESA{};
    QString codeText;
    QDateTime startedAt;    // question 1 shown; invalid: not known
    QDateTime completedAt;  // question 60 confirmed; invalid: the time of saving
    qint64 userId = 0;      // latestResults(): the user's id in 用户; saving ignores it
    QString answers;        // one 是/否 per question in order; empty: not kept
};

// The program's data: accounts, the question bank, the occupation table.
// One connection (数据库连接1) through an engine chosen by the location.
// Opening never writes to an existing store; the first write transaction
// brings an older schema up to date.
class Store {
public:
    using Op = StoreError::Operation;

    // A store opened ReadOnly is only read: nothing is created, recovered or
    // written, and a file the program may not write can be read.
    explicit Store(const StoreLocation& location, StoreAccess access = StoreAccess::ReadWrite);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the store, creating and seeding a missing SQLite file. A file
    // that is not one of ours is refused and left untouched. Calling it again
    // while open keeps the connection; a file that vanished is opened anew.
    StoreError open();
    bool isOpen() const;
    QString location() const;

    // The first row in stored order whose name equals `name` exactly.
    StoreResult<std::optional<UserRecord>> findUser(const QString& name);

    enum class AddUserOutcome { Added, Duplicate };
    // Checks for the name and inserts it in one write transaction; where the
    // names have a unique index, the index has the last word. On a server
    // `key` is required and kept (as by unlockStudent) once the name is added.
    StoreResult<AddUserOutcome> addUser(const QString& name, const QString& passwordHash,
                                        const StudentKey& key = {});

    // Whether writes for a student need the student's key (a server).
    bool needsStudentKeys() const;
    // After a login: keeps `key` for the writes for `name` (one student at a
    // time). On a server, an account that has no key yet (made before the
    // keys) takes this one; NoStudentKey when the server holds another.
    StoreError unlockStudent(const QString& name, const StudentKey& key);
    // Forgets the key kept for the student (a logout).
    void forgetStudent();
    // The kept key of `name` as the server functions take it; empty when none.
    QString studentKeyText(const QString& name) const;

    // Writes the six scores and the code text into the first row named
    // result.userName and adds the test to the record of completed tests,
    // in one transaction; no other row changes, and the user's answers kept
    // while the test was under way are deleted in the same transaction.
    // NotFound when there is no such user.
    StoreError saveResult(const StoredResult& result);

    // 职业 of the rows of 结果 whose 代码 equals `code` exactly, in stored
    // order: at most MAX_OCCUPATION_ROWS rows, each cut to MAX_OCCUPATION_TEXT
    // UTF-16 units (never half a character). Our own rows hold a few dozen
    // characters; the bounds only keep a planted file from stalling the window.
    static constexpr int MAX_OCCUPATION_ROWS = 20;
    static constexpr int MAX_OCCUPATION_TEXT = 2000;
    StoreResult<QStringList> occupationsFor(const QString& code);

    // Every student's latest completed test: for each name, its last test
    // in the record of completed tests (测评记录) with its times, by
    // completion time, damaged rows left out; then, in stored order, each name with no test on
    // record whose row the results are saved into (its first) holds a code
    // text, without times (a result saved before the record was kept).
    StoreResult<std::vector<StoredResult>> latestResults();

    // The texts of 题目 in stored order; fewer than 60 is a damaged bank.
    StoreResult<QStringList> questions();

    // The schema version of the open store (0 when not open).
    int schemaVersion();

    // ---- For the record set and for tables added later ------------------
    QSqlDatabase connection() const;
    // The NotOpen error of `op`, or none when the store is open.
    StoreError requireOpen(Op op) const;
    // Runs `body` inside a write transaction, after any upgrade step the
    // store still lacks; commits when `body` succeeds, rolls back otherwise.
    StoreError write(Op op, const std::function<StoreError(const QSqlDatabase&)>& body);

private:
    StoreError located(StoreError error) const;
    // saveResult through the server's function, with the student's key.
    StoreError saveResultOnServer(const StoredResult& result);
    // A failed operation's error, after the engine had a look at its connection.
    StoreError failedWith(StoreError error);
    // The rows of a read on the open store.
    StoreResult<std::vector<QVariantList>> read(Op op, const QString& statement, const QVariantList& values);

    StoreLocation m_location;
    std::unique_ptr<Engine> m_engine;  // null: no engine for this location yet
    QString m_keyName;                 // the student whose key is kept
    StudentKey m_key;
};

}  // namespace veldantis
