#pragma once

#include "storeerror.h"

#include <QString>

// The counselor's changes to accounts, each one transaction: all of it or,
// on any failure, nothing. The accounts are named by their id in 用户.

namespace veldantis {

class Store;

// Sets the account's password hash (on a server the account's key is
// dropped, to be made again at the next login). NotFound when there is no
// such account.
StoreError setPasswordHash(Store& store, qint64 userId, const QString& passwordHash);

enum class RenameOutcome { Renamed, NameTaken };
// Renames the account, with the name its tests and kept answers are filed under.
StoreResult<RenameOutcome> renameAccount(Store& store, qint64 userId, const QString& newName);

// Sets the 姓名 of the roster's `studentNo`.
StoreError renameRosterEntry(Store& store, const QString& studentNo, const QString& fullName);

struct MergeCounts {
    int tests = 0;          // completed tests moved
    int answers = 0;        // kept answers moved
    int answersDropped = 0; // kept answers of `from` dropped: `into` keeps a test under way of its own
};
// Moves the completed tests and the kept answers of account `from` to
// account `into` (and the roster row, when `into` has none), then removes
// `from`. (A result that the oldest builds saved only in the account's own
// row, without a record, goes with `from`.)
StoreResult<MergeCounts> mergeAccounts(Store& store, qint64 from, qint64 into);

struct DeleteCounts {
    int tests = 0;
    int answers = 0;
    bool rosterRow = false;
};
// Removes the account `userId` (0: none) with its completed tests and kept
// answers, and the roster's row of `studentNo` (empty: the row the account
// claimed, if any).
StoreResult<DeleteCounts> deleteStudent(Store& store, qint64 userId, const QString& studentNo);

}  // namespace veldantis
