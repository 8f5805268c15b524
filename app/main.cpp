#include "commandline.h"
#include "counselorcommand.h"
#include "configcommand.h"
#include "configtext.h"
#include "connectioninfo.h"
#include "counselorwindow.h"
#include "errortext.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "reportcommand.h"
#include "reportfile.h"
#include "screenfit.h"
#include "seatsettings.h"
#include "serversetupcommand.h"
#include "settings.h"
#include "store.h"
#include "translations.h"
#include "typography.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleFactory>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// --export-reports: the reports need fonts and a painter but no window, so
// without a display it runs on the offscreen platform.
int exportReports(int& argc, char** argv, const veldantis::StartUp& startUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const veldantis::CommandTranslations translations(veldantis::systemSpeaksChinese());
    veldantis::Store store(veldantis::StoreLocation::fromString(startUp.databasePath),
                           veldantis::StoreAccess::ReadOnly);
    const veldantis::ReportRequest& request = startUp.reports;
    const veldantis::ReportExport wanted{{request.since, request.until, request.latest, request.classes},
                                         request.reportFolder, request.combinedFile};
    const veldantis::ExportOutcome outcome = veldantis::exportReports(store, wanted, QDate::currentDate());
    if (const QByteArray told = veldantis::damagedRowsText(outcome.damaged).toUtf8(); !told.isEmpty())
        std::fputs(told.constData(), stderr);
    QString problem = outcome.problem;
    if (outcome.storeError.failed())
        problem = veldantis::describe(outcome.storeError);
    if (problem.isEmpty()) {
        QString done;
        if (!request.reportFolder.isEmpty())
            done += ConfigText::tr("%n report(s) written to %1", nullptr, outcome.written).arg(request.reportFolder)
                    + u'\n';
        if (!request.combinedFile.isEmpty())
            done += outcome.combined > 0 ? ConfigText::tr("%n report(s) combined in %1\n", nullptr, outcome.combined)
                                               .arg(request.combinedFile)
                                         : ConfigText::tr("no report to combine: %1 not written\n").arg(request.combinedFile);
        std::fputs(done.toUtf8().constData(), stdout);
        return 0;
    }
    problem.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString failed = ConfigText::tr("veldantis: %1 (%n report(s) written before)", nullptr, outcome.written)
                               .arg(problem) + u'\n';
    std::fputs(failed.toUtf8().constData(), stderr);
    return 1;
}

// Where the fixed window at the primary screen's scale does not fit the
// screen's free area (200 % on 1920 x 1080), starts the program again with
// QT_SCALE_FACTOR lowered so the whole window shows: Qt reads the factor only
// before the application exists. Returns when the window fits as it is, or
// when the program cannot be started again.
void fitScaleToScreen(const std::vector<char*>& arguments)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    if (veldantis::startedAtFittedScale())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const double deviceScale = screen->devicePixelRatio();
    const QRect freeArea = screen->availableGeometry().translated(-screen->geometry().topLeft());
    const QRect freeInDevicePixels(qRound(freeArea.x() * deviceScale), qRound(freeArea.y() * deviceScale),
                                   qRound(freeArea.width() * deviceScale), qRound(freeArea.height() * deviceScale));
    const QSize extent(veldantis::WINDOW_LEFT + veldantis::WINDOW_WIDTH,
                       veldantis::WINDOW_TOP + veldantis::WINDOW_HEIGHT);
    const double scale = veldantis::fittingScale(extent, freeInDevicePixels, deviceScale);
    if (scale >= deviceScale)
        return;
    // QT_SCALE_FACTOR multiplies whatever scale the screen asks for.
    bool given = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given || factor <= 0)
        factor = 1.0;
    veldantis::setFittedScaleEnvironment(factor * scale / deviceScale, scale);
    ::execv("/proc/self/exe", arguments.data());
    std::fputs("veldantis: cannot start again at a lower scale; the window may not fit the screen\n", stderr);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The printing commands (--help, --version, --where), the reports
    // (--export-csv, --summary) and the counselor's commands finish here, before anything needs a display;
    // so does the server set-up (--init-server).
    const veldantis::StartUp startUp =
        veldantis::readCommandLine(argc, argv, &veldantis::runReport, &veldantis::probeDatabase,
                                   &veldantis::runCounselor);
    if (startUp.finished)
        return startUp.exitCode;
    if (startUp.initServer)
        return veldantis::runServerSetup(argc, argv, startUp.databasePath);
    if (startUp.exportReports)
        return exportReports(argc, argv, startUp);

    // The arguments as given: QApplication takes its own out of argv.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    QApplication app(argc, argv);
    if (!startUp.counselorWindow)  // the counselor's window is resizable
        fitScaleToScreen(arguments);
    QApplication::setApplicationName(QStringLiteral("Veldantis"));
    QApplication::setOrganizationName(QStringLiteral("Veldantis"));
    if (!startUp.styleGiven)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    veldantis::installFontSubstitutions();
    QApplication::setFont(veldantis::defaultFont());

    // The window speaks Chinese whatever the system's language: Qt's own
    // buttons (确定) and the configuration's problems too.
    const veldantis::CommandTranslations chinese(true);

    if (!startUp.problem.isEmpty()) {
        veldantis::notify(startUp.problem, veldantis::DATABASE_ERROR_TITLE);
        return 1;
    }
    const veldantis::StoreLocation location = veldantis::StoreLocation::fromString(startUp.databasePath);
    // The counselor's window opens a file it may not change read-only.
    veldantis::Store store(location, startUp.counselorWindow ? veldantis::counselorAccess(location)
                                                             : veldantis::StoreAccess::ReadWrite);
    if (startUp.counselorWindow) {
        veldantis::CounselorWindow counselor(store);
        counselor.show();
        return QApplication::exec();
    }
    veldantis::MainWindow window(store);
    veldantis::applySettings(window, veldantis::readSettings(veldantis::configFiles()));
    window.show();
    return QApplication::exec();
}
