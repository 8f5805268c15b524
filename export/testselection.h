#pragma once

#include "completedtests.h"
#include "storeerror.h"

#include <QDate>

#include <vector>

namespace veldantis {

class Store;

// Which completed tests a report covers.
struct TestFilter {
    QDate since;          // first local day, inclusive; invalid: open
    QDate until;          // last local day, inclusive; invalid: open
    bool latest = false;  // of the tests in the period, each student's latest only
};

// The start of local day `day` in UTC.
QDateTime startOfLocalDay(const QDate& day);

// The tests `filter` selects from the open store, by completion time.
StoreResult<std::vector<CompletedTest>> selectTests(Store& store, const TestFilter& filter);

// Keeps each user's last test of `tests` (which are by completion time),
// in the same order.
std::vector<CompletedTest> latestPerUser(const std::vector<CompletedTest>& tests);

}  // namespace veldantis
