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
// first letter it lists), and the mean and range of each score.
QString summaryText(const std::vector<CompletedTest>& tests, const TestFilter& filter);

}  // namespace veldantis
