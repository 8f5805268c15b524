/*
 * Carries out the counselor's edits to accounts. Each edit runs inside one store.write call, whose
 * lambda returns a StoreError that decides the outcome. The small helpers run parameterised SQL
 * with quoted table and column names and tag every error with OP. Results such as counts and
 * outcomes are captured by reference inside the lambda and returned only when the write succeeded.
 * Kept answers in PROGRESS are filed under the account's name, not its id, so rename, merge and
 * delete first read that name from USERS.
 */
#include "accountchanges.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

namespace veldantis {

using namespace detail;

namespace {

// Every statement run and every error made in this file is tagged with this one Op.
const Op OP = Op::AddUser;

// Builds a NotFound error with reason UserMissing, carrying the id as its text.
StoreError notFound(qint64 userId)
{
    return StoreError::make(StoreError::Kind::NotFound, OP, Reason::UserMissing, QString::number(userId));
}

// Returns the number of rows affected, so callers can tell one changed row from none.
StoreResult<int> run(const QSqlDatabase& db, const QString& statement, const QVariantList& values)
{
    const auto done = execute(db, statement, values, OP);
    if (!done)
        return done.error;
    return done->rowsAffected;
}

// The account's name; NotFound when there is none.
StoreResult<QString> nameOf(const QSqlDatabase& db, qint64 userId)
{
    const auto rows = selectRows(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(quoted(db::NAME), quoted(db::USERS), quoted(db::ID)),
                                 {userId}, OP);
    if (!rows)
        return rows.error;
    // When no row has this id, the result is NotFound rather than an empty name.
    if (rows->empty())
        return notFound(userId);
    return rows->front().value(0).toString();
}

StoreResult<int> count(const QSqlDatabase& db, const QString& table, const QString& column, const QVariant& value)
{
    const auto rows = selectRows(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                         .arg(quoted(table), quoted(column)),
                                 {value}, OP);
    if (!rows)
        return rows.error;
    // COUNT(*) returns one row; an empty result is still read as 0.
    return rows->empty() ? 0 : rows->front().value(0).toInt();
}

}  // namespace

StoreError setPasswordHash(Store& store, qint64 userId, const QString& passwordHash)
{
    // On a server the key made from the old password goes too: the first
    // login with the new one gives the account its new key.
    const QString keys = store.needsStudentKeys() ? QStringLiteral(", %1 = NULL, %2 = NULL")
                                                        .arg(quoted(db::KEY_SALT), quoted(db::KEY_DIGEST))
                                                  : QString();
    // The `keys` fragment is spliced into the SET clause. It is empty when the store needs no
    // student keys, so only the password changes.
    return store.write(OP, [&](const QSqlDatabase& db) {
        const auto n = run(db, QStringLiteral("UPDATE %1 SET %2 = ?%3 WHERE %4 = ?")
                                   .arg(quoted(db::USERS), quoted(db::PASSWORD), keys, quoted(db::ID)),
                           {passwordHash, userId});
        if (!n)
            return n.error;
        // Exactly one updated row means the id existed. Zero rows gives NotFound.
        return *n == 1 ? StoreError() : notFound(userId);
    });
}

StoreResult<RenameOutcome> renameAccount(Store& store, qint64 userId, const QString& newName)
{
    // The lambda writes to this. It stays Renamed unless the name check below finds the name
    // taken.
    RenameOutcome outcome = RenameOutcome::Renamed;
    const StoreError e = store.write(OP, [&](const QSqlDatabase& db) {
        // The old name is read first, because kept answers filed under it must be renamed from it.
        const auto old = nameOf(db, userId);
        if (!old)
            return old.error;
        // The count includes this account too, so renaming an account to its current name gives
        // NameTaken.
        const auto taken = count(db, db::USERS, db::NAME, newName);
        if (!taken)
            return taken.error;
        if (*taken > 0) {
            outcome = RenameOutcome::NameTaken;
            // Returning success without writing anything ends the transaction with no change, and
            // the outcome stays NameTaken.
            return StoreError();
        }
        // Three updates run in order: the name in USERS, the name copied into each of this
        // account's tests, and the PROGRESS rows under the old name. The first failure returns,
        // and the transaction keeps none of them.
        for (const auto& [statement, values] :
             {std::pair{QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(quoted(db::USERS), quoted(db::NAME), quoted(db::ID)),
                        QVariantList{newName, userId}},
              std::pair{QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(quoted(db::TESTS), quoted(db::USER_NAME), quoted(db::USER_ID)),
                        QVariantList{newName, userId}},
              std::pair{QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(quoted(db::PROGRESS), quoted(db::NAME)),
                        QVariantList{newName, *old}}})
            if (const auto n = run(db, statement, values); !n)
                return n.error;
        return StoreError();
    });
    // A DuplicateKey failure from the write is reported as NameTaken instead of as an error.
    if (e.reason == Reason::DuplicateKey)
        return RenameOutcome::NameTaken;
    if (e.failed())
        return e;
    return outcome;
}

StoreError renameRosterEntry(Store& store, const QString& studentNo, const QString& fullName)
{
    return store.write(OP, [&](const QSqlDatabase& db) {
        const auto n = run(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                   .arg(quoted(db::ROSTER), quoted(db::FULL_NAME), quoted(db::STUDENT_NO)),
                           {fullName, studentNo});
        if (!n)
            return n.error;
        // Zero updated rows means no roster entry has that 学号. That gives NotFound, with the 学号 as
        // the detail.
        return *n == 1 ? StoreError()
                       : StoreError::make(StoreError::Kind::NotFound, OP, Reason::UserMissing, studentNo);
    });
}

StoreResult<MergeCounts> mergeAccounts(Store& store, qint64 from, qint64 into)
{
    MergeCounts counts;
    const StoreError e = store.write(OP, [&](const QSqlDatabase& db) {
        // Both names are read before anything changes, so a missing account fails before any row
        // moves.
        const auto fromName = nameOf(db, from);
        if (!fromName)
            return fromName.error;
        const auto intoName = nameOf(db, into);
        if (!intoName)
            return intoName.error;
        // The tests are moved to `into`, and their copied user name is rewritten to `into`'s name.
        const auto tests = run(db, QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                                       .arg(quoted(db::TESTS), quoted(db::USER_ID), quoted(db::USER_NAME)),
                               {into, *intoName, from});
        if (!tests)
            return tests.error;
        counts.tests = *tests;

        // If `into` already has kept answers, those of `from` are deleted and counted as
        // answersDropped. Otherwise they are renamed to `into`'s name and counted as answers. For
        // example, own = 2 runs the DELETE with only fromName bound.
        const auto own = count(db, db::PROGRESS, db::NAME, *intoName);
        if (!own)
            return own.error;
        const QString moveOrDrop = *own > 0
                                       ? QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                             .arg(quoted(db::PROGRESS), quoted(db::NAME))
                                       : QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                             .arg(quoted(db::PROGRESS), quoted(db::NAME));
        const auto answers = run(db, moveOrDrop, *own > 0 ? QVariantList{*fromName} : QVariantList{*intoName, *fromName});
        if (!answers)
            return answers.error;
        (*own > 0 ? counts.answersDropped : counts.answers) = *answers;

        // If `into` already holds a roster row, `from`'s row gets a typed NULL user id and stays
        // unclaimed. Otherwise the row is handed to `into`.
        const auto intoOnRoster = count(db, db::ROSTER, db::USER_ID, into);
        if (!intoOnRoster)
            return intoOnRoster.error;
        const auto roster = run(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(quoted(db::ROSTER), quoted(db::USER_ID)),
                                {*intoOnRoster > 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(into), from});
        if (!roster)
            return roster.error;
        // The `from` account row is removed last. Exactly one row must go, otherwise the result is
        // NotFound.
        const auto removed = run(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(db::USERS), quoted(db::ID)),
                                 {from});
        if (!removed)
            return removed.error;
        return *removed == 1 ? StoreError() : notFound(from);
    });
    if (e.failed())
        return e;
    return counts;
}

