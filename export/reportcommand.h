#pragma once

#include "commandline.h"
#include "storeerror.h"

#include <QString>

namespace veldantis {

// The one line that says why a report could not read the store.
QString reportProblem(const StoreError& error);

// Makes the report `request` asks for from the store at `databasePath`,
// without a window: the CSV goes to its file through a FolderWriter (or to
// standard output for "-"), the summary to standard output. A failure is one
// line on standard error; so are the damaged rows left out of the report,
// each on a line of its own. Returns the exit code: 0 done, 1 the database or
// the file failed. A missing database file is not created.
int runReport(const ReportRequest& request, const QString& databasePath);

}  // namespace veldantis
