#pragma once

#include "store.h"
#include "storeerror.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The school's roster (名单) and the accounts as the counselor's commands
// see them. Reading only; the changes are in accountcare.h.

namespace veldantis {

class Store;


// One row of the roster.
struct RosterEntry {
    qint64 id = 0;
    QString studentNo;  // 学号, unique
    QString fullName;   // 姓名
    QString className;  // 班级
    qint64 userId = 0;  // the account that claimed it; 0: not claimed yet
};

// Every row of the roster, by 学号; none in a store that predates it.
StoreResult<std::vector<RosterEntry>> readRoster(Store& store);

// The roster row of `studentNo`, if there is one.
StoreResult<std::optional<RosterEntry>> findRosterEntry(Store& store, const QString& studentNo);

// The roster row claimed by the account `userName` (its first row of that
// name), if there is one. On a server, for the student logged in at this
// seat, through the function that asks for the student's key.
StoreResult<std::optional<RosterEntry>> rosterEntryOfUser(Store& store, const QString& userName);

// One line of a roster file to write.
struct RosterLine {
    int line = 0;          // in the file, for messages
    QString studentNo;
    QString fullName;
    QString className;
    QString passwordHash;  // an initial password's hash; empty: none
};
struct RosterLineOutcome {
    enum class Change { Added, Updated, Unchanged };
    Change change = Change::Unchanged;
    bool accountMade = false;  // the initial password made the account
};
// Writes `lines` into the roster in one transaction: a new 学号 is added, a
// changed 姓名 or 班级 updated, nobody removed. A line with a password hash
// whose row has no account yet gets one, named by its 学号, ready to log in
// (an account of that name that exists already is linked as it is). With
// `dryRun` the same is done and rolled back. One outcome per line.
StoreResult<std::vector<RosterLineOutcome>> writeRoster(Store& store, const std::vector<RosterLine>& lines,
                                                        bool dryRun);

enum class ClaimOutcome { Claimed, NotOnRoster, AlreadyClaimed };
// The account of the roster's `studentNo`: made with `passwordHash` and
// linked to the row in one transaction, unless the 学号 is not on the roster
// or already has one (or an account of that name exists). On a server it
// goes through the seat's function and the new account keeps `key`.
StoreResult<ClaimOutcome> claimStudentNo(Store& store, const QString& studentNo, const QString& passwordHash,
                                         const StudentKey& key = {});

// One row of 用户 with what the lists need of it.
struct AccountEntry {
    qint64 id = 0;
    QString name;
    int keptAnswers = 0;                // answers of a test under way
    QString savedCode;                  // Result: the last result saved into the row
    std::array<int, 6> scoresCRIESA{};  // its scores
};

// Every account in stored order.
StoreResult<std::vector<AccountEntry>> readAccounts(Store& store);

}  // namespace veldantis
