/*
 * Implements Store on an Engine picked at construction: SQLite for a file location, otherwise the
 * Postgres engine. Reads go through read(), which checks that the store is open and runs one
 * SELECT without a transaction. Writes go through write(), which opens a transaction, brings a
 * file's schema up to date, runs the caller's body, then commits or rolls back. On a server
 * (needsStudentKeys()), accounts, results, occupations and questions go through server functions,
 * and writes for a student carry the key kept by unlockStudent() or addUser(). On a file, the code
 * queries the tables directly.
 */
#include "store.h"

#include "completedtests.h"
#include "schema.h"
#include "postgresengine.h"
#include "sql.h"
#include "sqliteengine.h"

#include <QHash>
#include <QSet>

#include <atomic>

namespace veldantis {

using namespace detail;

namespace {

// Each Store gets its own connection name from a process-wide atomic counter, so two Stores, even
// ones built on different threads, never share a named Qt connection; the first call uses 1.
QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("数据库连接1-%1").arg(++counter);
}

// A valid time becomes ISO 8601 text in UTC, whatever its original time spec; an invalid time
// becomes a null string variant, so the column receives SQL NULL rather than empty text.
QVariant utcText(const QDateTime& time)
{
    return time.isValid() ? QVariant(time.toUTC().toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

// The row of 测评记录 for a test just saved into the user's row `userId`.
StoreError recordCompletedTest(const QSqlDatabase& db, const QVariant& userId, const StoredResult& result)
{
    // An invalid completedAt stands for the moment of saving, taken in UTC so it compares with the
    // other stored times.
    const QDateTime completed = result.completedAt.isValid() ? result.completedAt : QDateTime::currentDateTimeUtc();
    // Columns and values are built in step, and their order must match: the four fixed fields, one
    // per score in SCORE_FIELDS order, then code and answers. The loop indexes SCORE_FIELDS for
    // all six scores.
    QStringList fields{quoted(db::USER_ID), quoted(db::USER_NAME), quoted(db::STARTED), quoted(db::COMPLETED)};
    QVariantList values{userId, result.userName, utcText(result.startedAt), utcText(completed)};
    for (int i = 0; i < int(result.scoresCRIESA.size()); ++i) {
        fields << quoted(db::SCORE_FIELDS.at(i));
        values << result.scoresCRIESA[i];
    }
    fields << quoted(db::CODE) << quoted(db::TEST_ANSWERS);
    // Empty answers are stored as NULL, so "not kept" is distinct from any text.
    values << result.codeText
           << (result.answers.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(result.answers));
    // There is one placeholder per value: 4 + 6 + 2 = 12 question marks for six scores.
    const QString placeholders = QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const auto added = execute(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(quoted(db::TESTS), fields.join(QStringLiteral(", ")), placeholders),
                               values, Op::SaveResult);
    return added ? StoreError() : added.error;
}

}  // namespace

// The access mode reaches only the SQLite engine; the Postgres engine is built without it.
Store::Store(const StoreLocation& location, StoreAccess access) : m_location(location)
{
    if (location.engine == StoreLocation::Engine::Sqlite)
        m_engine = std::make_unique<SqliteEngine>(location.target, nextConnectionName(), access);
    else
        m_engine = std::make_unique<PostgresEngine>(location.target, nextConnectionName());
}

Store::~Store() = default;

// Takes the error by value and stamps it with the current location(), so callers see which store
// failed.
StoreError Store::located(StoreError error) const
{
    error.location = location();
    return error;
}

// A failed error lets the engine inspect its connection first, except when the reason is NotOpen
// (such as requireOpen()'s), which arises before the connection is used.
StoreError Store::failedWith(StoreError error)
{
    if (error.failed() && error.reason != Reason::NotOpen && m_engine)
        m_engine->afterFailure();
    return located(std::move(error));
}

// The engine's own form of the location is preferred; the configured target is used only when
// there is no engine.
QString Store::location() const
{
    return m_engine ? m_engine->location() : m_location.target;
}

// Without an engine, open() reports Unavailable with EngineMissing instead of dereferencing null.
StoreError Store::open()
{
    if (!m_engine)
        return located(StoreError::make(StoreError::Kind::Unavailable, Op::Open, Reason::EngineMissing));
    return located(m_engine->open());
}

bool Store::isOpen() const
{
    return m_engine && m_engine->isOpen();
}

QSqlDatabase Store::connection() const
{
    return m_engine ? m_engine->connection() : QSqlDatabase();
}

StoreError Store::requireOpen(Op op) const
{
    if (isOpen())
        return {};
    return located(StoreError::make(StoreError::Kind::Unavailable, op, Reason::NotOpen));
}

// Returns 0 both when the store is closed and when the engine cannot read the version; the
// engine's error is discarded.
int Store::schemaVersion()
{
    if (!isOpen())
        return 0;
    const auto version = m_engine->schemaVersion(connection(), Op::Open);
    return version ? *version : 0;
}

// The steps run in a fixed order: open check, beginWrite, schema upgrade (files only), body,
// commit. The first failure skips the rest. Because the upgrade runs inside the same transaction,
// the body sees the upgraded schema, and a failing body also undoes the upgrade.
StoreError Store::write(Op op, const std::function<StoreError(const QSqlDatabase&)>& body)
{
    if (StoreError e = requireOpen(op); e.failed())
        return e;
    const QSqlDatabase db = connection();
    StoreError e = m_engine->beginWrite(db, op);
    // A server is brought up to date by its administrator (--init-server);
    // a seat checked its version when it connected.
    if (e.ok() && !m_engine->isServer()) {
        const auto version = m_engine->schemaVersion(db, op);
        e = version ? upgrade(db, *m_engine, *version, op) : version.error;
    }
    if (e.ok())
        e = body(db);
    if (e.ok())
        e = m_engine->commit(db, op);
    // Rollback is called for any failure, whether from beginWrite, the upgrade, the body or commit
    // itself.
    if (e.failed()) {
        m_engine->rollback(db);
        return failedWith(e);
    }
    return {};
}

// A failed read still goes through failedWith(), so the engine can react to a broken connection.
StoreResult<std::vector<QVariantList>> Store::read(Op op, const QString& statement, const QVariantList& values)
{
    if (StoreError e = requireOpen(op); e.failed())
        return e;
    auto rows = selectRows(connection(), statement, values, op);
    if (!rows)
        return failedWith(rows.error);
    return rows;
}

bool Store::needsStudentKeys() const
{
    return m_engine && m_engine->isServer();
}

// Only the student named when the key was kept gets it back, as lowercase hex; a 32-byte key gives
// 64 characters.
QString Store::studentKeyText(const QString& name) const
{
    return name == m_keyName && !m_key.isEmpty() ? QString::fromLatin1(m_key.key.toHex()) : QString();
}

void Store::forgetStudent()
{
    m_keyName.clear();
    m_key = {};
}

// The old key is forgotten first, so a failed unlock leaves no student's key kept.
StoreError Store::unlockStudent(const QString& name, const StudentKey& key)
{
    forgetStudent();
    // On a server, veldantis_unlock runs in a write transaction, and only a true first value
    // counts as acceptance; no row or false gives NoStudentKey. On a file, the key is kept without
    // any check.
    if (needsStudentKeys()) {
        bool matches = false;
        const StoreError e = write(Op::FindUser, [&](const QSqlDatabase& db) {
            const auto rows = selectRows(db, QStringLiteral("SELECT veldantis_unlock(?, ?, ?)"),
                                         {name, QString::fromLatin1(key.salt.toHex()),
                                          QString::fromLatin1(key.key.toHex())},
                                         Op::FindUser);
            if (!rows)
                return rows.error;
            matches = !rows->empty() && rows->front().value(0).toBool();
            return StoreError();
        });
        if (e.failed())
            return e;
        if (!matches)
            return located(StoreError::make(StoreError::Kind::Failed, Op::FindUser, Reason::NoStudentKey, name));
    }
    m_keyName = name;
    m_key = key;
    return {};
}

// Both queries yield the same column layout. On a server, the name is bound twice: once as the
// second selected column and once as the function's argument. On a file, ORDER BY id makes the
// first row in stored order win among duplicate names.
StoreResult<std::optional<UserRecord>> Store::findUser(const QString& name)
{
    const bool server = needsStudentKeys();
    const auto rows = read(Op::FindUser,
                           server ? QStringLiteral("SELECT user_id, ?, password_hash, key_salt FROM veldantis_account(?)")
                                  : QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 = ? ORDER BY %1")
                                        .arg(quoted(db::ID), quoted(db::NAME), quoted(db::PASSWORD),
                                             quoted(db::USERS)),
                           server ? QVariantList{name, name} : QVariantList{name});
    if (!rows)
        return rows.error;
    if (rows->empty())
        return std::optional<UserRecord>();
    const Row& first = rows->front();
    // The file query has only three columns, so value(3) is invalid and keySalt ends up empty.
    return std::optional<UserRecord>(UserRecord{first[0].toLongLong(), first[1].toString(), first[2].toString(),
                                                QByteArray::fromHex(first.value(3).toString().toLatin1())});
}

StoreResult<Store::AddUserOutcome> Store::addUser(const QString& name, const QString& passwordHash,
                                                  const StudentKey& key)
{
    AddUserOutcome outcome = AddUserOutcome::Added;
    // On a server, veldantis_register decides. A false or missing answer means Duplicate, and the
    // key is kept only when the name was actually added.
    if (needsStudentKeys()) {
        if (key.isEmpty())
            return located(StoreError::make(StoreError::Kind::Failed, Op::AddUser, Reason::NoStudentKey, name));
        const StoreError e = write(Op::AddUser, [&](const QSqlDatabase& db) {
            const auto added = selectRows(db, QStringLiteral("SELECT veldantis_register(?, ?, ?, ?)"),
                                          {name, passwordHash, QString::fromLatin1(key.salt.toHex()),
                                           QString::fromLatin1(key.key.toHex())},
                                          Op::AddUser);
            if (!added)
                return added.error;
            outcome = !added->empty() && added->front().value(0).toBool() ? AddUserOutcome::Added
                                                                            : AddUserOutcome::Duplicate;
            return StoreError();
        });
        // A DuplicateKey error from the server call is reported as Duplicate, not as a failure,
        // after write() has rolled back.
        if (e.reason == Reason::DuplicateKey)
            return AddUserOutcome::Duplicate;
        if (e.failed())
            return e;
        if (outcome == AddUserOutcome::Added) {
            m_keyName = name;
            m_key = key;
        }
        return outcome;
    }
    // On a file, the name is looked up and inserted in one transaction. rowsAffected 0 from ON
    // CONFLICT DO NOTHING also means Duplicate.
    const StoreError e = write(Op::AddUser, [&](const QSqlDatabase& db) {
        const auto found = selectRows(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                              .arg(quoted(db::ID), quoted(db::USERS), quoted(db::NAME)),
                                      {name}, Op::AddUser);
        if (!found)
            return found.error;
        if (!found->empty()) {
            outcome = AddUserOutcome::Duplicate;
            return StoreError();
        }
        // On a server another seat may add the name after the check: its
        // unique index then leaves our row out, without an error that would
        // abort the transaction.
        const auto added = execute(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?) ON CONFLICT DO NOTHING")
                                           .arg(quoted(db::USERS), quoted(db::NAME), quoted(db::PASSWORD)),
                                   {name, passwordHash}, Op::AddUser);
        if (!added)
            return added.error;
        if (added->rowsAffected == 0)
            outcome = AddUserOutcome::Duplicate;
        return StoreError();
    });
    // Another seat added the same name between the check and the insert:
    // the unique index refused ours.
    if (e.reason == Reason::DuplicateKey)
        return AddUserOutcome::Duplicate;
    if (e.failed())
        return e;
    return outcome;
}

// On a file, the scores go into the first row of the name (lowest id), one completed-test row is
// added, and the name's progress rows are deleted, all in one transaction, so any failure undoes
// every step.
StoreError Store::saveResult(const StoredResult& result)
{
    if (needsStudentKeys())
        return saveResultOnServer(result);
    return write(Op::SaveResult, [&](const QSqlDatabase& db) {
        const StoreError missing =
            StoreError::make(StoreError::Kind::NotFound, Op::SaveResult, Reason::UserMissing, result.userName);
        const auto found = selectRows(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                              .arg(quoted(db::ID), quoted(db::USERS), quoted(db::NAME)),
                                      {result.userName}, Op::SaveResult);
        if (!found)
            return found.error;
        if (found->empty())
            return missing;

        // The values are the six scores, then codeText for RESULT, then the found id for the WHERE
        // clause: eight in all, in placeholder order.
        QStringList assignments;
        QVariantList values;
        for (int i = 0; i < int(result.scoresCRIESA.size()); ++i) {
            assignments << quoted(db::SCORE_FIELDS.at(i)) + QStringLiteral(" = ?");
            values << result.scoresCRIESA[i];
        }
        assignments << quoted(db::RESULT) + QStringLiteral(" = ?");
        values << result.codeText << found->front().value(0);
        const auto written = execute(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                             .arg(quoted(db::USERS), assignments.join(QStringLiteral(", ")),
                                                  quoted(db::ID)),
                                     values, Op::SaveResult);
        if (!written)
            return written.error;
        // Any count other than one row (for example, a row removed meanwhile) is reported as a
        // missing user, and write() rolls back.
        if (written->rowsAffected != 1)
            return missing;
        if (StoreError e = recordCompletedTest(db, found->front().value(0), result); e.failed())
            return e;
        // The test is complete: its answers kept along the way go with it.
        const auto cleared = execute(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                             .arg(quoted(db::PROGRESS), quoted(db::NAME)),
                                     {result.userName}, Op::SaveResult);
        return cleared ? StoreError() : cleared.error;
    });
}

// The key kept for this exact name is required before anything is sent. Without it, NoStudentKey
// is returned without touching the server.
StoreError Store::saveResultOnServer(const StoredResult& result)
{
    const QString key = studentKeyText(result.userName);
    if (key.isEmpty())
        return located(
            StoreError::make(StoreError::Kind::Failed, Op::SaveResult, Reason::NoStudentKey, result.userName));
    const QDateTime completed = result.completedAt.isValid() ? result.completedAt : QDateTime::currentDateTimeUtc();
    // The values are name, key, six scores, code, start time, completion time and answers: 12, one
    // per placeholder of veldantis_save_result.
    QVariantList values{result.userName, key};
    for (const int score : result.scoresCRIESA)
        values << score;
    values << result.codeText << utcText(result.startedAt) << utcText(completed)
           << (result.answers.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(result.answers));
    StoreError e = write(Op::SaveResult, [&](const QSqlDatabase& db) {
        const auto saved = selectRows(db, QStringLiteral("SELECT veldantis_save_result(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                      values, Op::SaveResult);
        return saved ? StoreError() : saved.error;
    });
    // A UserMissing error is given the student's name as its subject, as on the file path.
    if (e.reason == Reason::UserMissing)
        e.subject = result.userName;
    return e;
}

StoreResult<QStringList> Store::occupationsFor(const QString& code)
{
    // Bounded, so that a file with huge or countless rows cannot stall the
    // window: the engine cuts each text, and stops after the rows shown.
    const auto rows = read(Op::ReadOccupations,
                           (needsStudentKeys()
                                ? QStringLiteral("SELECT substr(job, 1, %5) FROM veldantis_occupations(?) LIMIT %6")
                                : QStringLiteral("SELECT substr(%1, 1, %5) FROM %2 WHERE %3 = ? ORDER BY %4 LIMIT %6")
                                      .arg(quoted(db::JOBS), quoted(db::OCCUPATIONS), quoted(db::CODE),
                                           quoted(db::ID)))
                               .arg(MAX_OCCUPATION_TEXT + 1)
                               .arg(MAX_OCCUPATION_ROWS),
                           {code});
    if (!rows)
        return rows.error;
    QStringList jobs;
    for (const Row& row : *rows) {
        QString text = row.value(0).toString();
        // SQL substr counts characters, but QString counts UTF-16 units, so a cut text can still
        // exceed 2000 units. If unit 1999 is a high surrogate, only 1999 units are kept, so its
        // pair is not split.
        if (text.size() > MAX_OCCUPATION_TEXT) {
            // Never ends on half a surrogate pair.
            const qsizetype keep = text.at(MAX_OCCUPATION_TEXT - 1).isHighSurrogate() ? MAX_OCCUPATION_TEXT - 1
                                                                                       : MAX_OCCUPATION_TEXT;
            text.truncate(keep);
        }
        jobs << text;
    }
    return jobs;
}

StoreResult<std::vector<StoredResult>> Store::latestResults()
{
    // Both filters are passed empty to completedTests().
    const auto tests = completedTests(*this, {}, {});
    if (!tests)
        return tests.error;
    // Tests come by completion time: the last one of a name is its latest.
    // A damaged row (see damage()) is no one's latest.
    QHash<QString, size_t> latest;
    // QHash::insert replaces the earlier index, so each name maps to its last undamaged test. The
    // second loop emits tests in record order only at those indices.
    for (size_t i = 0; i < tests->size(); ++i)
        if (damage(tests->at(i)).isEmpty())
            latest.insert(tests->at(i).userName, i);
    std::vector<StoredResult> results;
    for (size_t i = 0; i < tests->size(); ++i) {
        const CompletedTest& t = tests->at(i);
        if (const auto found = latest.constFind(t.userName); found != latest.cend() && *found == i)
            results.push_back({t.userName, t.scoresCRIESA, t.codeText, t.startedAt, t.completedAt, t.userId, t.answers});
    }

    // A store written before the record kept a result only in the user's row.
    QStringList columns{quoted(db::NAME), quoted(db::RESULT)};
    for (const QString& field : db::SCORE_FIELDS)
        columns << quoted(field);
    columns << quoted(db::ID);
    auto rows = read(Op::ReadTable,
                     QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(columns.join(QStringLiteral(", ")), quoted(db::USERS), quoted(db::ID)),
                     {});
    // A failed read of the users table names that table as the error's subject.
    if (!rows) {
        rows.error.subject = db::USERS;
        return rows.error;
    }
    QSet<QString> seen;
    for (const Row& row : *rows) {
        const QString name = row.value(0).toString();
        if (seen.contains(name) || latest.contains(name))
            continue;  // saving writes into the first row of a name only
        seen.insert(name);
        const QString code = row.value(1).toString();
        // A first row with no code text has never had a result saved, so it is skipped.
        if (code.isEmpty())
            continue;
        StoredResult result{name, {}, code, {}, {}, row.value(8).toLongLong(), {}};
        for (int i = 0; i < int(result.scoresCRIESA.size()); ++i)
            result.scoresCRIESA[i] = row.value(2 + i).toInt();
        results.push_back(result);
    }
    return results;
}

StoreResult<QStringList> Store::questions()
{
    const auto rows = read(Op::ReadQuestions,
                           needsStudentKeys() ? QStringLiteral("SELECT question_text FROM veldantis_questions()")
                                              : QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                    .arg(quoted(db::QUESTION_TEXT), quoted(db::QUESTIONS),
                                                         quoted(db::ID)),
                           {});
    if (!rows)
        return rows.error;
    // A bank with fewer than QUESTION_BANK_SIZE rows is Damaged. More rows are accepted, and all
    // of them are returned.
    if (rows->size() < size_t(QUESTION_BANK_SIZE))
        return located(StoreError::make(StoreError::Kind::Damaged, Op::ReadQuestions, Reason::TooFewQuestions));
    // A positive value from firstEmptyQuestion() is reported as the error's subject.
    if (const int empty = firstEmptyQuestion(*rows); empty > 0)
        return located(StoreError::make(StoreError::Kind::Damaged, Op::ReadQuestions, Reason::EmptyQuestion,
                                        QString::number(empty)));
    QStringList texts;
    for (const Row& row : *rows)
        texts << row.value(0).toString();
    return texts;
}

}  // namespace veldantis
