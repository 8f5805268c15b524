#pragma once

#include "resultrecord.h"
#include "storeerror.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;
class QPagedPaintDevice;

namespace veldantis {

class Store;

// Everything a student's report shows.
struct ReportInput {
    ResultRecord record;
    QDateTime completedAt;  // invalid when the store keeps no completion time
    QDate issuedOn;         // the report's date, shown when completedAt is unknown
    QList<CodeOccupations> occupations;  // one entry per candidate code, in its order
};

// Draws the report on A4 pages of `device`, starting on its current page.
// Returns the number of pages drawn.
int paintReport(QPagedPaintDevice& device, const ReportInput& input);

// Writes the report as a PDF into `output`. Returns the number of pages.
int writeReportPdf(QIODevice& output, const ReportInput& input);

// One entry of a combined PDF's first page.
struct CombinedEntry {
    QString className;
    QString studentNo;
    QString name;  // 姓名, or the user name off the roster
    ReportInput input;
};
// Writes the reports of `entries`, in their order, as one PDF into `output`:
// first a page listing them under `heading` (the period and classes), then
// each report starting on a new page. Returns the number of pages.
// `step` (when given) is told how many reports are drawn, before each and
// after the last; false from it stops the drawing, and 0 is returned.
using ReportStep = std::function<bool(int drawn, int total)>;
int writeCombinedPdf(QIODevice& output, const std::vector<CombinedEntry>& entries, const QString& heading,
                     const ReportStep& step = {});
// The same on the pages of `device` (a printer), starting on its current page.
int paintCombined(QPagedPaintDevice& device, const std::vector<CombinedEntry>& entries, const QString& heading,
                  const ReportStep& step = {});

}  // namespace veldantis
