// The window's side of a completed test: presenting it, saving it again
// after a failed save, and the report of the result shown.

#include "mainwindow.h"

#include "detailpage.h"
#include "errortext.h"
#include "messagebox.h"
#include "personalitypage.h"
#include "questionpage.h"
#include "reportactions.h"
#include "store.h"

#include <QDir>
#include <QFileInfo>

namespace veldantis {

namespace {
constexpr int PAGE_PERSONALITY = 2;  // 人格特征
}  // namespace

void MainWindow::showSeatResult()
{
    const auto& shown = m_seat.shown();
    if (!shown)
        return;
    const QString dateLine = m_seat.dateLine();
    m_detailPage->showResult(shown->record, dateLine);
    m_personalityPage->showResult(shown->record, shown->occupations, dateLine);
    // The report shows what the pages show.
    const QDateTime completed = shown->record.completedAt;
    m_report = ReportInput{shown->record, completed,
                           completed.isValid() ? completed.toLocalTime().date() : QDate::currentDate(),
                           shown->occupations};
    m_detailPage->setReportAvailable(true);
}

ResultStorage MainWindow::presentResult(const ResultRecord& record)
{
    m_tabs->setCurrentIndex(PAGE_PERSONALITY);
    const ResultStorage storage = storeResult(m_store, record);
    ResultRecord shown = record;
    if (!shown.completedAt.isValid())
        shown.completedAt = QDateTime::currentDateTimeUtc();
    m_seat.showNew(shown, storage.groups);
    showSeatResult();
    updateSeatInUse();
    return storage;
}

void MainWindow::onSaveReport()
{
    if (!m_report)
        return;
    const QString path = saveReportAsked(*m_report);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    notify(QStringLiteral("报告已保存为“%1”，\n位于文件夹“%2”。")
               .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
           SAVE_REPORT_TITLE);
}

void MainWindow::onPrintReport()
{
    if (m_report)
        printReport(*m_report, this);
}

void MainWindow::onTestCompleted()
{
    notify(QStringLiteral("测试完成，确定查看测试结果"), QStringLiteral("测试完成"));
    const ResultRecord record = ResultRecord::fromSession(m_session);
    const ResultStorage storage = presentResult(record);
    m_occupationsIncomplete = storage.lookupError.failed();
    if (storage.saveError.failed())
        keepUnsaved(record, storage.saveError);
    else
        answersKeptAgain();
    // A store that did not open fails both the same way: one message says it.
    const bool sameFailure = storage.saveError.failed() && storage.saveError.op == StoreError::Operation::Open;
    if (storage.lookupError.failed() && !sameFailure) {
        notify(QStringLiteral("无法读取匹配的职业。\n原因：") + describe(storage.lookupError),
               DATABASE_ERROR_TITLE);
    }
}

void MainWindow::keepUnsaved(const ResultRecord& record, const StoreError& saveError)
{
    m_unsaved = record;
    m_questionPage->setSaveRetryPending(true);
    notify(QStringLiteral("本次测评结果未能保存到数据库，请告知老师，并稍后再按“下一题”重新保存。\n原因：") +
               describe(saveError),
           QStringLiteral("保存失败"));
}

void MainWindow::onSaveRetry()
{
    if (!m_unsaved) {
        m_questionPage->setSaveRetryPending(false);
        return;
    }
    // Opening again reconnects to a store that went away meanwhile.
    const ResultRecord record = *m_unsaved;
    const ResultStorage storage = storeResult(m_store, record);
    if (storage.saveError.failed()) {
        keepUnsaved(record, storage.saveError);
        return;
    }
    m_unsaved.reset();
    m_questionPage->setSaveRetryPending(false);
    answersKeptAgain();
    // The pages stay as they are; occupations that could not be read the
    // first time are shown now if they can.
    if (m_occupationsIncomplete && storage.lookupError.ok()) {
        m_occupationsIncomplete = false;
        m_seat.showNew(m_seat.shown() ? m_seat.shown()->record : record, storage.groups);
        showSeatResult();
    }
    notify(QStringLiteral("测评结果已保存"), QStringLiteral("保存成功"));
}

}  // namespace veldantis
