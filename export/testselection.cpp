#include "testselection.h"

#include <QHash>

namespace veldantis {

QDateTime startOfLocalDay(const QDate& day)
{
    return day.startOfDay(Qt::LocalTime).toUTC();
}

StoreResult<std::vector<CompletedTest>> selectTests(Store& store, const TestFilter& filter)
{
    const QDateTime from = filter.since.isValid() ? startOfLocalDay(filter.since) : QDateTime();
    const QDateTime until = filter.until.isValid() ? startOfLocalDay(filter.until.addDays(1)) : QDateTime();
    auto tests = completedTests(store, from, until);
    if (!tests || !filter.latest)
        return tests;
    return latestPerUser(*tests);
}

std::vector<CompletedTest> latestPerUser(const std::vector<CompletedTest>& tests)
{
    QHash<qint64, size_t> last;
    for (size_t i = 0; i < tests.size(); ++i)
        last.insert(tests[i].userId, i);
    std::vector<CompletedTest> kept;
    kept.reserve(size_t(last.size()));
    for (size_t i = 0; i < tests.size(); ++i)
        if (last.value(tests[i].userId) == i)
            kept.push_back(tests[i]);
    return kept;
}

}  // namespace veldantis
