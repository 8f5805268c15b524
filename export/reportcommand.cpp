/*
 * Runs a report from the command line. It opens the store read-only, selects the tests the
 * request's filter asks for and reads the roster, then writes either the summary text or the CSV.
 * Each failure prints one line through printError and returns 1, and success returns 0.
 * reportProblem and kindText turn a StoreError into that line.
 */
#include "reportcommand.h"

#include "csvexport.h"
#include "folderwriter.h"
#include "store.h"
#include "summary.h"
#include "testselection.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace veldantis {

namespace {

// Exists only to give tr() the translation context ReportCommand for this file's messages.
class ReportText
{
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)
};

void printError(const QString& text)
{
    const QByteArray line = (QStringLiteral("veldantis: ") + text + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

bool writeStdout(const QByteArray& bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Success needs every byte written and the flush to succeed, so a closed pipe or a full disk
    // counts as failure.
    return written == size_t(bytes.size()) && std::fflush(stdout) == 0;
}

QString kindText(StoreError::Kind kind)
{
    using Kind = StoreError::Kind;
    switch (kind) {
    case Kind::NotOurs: return ReportText::tr("不是本程序的数据库");
    case Kind::Damaged: return ReportText::tr("数据库已损坏");
    case Kind::Unavailable: return ReportText::tr("无法打开数据库");
    case Kind::Busy: return ReportText::tr("数据库正被其他程序占用");
    // These kinds fall through to the general message that the records cannot be read.
    case Kind::NotFound:
    case Kind::Failed:
    case Kind::None: break;
    }
    return ReportText::tr("无法读取测评记录");
}

}  // namespace

QString reportProblem(const StoreError& error)
{
    QString text = kindText(error.kind);
    if (!error.location.isEmpty())
        text += QStringLiteral("：") + error.location;
    // Example: a Busy error with a location and a detail gives the kind text, a full-width colon
    // and the location, then the detail in full-width brackets.
    if (!error.detail.isEmpty())
        text += QStringLiteral("（") + error.detail + QStringLiteral("）");
    return text;
}

int runReport(const ReportRequest& request, const QString& databasePath)
{
    const StoreLocation location = StoreLocation::fromString(databasePath);
    // The existence check returns before any Store is built, so a mistyped path gives its own
    // message. A server address skips the check.
    if (location.engine == StoreLocation::Engine::Sqlite && !QFileInfo::exists(location.target)) {
        printError(ReportText::tr("数据库文件不存在：%1").arg(QFileInfo(location.target).absoluteFilePath()));
        return 1;
    }
    Store store(location, StoreAccess::ReadOnly);
    if (const StoreError opened = store.open(); opened.failed()) {
        printError(reportProblem(opened));
        return 1;
    }
    const TestFilter filter{request.since, request.until, request.latest, request.classes};
    std::vector<DamagedTest> damaged;
    const auto tests = selectTests(store, filter, &damaged);
    if (!tests) {
        printError(reportProblem(tests.error));
        return 1;
    }
    // Damaged rows go to standard error before the report, and the report still goes on without
    // them.
    if (const QByteArray told = damagedRowsText(damaged).toUtf8(); !told.isEmpty())
        std::fwrite(told.constData(), 1, size_t(told.size()), stderr);
    // The roster is read for both kinds of report, and failing to read it fails the whole report.
    const auto roster = readRoster(store);
    if (!roster) {
        printError(reportProblem(roster.error));
        return 1;
    }

    if (request.kind == ReportRequest::Kind::Summary) {
        if (!writeStdout(summaryText(*tests, filter, *roster, request.byClass).toUtf8())) {
            printError(ReportText::tr("无法写出汇总"));
            return 1;
        }
        return 0;
    }
    const QByteArray bytes = csvBytes(*tests, request.byteOrderMark, byUser(*roster));
    if (request.output == QStringLiteral("-")) {
        if (!writeStdout(bytes)) {
            printError(ReportText::tr("无法写出 CSV"));
            return 1;
        }
        return 0;
    }
    // Either the whole file or none, and only in the file's own folder.
    if (const QString why = writeFileInFolder(request.output, bytes); !why.isEmpty()) {
        printError(why);
        return 1;
    }
    return 0;
}

}  // namespace veldantis
