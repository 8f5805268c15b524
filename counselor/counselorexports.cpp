// The counselor window's exports: the CSV, the reports saved and printed,
// each through the same functions as --export-csv and --export-reports, on
// the students chosen or shown.

#include "counselorwindow.h"

#include "actionhelpers.h"
#include "csvexport.h"
#include "errortext.h"
#include "folderwriter.h"
#include "messagebox.h"
#include "reportfile.h"
#include "store.h"
#include "testselection.h"

#include <QDir>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace veldantis {

using namespace counselor;

namespace {

const QString EXPORT_CSV_TITLE = QStringLiteral("导出CSV");
const QString SAVE_REPORTS_TITLE = QStringLiteral("保存报告");
const QString PRINT_TITLE = QStringLiteral("打印");

}  // namespace

// Asks only when the selection is a real subset of the shown rows; no selection, or a selection as
// large as the shown rows, means everyone shown. Dismissing the question gives an empty list,
// which each caller takes as a sign to stop.
std::vector<StudentRow> CounselorWindow::studentsToExport(const QString& title)
{
    std::vector<StudentRow> chosen = selectedStudents();
    std::vector<StudentRow> shown = shownStudents();
    if (chosen.empty() || chosen.size() == shown.size())
        return shown;
    const QString selection = tr("所选的 %1 名学生").arg(chosen.size());
    const QString everyone = tr("显示的全部 %1 名学生").arg(shown.size());
    const QString answer = askItem(title, tr("导出哪些学生？"), {selection, everyone});
    if (answer == selection)
        return chosen;
    if (answer == everyone)
        return shown;
    return {};
}

