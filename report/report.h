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

}  // namespace veldantis
