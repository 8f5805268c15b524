#pragma once

#include "completedtests.h"
#include "testselection.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace veldantis {

// One cell as a spreadsheet should read it: a text that begins with = + - @
// a tab, a carriage return or an apostrophe gets a leading apostrophe, so
// that it is never run as a formula and no two texts give the same cell; a cell with a comma, a quote or a line break is quoted
// with its quotes doubled.
QString csvCell(const QString& text);

// The completed tests as CSV in UTF-8: a byte-order mark unless told not to,
// the header row, one row per test, every row ending in CRLF. Times are
// local, 'YYYY-MM-DD HH:MM'. After the scores and times come the roster's
// 学号, 姓名 and 班级 of the student (empty off the roster) and the test's
// 提示 (answeringHints(), joined by "、").
QByteArray csvBytes(const std::vector<CompletedTest>& tests, bool byteOrderMark, const RosterByUser& roster = {});

// Whole minutes from start to completion, rounded to the nearest; empty when
// the start is not known.
QString minutesTaken(const CompletedTest& test);

}  // namespace veldantis
