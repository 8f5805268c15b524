#pragma once

#include "commandline.h"

#include <QString>

namespace veldantis {

// Runs a counselor's command (--import-roster, --list-students and the
// account care) on the store at `databasePath`, printing its answer on
// standard output and a failure as one line on standard error. The account
// care asks for confirmation when standard input is a terminal, unless
// --yes; off a terminal it needs --yes. Returns the exit code: 0 done,
// 1 the database failed (or the question was answered no), 2 bad usage, an
// unknown ID or a roster file refused. Only --import-roster creates a
// database file that does not exist.
int runCounselor(const CounselorRequest& request, const QString& databasePath);

}  // namespace veldantis
