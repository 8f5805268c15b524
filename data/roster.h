#pragma once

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
