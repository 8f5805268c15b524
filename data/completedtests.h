#pragma once

#include "storeerror.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace veldantis {

class Store;

// One row of the record of completed tests (测评记录), as stored.
struct CompletedTest {
    qint64 userId = 0;
    QString userName;
    std::array<int, 6> scoresCRIESA{};
    QString codeText;
    QDateTime startedAt;    // UTC; invalid when not known
    QDateTime completedAt;  // UTC
};

// The tests completed at or after `from` and before `until` (UTC; an invalid
// bound leaves that side open), by completion time, then in stored order. A
// store whose schema predates the record has none. The store must be open.
StoreResult<std::vector<CompletedTest>> completedTests(Store& store, const QDateTime& from,
                                                       const QDateTime& until);

// The last test `userName` (exactly, as stored) completed, if any: the
// latest completion time, the last stored of equal times. The store must be open.
StoreResult<std::optional<CompletedTest>> latestCompletedTest(Store& store, const QString& userName);

}  // namespace veldantis
