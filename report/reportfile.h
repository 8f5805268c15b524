#pragma once

#include "report.h"

#include <QDate>
#include <QString>

namespace veldantis {

class Store;

// 霍兰德测评_<name>_<YYYY-MM-DD>.pdf, with every character a file name
// cannot hold (/ \ : * ? " < > | and control characters) replaced by "_".
QString reportFileName(const QString& userName, const QDate& date);

// Writes the report to `path` through a QSaveFile: either the whole file is
// there or none. Returns why it failed, empty on success.
QString saveReport(const QString& path, const ReportInput& input);

struct ExportOutcome {
    int written = 0;
    StoreError storeError;  // the results could not be read
    QString problem;        // a file or the folder could not be written
};

// One report per student's latest completed test into `folder` (created when
// missing), named by its completion day; a result kept without its time is
// dated `today`. Stops at the first problem.
ExportOutcome exportReports(Store& store, const QString& folder, const QDate& today);

}  // namespace veldantis
