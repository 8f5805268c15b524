#pragma once

#include "storeerror.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace veldantis {

class Store;

// One row of the record of completed tests (测评记录), as stored.
struct CompletedTest {
    qint64 id = 0;  // the row's id
    qint64 userId = 0;
    QString userName;
    std::array<int, 6> scoresCRIESA{};
    QString codeText;
    QDateTime startedAt;    // UTC; invalid when not known
    QDateTime completedAt;  // UTC; invalid when not stored as one (see below)
    QString answers;        // one 是/否 per question in order; empty when not kept (older rows)
};

// Times are stored as 'YYYY-MM-DDTHH:MM:SSZ'; a text in any other form (or
// none) reads as an invalid time.

// True for what the program stores as a code text: one or more codes joined
// by "、", each three different letters of RIASEC.
bool isHollandCodeText(const QString& text);

// Why a row of the record cannot be used as it is: its completion time is not
// a valid UTC time, or its code text not a Holland code. Empty when it can.
QString damage(const CompletedTest& test);

// The hints on how a test was answered, for the counselor (提示): "用时过短"
// (under SHORT_TEST_SECONDS from start to completion), "全部相同" (every
// kept answer 是, or every one 否), "无明显倾向" (all six scores within
// FLAT_SCORE_SPREAD points). What is not known (no start time, no kept
// answers) raises no hint.
inline constexpr int SHORT_TEST_SECONDS = 4 * 60;
inline constexpr int FLAT_SCORE_SPREAD = 2;
QStringList answeringHints(const CompletedTest& test);
// The three hints in the order answeringHints() gives them.
QStringList allAnsweringHints();

// The tests completed at or after `from` and before `until` (UTC; an invalid
// bound leaves that side open), by completion time, then in stored order,
// damaged rows included. A store whose schema predates the record has none.
// The store must be open.
StoreResult<std::vector<CompletedTest>> completedTests(Store& store, const QDateTime& from,
                                                       const QDateTime& until);

// The last test `userName` (exactly, as stored) completed, if any: the
// latest completion time, the last stored of equal times; damaged rows are
// passed over. The store must be open.
StoreResult<std::optional<CompletedTest>> latestCompletedTest(Store& store, const QString& userName);

}  // namespace veldantis