StoreResult<DeleteCounts> deleteStudent(Store& store, qint64 userId, const QString& studentNo)
{
    DeleteCounts counts;
    const StoreError e = store.write(OP, [&](const QSqlDatabase& db) {
        // With userId 0, only the roster step below runs, and no account, tests or answers are
        // touched.
        if (userId != 0) {
            const auto name = nameOf(db, userId);
            if (!name)
                return name.error;
            // Tests and the roster row are found by user id; kept answers are found by the account
            // name read just above.
            const auto tests = run(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(db::TESTS), quoted(db::USER_ID)),
                                   {userId});
            if (!tests)
                return tests.error;
            counts.tests = *tests;
            const auto answers = run(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(db::PROGRESS), quoted(db::NAME)),
                                     {*name});
            if (!answers)
                return answers.error;
            counts.answers = *answers;
            const auto roster = run(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(db::ROSTER), quoted(db::USER_ID)),
                                    {userId});
            if (!roster)
                return roster.error;
            counts.rosterRow = *roster > 0;
        }
        if (!studentNo.isEmpty()) {
            const auto roster = run(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(db::ROSTER), quoted(db::STUDENT_NO)),
                                    {studentNo});
            if (!roster)
                return roster.error;
            // rosterRow is true if either roster delete removed a row.
            counts.rosterRow = counts.rosterRow || *roster > 0;
        }
        // With no account, the transaction ends here, after the roster step.
        if (userId == 0)
            return StoreError();
        const auto removed = run(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(db::USERS), quoted(db::ID)),
                                 {userId});
        if (!removed)
            return removed.error;
        return *removed == 1 ? StoreError() : notFound(userId);
    });
    if (e.failed())
        return e;
    return counts;
}

}  // namespace veldantis
