/*
 * Reads and writes the roster table and links roster rows to accounts in the users table. The
 * reads check requireOpen, return an empty result when schemaVersion is below ROSTER_VERSION, and
 * pass query errors through located, which adds the table name and the store's location.
 * writeRoster and claimStudentNo do all their changes inside one store.write callback, using
 * accountNamed, addAccount and link to look up, create and attach an account. An account is found
 * by name as the lowest id of that name, including right after it is inserted. When the store
 * needs student keys, claimStudentNo and rosterEntryOfUser call server functions instead of
 * reading the tables, and readAccounts adds to each account its count of kept answers.
 */
#include "roster.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

#include <QHash>

namespace veldantis {

using namespace detail;

namespace {

bool hasRoster(Store& store)
{
    return store.schemaVersion() >= ROSTER_VERSION;
}

// Takes the error by value and returns it with the subject and location filled in.
StoreError located(Store& store, StoreError e, const QString& subject)
{
    e.subject = subject;
    e.location = store.location();
    return e;
}

// Column order must match rosterColumns(); a null user id becomes 0, meaning not claimed.
RosterEntry rosterEntry(const Row& row)
{
    return {row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(), row.value(3).toString(),
            row.value(4).isNull() ? 0 : row.value(4).toLongLong()};
}

QString rosterColumns()
{
    return QStringList{quoted(db::ID), quoted(db::STUDENT_NO), quoted(db::FULL_NAME), quoted(db::CLASS_NAME),
                       quoted(db::USER_ID)}
        .join(QStringLiteral(", "));
}

}  // namespace

// A store older than the roster gives an empty list, not an error.
StoreResult<std::vector<RosterEntry>> readRoster(Store& store)
{
    if (StoreError e = store.requireOpen(Op::ReadTable); e.failed())
        return e;
    if (!hasRoster(store))
        return std::vector<RosterEntry>();
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(rosterColumns(), quoted(db::ROSTER), quoted(db::STUDENT_NO)),
                                 {}, Op::ReadTable);
    if (!rows)
        return located(store, rows.error, db::ROSTER);
    std::vector<RosterEntry> entries;
    entries.reserve(rows->size());
    for (const Row& row : *rows)
        entries.push_back(rosterEntry(row));
    return entries;
}

// Exact match on the 学号; only the first row returned is used.
StoreResult<std::optional<RosterEntry>> findRosterEntry(Store& store, const QString& studentNo)
{
    if (StoreError e = store.requireOpen(Op::FindUser); e.failed())
        return e;
    if (!hasRoster(store))
        return std::optional<RosterEntry>();
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                     .arg(rosterColumns(), quoted(db::ROSTER), quoted(db::STUDENT_NO)),
                                 {studentNo}, Op::FindUser);
    if (!rows)
        return located(store, rows.error, db::ROSTER);
    if (rows->empty())
        return std::optional<RosterEntry>();
    return std::optional<RosterEntry>(rosterEntry(rows->front()));
}

StoreResult<std::optional<RosterEntry>> rosterEntryOfUser(Store& store, const QString& userName)
{
    if (StoreError e = store.requireOpen(Op::FindUser); e.failed())
        return e;
    if (!hasRoster(store))
        return std::optional<RosterEntry>();
    // The key text is fetched in every case, but the server route runs only when keys are needed
    // and the text is not empty; otherwise the tables are queried directly below.
    if (const QString key = store.studentKeyText(userName); store.needsStudentKeys() && !key.isEmpty()) {
        const auto own = selectRows(store.connection(), QStringLiteral("SELECT * FROM veldantis_own_roster(?, ?)"),
                                    {userName, key}, Op::FindUser);
        if (!own)
            return located(store, own.error, db::ROSTER);
        if (own->empty())
            return std::optional<RosterEntry>();
        const Row& row = own->front();
        // The server function's rows give only 学号, 姓名 and 班级 in columns 0 to 2, so id and userId
        // stay 0 on this route, whether or not the row is claimed.
        return std::optional<RosterEntry>(
            RosterEntry{0, row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), 0});
    }
    // The subquery picks the lowest account id with that name, so a repeated name resolves to its
    // first account. With no such account MIN is NULL, the comparison matches no row, and the
    // result is empty.
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT MIN(%4) FROM %5 WHERE %6 = ?)")
                                     .arg(rosterColumns(), quoted(db::ROSTER), quoted(db::USER_ID), quoted(db::ID),
                                          quoted(db::USERS), quoted(db::NAME)),
                                 {userName}, Op::FindUser);
    if (!rows)
        return located(store, rows.error, db::ROSTER);
    if (rows->empty())
        return std::optional<RosterEntry>();
    return std::optional<RosterEntry>(rosterEntry(rows->front()));
}

