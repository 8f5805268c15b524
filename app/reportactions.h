#pragma once

#include "report.h"

class QWidget;

namespace veldantis {

inline const QString SAVE_REPORT_TITLE = QStringLiteral("保存报告");

// Asks where to save `input`'s report (the Documents folder, named by
// student and day) and writes it; a cancelled dialog does nothing, a failed
// write is told to the user. Returns the path written, empty otherwise.
QString saveReportAsked(const ReportInput& input);

// The system's print dialog, then the report on the chosen printer.
void printReport(const ReportInput& input, QWidget* parent);

}  // namespace veldantis
