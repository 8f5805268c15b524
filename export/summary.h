#pragma once

#include "completedtests.h"
#include "testselection.h"

#include <QString>

#include <vector>

namespace veldantis {

// The columns a text takes in a terminal: East Asian wide and full-width
// characters take two.
int displayWidth(const QString& text);

// A short plain-text summary of `tests` for a counselor's report, aligned for
// a terminal: the period, the number of students and of tests, how many tests
// have each type as the first letter of their code (a tie counts for every
// first letter it lists), how many tests carry each hint (answeringHints()),
// and the mean and range of each score. With a roster, it also says how
// many of its students (in the classes asked for) have no test in the
// period; `byClass` gives the figures for each class, then for the whole.
QString summaryText(const std::vector<CompletedTest>& tests, const TestFilter& filter,
                    const std::vector<RosterEntry>& roster = {}, bool byClass = false);

}  // namespace veldantis
