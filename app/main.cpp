#include "commandline.h"
#include "errortext.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "reportcommand.h"
#include "reportfile.h"
#include "serversetupcommand.h"
#include "settings.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

namespace {

// --export-reports: the reports need fonts and a painter but no window, so
// without a display it runs on the offscreen platform.
int exportReports(int& argc, char** argv, const veldantis::StartUp& startUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    veldantis::Store store(veldantis::StoreLocation::fromString(startUp.databasePath));
    const veldantis::ExportOutcome outcome =
        veldantis::exportReports(store, startUp.reportFolder, QDate::currentDate());
    QString problem = outcome.problem;
    if (outcome.storeError.failed())
        problem = veldantis::describe(outcome.storeError);
    if (problem.isEmpty()) {
        const QString done = QStringLiteral("%1 report(s) written to %2\n").arg(outcome.written).arg(startUp.reportFolder);
        std::fputs(done.toUtf8().constData(), stdout);
        return 0;
    }
    problem.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString failed = QStringLiteral("veldantis: %1 (%2 report(s) written before)\n").arg(problem).arg(outcome.written);
    std::fputs(failed.toUtf8().constData(), stderr);
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The printing commands (--help, --version, --where) and the reports
    // (--export-csv, --summary) finish here, before anything needs a display;
    // so does the server set-up (--init-server).
    const veldantis::StartUp startUp = veldantis::readCommandLine(argc, argv, &veldantis::runReport);
    if (startUp.finished)
        return startUp.exitCode;
    if (startUp.initServer)
        return veldantis::runServerSetup(argc, argv, startUp.databasePath);
    if (!startUp.reportFolder.isEmpty())
        return exportReports(argc, argv, startUp);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veldantis"));
    QApplication::setOrganizationName(QStringLiteral("Veldantis"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    veldantis::installFontSubstitutions();
    QApplication::setFont(veldantis::defaultFont());

    // Qt's own buttons (确定) in Chinese, whatever the system's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    if (!startUp.problem.isEmpty()) {
        veldantis::notify(startUp.problem, veldantis::DATABASE_ERROR_TITLE);
        return 1;
    }
    veldantis::Store store(veldantis::StoreLocation::fromString(startUp.databasePath));
    const veldantis::Settings settings = veldantis::readSettings(veldantis::configFiles());
    if (!settings.problem.isEmpty())
        veldantis::notify(settings.problem, QStringLiteral("配置文件错误"));
    veldantis::MainWindow window(store);
    window.setResumeEnabled(settings.resume);
    window.setBannerLink(settings.bannerLink);
    window.setIdleMinutes(settings.idleMinutes);
    window.show();
    return QApplication::exec();
}
