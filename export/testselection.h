#pragma once

#include "completedtests.h"
#include "roster.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>

#include <vector>

namespace veldantis {

class Store;

// Which completed tests a report covers.
struct TestFilter {
    QDate since;          // first local day, inclusive; invalid: open
    QDate until;          // last local day, inclusive; invalid: open
    bool latest = false;  // of the tests in the period, each student's latest only
    QStringList classes;  // only tests of students in these 班级 (see classOf()); empty: all
};

// The roster's rows by the account that claimed them.
using RosterByUser = QHash<qint64, RosterEntry>;
RosterByUser byUser(const std::vector<RosterEntry>& roster);
// The 班级 of a test's student: the roster's, or empty off the roster.
QString classOf(const RosterByUser& roster, qint64 userId);

// The start of local day `day` in UTC.
QDateTime startOfLocalDay(const QDate& day);

// A row of the record left out of a report, and why (see damage()).
struct DamagedTest {
    qint64 id = 0;
    QString userName;
    QString reason;
};

// The tests `filter` selects from the open store, by completion time. Damaged
// rows are left out, and listed in `damaged` when it is given. A day beyond
// the last a time can be stored on (9999-12-31) leaves that side open.
// Damaged rows are listed whatever their class.
StoreResult<std::vector<CompletedTest>> selectTests(Store& store, const TestFilter& filter,
                                                    std::vector<DamagedTest>* damaged = nullptr);

// The lines that tell the damaged rows left out of a report, for standard
// error: how many, then one line for each; empty when there are none. The
// names are shown without their control characters.
QString damagedRowsText(const std::vector<DamagedTest>& damaged);

// Keeps each user's last test of `tests` (which are by completion time),
// in the same order.
std::vector<CompletedTest> latestPerUser(const std::vector<CompletedTest>& tests);

}  // namespace veldantis
