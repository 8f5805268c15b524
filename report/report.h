#pragma once

#include "resultrecord.h"
#include "storeerror.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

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
int writeCombinedPdf(QIODevice& output, const std::vector<CombinedEntry>& entries, const QString& heading);

}  // namespace veldantis