namespace {

// The first account named `name`, or 0.
StoreResult<qint64> accountNamed(const QSqlDatabase& db, const QString& name, Op op)
{
    // MIN over no rows still returns one row holding NULL; that and an empty result both become 0.
    const auto rows = selectRows(db, QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = ?")
                                         .arg(quoted(db::ID), quoted(db::USERS), quoted(db::NAME)),
                                 {name}, op);
    if (!rows)
        return rows.error;
    return rows->empty() || rows->front().value(0).isNull() ? qint64(0) : rows->front().value(0).toLongLong();
}

// Makes the account `name` and returns its id.
StoreResult<qint64> addAccount(const QSqlDatabase& db, const QString& name, const QString& hash, Op op)
{
    // The new id is not taken from the insert but read back by name as the lowest id of that name.
    const auto added = execute(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                       .arg(quoted(db::USERS), quoted(db::NAME), quoted(db::PASSWORD)),
                               {name, hash}, op);
    if (!added)
        return added.error;
    return accountNamed(db, name, op);
}

// Sets the account on the roster row of studentNo; how many rows changed is not checked.
StoreError link(const QSqlDatabase& db, const QString& studentNo, qint64 userId, Op op)
{
    const auto done = execute(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                      .arg(quoted(db::ROSTER), quoted(db::USER_ID), quoted(db::STUDENT_NO)),
                              {userId, studentNo}, op);
    return done ? StoreError() : done.error;
}

}  // namespace

// A 学号 repeated in lines finds the row an earlier line inserted or linked in the same transaction,
// so the later line reports Unchanged or Updated, and if that row was linked it makes no account.
StoreResult<std::vector<RosterLineOutcome>> writeRoster(Store& store, const std::vector<RosterLine>& lines,
                                                        bool dryRun)
{
    std::vector<RosterLineOutcome> outcomes;
    // A dry run ends its transaction with this error, so that it rolls back.
    bool triedAll = false;
    const StoreError e = store.write(Op::AddUser, [&](const QSqlDatabase& db) {
        for (const RosterLine& l : lines) {
            RosterLineOutcome outcome;
            const auto rows = selectRows(db, QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                                 .arg(quoted(db::FULL_NAME), quoted(db::CLASS_NAME),
                                                      quoted(db::USER_ID), quoted(db::ROSTER),
                                                      quoted(db::STUDENT_NO)),
                                         {l.studentNo}, Op::AddUser);
            if (!rows)
                return rows.error;
            bool claimed = false;
            if (rows->empty()) {
                outcome.change = RosterLineOutcome::Change::Added;
                const auto added = execute(db, QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                                   .arg(quoted(db::ROSTER), quoted(db::STUDENT_NO),
                                                        quoted(db::FULL_NAME), quoted(db::CLASS_NAME)),
                                           {l.studentNo, l.fullName, l.className}, Op::AddUser);
                if (!added)
                    return added.error;
            } else {
                const Row& row = rows->front();
                // A linked row gets no account work at all, even with a password hash.
                claimed = !row.value(2).isNull();
                // The row is updated only when 姓名 or 班级 differs; an identical line stays
                // Unchanged.
                if (row.value(0).toString() != l.fullName || row.value(1).toString() != l.className) {
                    outcome.change = RosterLineOutcome::Change::Updated;
                    const auto updated = execute(db, QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                                         .arg(quoted(db::ROSTER), quoted(db::FULL_NAME),
                                                              quoted(db::CLASS_NAME), quoted(db::STUDENT_NO)),
                                                 {l.fullName, l.className, l.studentNo}, Op::AddUser);
                    if (!updated)
                        return updated.error;
                }
            }
            // An existing account named by the 学号 is linked as it is, without the new hash; only
            // when none exists is one created with the hash. The linking counts as Updated for a
            // line that was otherwise Unchanged.
            if (!claimed && !l.passwordHash.isEmpty()) {
                auto id = accountNamed(db, l.studentNo, Op::AddUser);
                if (id && *id == 0)
                    id = addAccount(db, l.studentNo, l.passwordHash, Op::AddUser);
                if (!id)
                    return id.error;
                if (StoreError linked = link(db, l.studentNo, *id, Op::AddUser); linked.failed())
                    return linked;
                outcome.accountMade = true;
                if (outcome.change == RosterLineOutcome::Change::Unchanged)
                    outcome.change = RosterLineOutcome::Change::Updated;
            }
            outcomes.push_back(outcome);
        }
        triedAll = true;
        // On a dry run, this deliberate failure with Reason::None is what makes the write roll
        // back.
        return dryRun ? StoreError::make(StoreError::Kind::Failed, Op::AddUser, Reason::None) : StoreError();
    });
    if (e.failed() && !(dryRun && triedAll))
        return e;
    return outcomes;
}

