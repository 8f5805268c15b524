#pragma once

#include "report.h"
#include "testselection.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace veldantis {

class Store;

// The longest file name, in bytes of UTF-8, that file systems take (NAME_MAX).
constexpr int MAX_FILE_NAME_BYTES = 255;

// 霍兰德测评_<name>_<YYYY-MM-DD>.pdf, or with `tag` (a user id)
// 霍兰德测评_<name>_<YYYY-MM-DD>_<tag>.pdf, with every character a file name
// cannot hold (/ \ : * ? " < > | and control characters) replaced by "_". A
// name that would make it longer than MAX_FILE_NAME_BYTES is cut, whole
// characters at a time, and ends in "…".
QString reportFileName(const QString& userName, const QDate& date, const QString& tag = {});

// Writes the report to `path`, whole or not at all, in the folder `path`
// names and nowhere else (see FolderWriter). Returns why it failed, empty on
// success.
QString saveReport(const QString& path, const ReportInput& input);

struct ExportOutcome {
    int written = 0;        // files written into the folder
    int combined = 0;       // students in the combined PDF, when it was written
    StoreError storeError;  // the results could not be read
    QString problem;        // a file or the folder could not be written
    std::vector<DamagedTest> damaged;  // rows of the record left out (see damage())
    bool cancelled = false;  // `step` said stop: the files written before it stay, no file is left half written
};

// What --export-reports and --combined ask for.
struct ReportExport {
    TestFilter filter;     // which tests; of those, each student's latest gets a report
    QString folder;        // one PDF per student here; empty: none
    QString combinedFile;  // all of them in one PDF; empty: none
    QSet<qint64> users;    // only these students (user ids); empty: every student the filter selects
    ReportStep step;       // told of each report written; false stops (see ExportOutcome::cancelled)
};

// The reports a request selects, without writing anything.
struct SelectedReports {
    std::vector<StoredResult> results;   // each student's latest test
    std::vector<CombinedEntry> entries;  // its report, in the same order
    QString heading;                     // the period and classes, for a combined first page
};
// Reads what exportReports() would write; on failure the error is in
// `outcome` (storeError, damaged) and false is returned.
bool selectReports(Store& store, const ReportExport& request, const QDate& today, SelectedReports& selected,
                   ExportOutcome& outcome);
// The order of a combined PDF: by class, 学号, then name.
void sortForCombined(std::vector<CombinedEntry>& entries);

// A report for each student's latest completed test that `request.filter`
// selects (a result saved before the record was kept, without a time, only
// when no period is asked for), into the folder as below and/or as one PDF
// sorted by class, 学号 and name, with a first page listing the students
// (see writeCombinedPdf()). Nothing is selected: no file at all. The roster's
// students are named "<姓名>_<学号>" in the files. Stops at the first problem.
ExportOutcome exportReports(Store& store, const ReportExport& request, const QDate& today);

// One report per student's latest completed test into `folder` (created when
// missing), named by its completion day; a result kept without its time is
// dated `today`. Every report has a file of its own: names that would be the
// same, letter case aside (as FAT and SMB folders compare them), get the
// user id. A link in the folder is never followed; damaged rows of the
// record are left out and listed. Stops at the first problem.
ExportOutcome exportReports(Store& store, const QString& folder, const QDate& today);

}  // namespace veldantis