void CounselorWindow::exportCsv()
{
    const std::vector<StudentRow> students = studentsToExport(EXPORT_CSV_TITLE);
    if (students.empty())
        return;
    const QString path = askSaveFileName(EXPORT_CSV_TITLE, documents(), tr("霍兰德测评.csv"),
                                         tr("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    // Only registered students have ids here, so rows that are only on the roster add no tests.
    const QSet<qint64> users = userIds(students);
    // What --export-csv writes for the period shown, of these students only.
    const auto tests = selectTests(m_store, {m_listFilter.since, m_listFilter.until, false, {}});
    if (!tests) {
        notify(describe(tests.error), DATABASE_ERROR_TITLE);
        return;
    }
    const auto roster = readRoster(m_store);
    if (!roster) {
        notify(describe(roster.error), DATABASE_ERROR_TITLE);
        return;
    }
    std::vector<CompletedTest> theirs;
    for (const CompletedTest& t : *tests)
        if (users.contains(t.userId))
            theirs.push_back(t);
    // writeFileInFolder answers with empty text on success and with the reason otherwise.
    if (const QString why = writeFileInFolder(path, csvBytes(theirs, true, byUser(*roster))); !why.isEmpty()) {
        notify(tr("CSV 没有保存。\n") + why, EXPORT_CSV_TITLE);
        return;
    }
    // The student count is of the registered accounts chosen, including any that have no test in
    // the period.
    notify(tr("已把 %1 名学生的 %2 次测评写入\n%3").arg(users.size()).arg(theirs.size()).arg(QDir::toNativeSeparators(path)),
           EXPORT_CSV_TITLE);
}

namespace {

// A progress dialog for a long run, shown when it takes more than a moment;
// its 取消 stops the run between two reports.
class ProgressRun {
public:
    ProgressRun(QWidget* parent, const QString& title, const QString& label)
        : m_dialog(label, CounselorWindow::tr("取消"), 0, 1, parent)
    {
        m_dialog.setObjectName(QStringLiteral("进度"));
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(PROGRESS_DELAY_MS);
        // With autoReset off, the dialog does not reset when the value reaches the maximum, so the
        // last report does not close it while the run is still finishing.
        m_dialog.setAutoReset(false);
    }
    ReportStep step()
    {
        return [this](int drawn, int total) {
            // Using max(total, 1) avoids a 0..0 range, which QProgressDialog shows as a busy
            // indicator; processEvents lets the dialog paint and see a click on 取消 during the run,
            // and returning false asks the run to stop.
            m_dialog.setMaximum(std::max(total, 1));
            m_dialog.setValue(drawn);
            QCoreApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    static constexpr int PROGRESS_DELAY_MS = 400;
    QProgressDialog m_dialog;
};

}  // namespace

void CounselorWindow::saveReports()
{
    const std::vector<StudentRow> students = studentsToExport(SAVE_REPORTS_TITLE);
    if (students.empty())
        return;
    const QSet<qint64> users = userIds(students);
    // Without a registered student there is no test and so no report, and the save question is not
    // asked.
    if (users.isEmpty()) {
        notify(tr("这些学生都还没有完成的测评，没有报告可以保存。"), SAVE_REPORTS_TITLE);
        return;
    }
    const QString combined = tr("合成一个 PDF 文件");
    const QString each = tr("每名学生一个 PDF 文件（选择文件夹）");
    const QString how = askItem(SAVE_REPORTS_TITLE, tr("怎样保存 %1 名学生的报告？").arg(students.size()), {combined, each});
    if (how.isEmpty())
        return;
    ReportExport request;
    request.filter = {m_listFilter.since, m_listFilter.until, true, {}};
    request.users = users;
    if (how == combined) {
        request.combinedFile = askSaveFileName(SAVE_REPORTS_TITLE, documents(), tr("霍兰德测评汇编.pdf"),
                                               tr("PDF 文件 (*.pdf)"));
        if (request.combinedFile.isEmpty())
            return;
    } else {
        request.folder = askFolder(SAVE_REPORTS_TITLE, documents());
        if (request.folder.isEmpty())
            return;
    }
    ExportOutcome outcome;
    {
        ProgressRun progress(this, SAVE_REPORTS_TITLE, tr("正在保存报告……"));
        request.step = progress.step();
        outcome = exportReports(m_store, request, QDate::currentDate());
    }
    if (outcome.storeError.failed()) {
        notify(tr("报告没有保存。\n") + describe(outcome.storeError), SAVE_REPORTS_TITLE);
        return;
    }
    const QString where = QDir::toNativeSeparators(request.combinedFile.isEmpty() ? request.folder : request.combinedFile);
    // A cancelled run into a folder keeps the reports already finished, while a cancelled combined
    // file is not written at all.
    if (outcome.cancelled) {
        notify(request.combinedFile.isEmpty()
                   ? tr("已取消。取消前写完了 %1 份报告，在\n%2\n没有写了一半的文件。").arg(outcome.written).arg(where)
                   : tr("已取消，没有写入文件。"),
               SAVE_REPORTS_TITLE);
        return;
    }
    // saved counts files in a folder run and reports in the combined PDF; with 5 students and 3
    // saved, and no problem, 2 are reported as having no finished test.
    const int saved = request.combinedFile.isEmpty() ? outcome.written : outcome.combined;
    QString text = outcome.problem.isEmpty() ? tr("已保存 %1 名学生的报告：\n%2").arg(saved).arg(where)
                                             : tr("报告没有全部保存（已写 %1 份）。\n%2").arg(saved).arg(outcome.problem);
    // The count of students without a report is added only when nothing went wrong, since after a
    // problem the difference would not mean that.
    if (const qsizetype without = qsizetype(students.size()) - saved; outcome.problem.isEmpty() && without > 0)
        text += tr("\n另有 %1 名学生没有完成的测评，没有报告。").arg(without);
    notify(text, SAVE_REPORTS_TITLE);
}

void CounselorWindow::printReports()
{
    const std::vector<StudentRow> students = studentsToExport(PRINT_TITLE);
    if (students.empty())
        return;
    const QSet<qint64> users = userIds(students);
    ReportExport request;
    request.filter = {m_listFilter.since, m_listFilter.until, true, {}};
    request.users = users;
    SelectedReports selected;
    ExportOutcome outcome;
    // selectReports fills selected, and fills outcome when the store fails; no registered student
    // or an empty selection ends with a box that says which case occurred.
    if (users.isEmpty() || !selectReports(m_store, request, QDate::currentDate(), selected, outcome)
        || selected.entries.empty()) {
        notify(outcome.storeError.failed() ? describe(outcome.storeError)
                                           : tr("这些学生都还没有完成的测评，没有报告可以打印。"),
               PRINT_TITLE);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(tr("霍兰德测评汇编"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("打印报告"));
    // Cancelling the print dialog ends the handler before any report is drawn.
    if (dialog.exec() != QDialog::Accepted)
        return;
    sortForCombined(selected.entries);
    ProgressRun progress(this, PRINT_TITLE, tr("正在打印报告……"));
    if (paintCombined(printer, selected.entries, selected.heading, progress.step()) == 0)
        printer.abort();  // nothing half printed is sent
}

}  // namespace veldantis