StoreResult<ClaimOutcome> claimStudentNo(Store& store, const QString& studentNo, const QString& passwordHash,
                                         const StudentKey& key)
{
    ClaimOutcome outcome = ClaimOutcome::Claimed;
    if (store.needsStudentKeys()) {
        if (key.isEmpty())
            return StoreError::make(StoreError::Kind::Failed, Op::AddUser, Reason::NoStudentKey, studentNo);
        const StoreError e = store.write(Op::AddUser, [&](const QSqlDatabase& db) {
            const auto rows = selectRows(db, QStringLiteral("SELECT veldantis_claim(?, ?, ?, ?)"),
                                         {studentNo, passwordHash, QString::fromLatin1(key.salt.toHex()),
                                          QString::fromLatin1(key.key.toHex())},
                                         Op::AddUser);
            if (!rows)
                return rows.error;
            // The function's text answer is mapped: "claimed" and "not on roster" map to their
            // outcomes, and anything else, an empty answer included, is AlreadyClaimed.
            const QString said = rows->empty() ? QString() : rows->front().value(0).toString();
            outcome = said == u"claimed"         ? ClaimOutcome::Claimed
                      : said == u"not on roster" ? ClaimOutcome::NotOnRoster
                                                 : ClaimOutcome::AlreadyClaimed;
            return StoreError();
        });
        // Checked before failed(), so a duplicate key from the write reads as an outcome rather
        // than an error.
        if (e.reason == Reason::DuplicateKey)
            return ClaimOutcome::AlreadyClaimed;
        if (e.failed())
            return e;
        return outcome;
    }
    const StoreError e = store.write(Op::AddUser, [&](const QSqlDatabase& db) {
        const auto rows = selectRows(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                             .arg(quoted(db::USER_ID), quoted(db::ROSTER), quoted(db::STUDENT_NO)),
                                     {studentNo}, Op::AddUser);
        if (!rows)
            return rows.error;
        // A 学号 not on the roster is an outcome, not an error, and nothing is written.
        if (rows->empty()) {
            outcome = ClaimOutcome::NotOnRoster;
            return StoreError();
        }
        const auto existing = accountNamed(db, studentNo, Op::AddUser);
        if (!existing)
            return existing.error;
        // Either a linked roster row or an existing account named by the 学号 counts as claimed.
        if (!rows->front().value(0).isNull() || *existing != 0) {
            outcome = ClaimOutcome::AlreadyClaimed;
            return StoreError();
        }
        const auto id = addAccount(db, studentNo, passwordHash, Op::AddUser);
        if (!id)
            return id.error;
        // The link's error, if any, is the callback's result.
        return link(db, studentNo, *id, Op::AddUser);
    });
    // Another seat claimed it between the check and the insert.
    if (e.reason == Reason::DuplicateKey)
        return ClaimOutcome::AlreadyClaimed;
    if (e.failed())
        return e;
    return outcome;
}

StoreResult<std::vector<AccountEntry>> readAccounts(Store& store)
{
    if (StoreError e = store.requireOpen(Op::ReadTable); e.failed())
        return e;
    // Scores are read from column 3 onward, so the order of db::SCORE_FIELDS must match the order
    // of scoresCRIESA.
    QStringList columns{quoted(db::ID), quoted(db::NAME), quoted(db::RESULT)};
    for (const QString& field : db::SCORE_FIELDS)
        columns << quoted(field);
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(columns.join(QStringLiteral(", ")), quoted(db::USERS), quoted(db::ID)),
                                 {}, Op::ReadTable);
    if (!rows)
        return located(store, rows.error, db::USERS);
    QHash<QString, int> kept;
    // Progress is counted only from schema version 3; below that every account keeps 0 answers.
    if (store.schemaVersion() >= 3) {
        const auto counts = selectRows(store.connection(),
                                       QStringLiteral("SELECT %1, COUNT(*) FROM %2 GROUP BY %1")
                                           .arg(quoted(db::NAME), quoted(db::PROGRESS)),
                                       {}, Op::ReadTable);
        if (!counts)
            return located(store, counts.error, db::PROGRESS);
        for (const Row& row : *counts)
            kept.insert(row.value(0).toString(), row.value(1).toInt());
    }
    std::vector<AccountEntry> accounts;
    accounts.reserve(rows->size());
    for (const Row& row : *rows) {
        AccountEntry a;
        a.id = row.value(0).toLongLong();
        a.name = row.value(1).toString();
        // For two accounts named a, with ids 4 and 9, and 5 kept answers, id 4 gets 5 and id 9
        // gets 0, because take removes the entry.
        a.keptAnswers = kept.take(a.name);  // the answers belong to the first row of a name
        a.savedCode = row.value(2).toString();
        for (int i = 0; i < int(a.scoresCRIESA.size()); ++i)
            a.scoresCRIESA[size_t(i)] = row.value(3 + i).toInt();
        accounts.push_back(std::move(a));
    }
    return accounts;
}

}  // namespace veldantis
