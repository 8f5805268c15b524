/*
 * Turns a report into a user action: saving it as a PDF file chosen in a file dialog, or printing
 * it to a printer chosen in the print dialog. Both take the same ReportInput and hand the actual
 * output to saveReport or paintReport.
 */
#include "reportactions.h"

#include "messagebox.h"
#include "reportfile.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace veldantis {

QString saveReportAsked(const ReportInput& input)
{
    // The file name carries the day the test was completed, in local time. A record with no
    // completion time falls back to the report's issue day.
    const QDate day = input.completedAt.isValid() ? input.completedAt.toLocalTime().date() : input.issuedOn;
    const QString path = askSaveFileName(SAVE_REPORT_TITLE,
                                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                         reportFileName(input.record.userName, day),
                                         QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return QString();
    // An empty text from saveReport means success. Any other text is shown to the user, and the
    // empty return tells the caller nothing was written.
    const QString problem = saveReport(path, input);
    if (!problem.isEmpty()) {
        notify(QStringLiteral("报告没有保存。\n") + problem, SAVE_REPORT_TITLE);
        return QString();
    }
    return path;
}

void printReport(const ReportInput& input, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("霍兰德测评_") + input.record.userName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印报告"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    paintReport(printer, input);
}

}  // namespace veldantis
