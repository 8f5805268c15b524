#include "commandline.h"
#include "errortext.h"
#include "mainwindow.h"
#include "settings.h"
#include "messagebox.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // The printing commands (--help, --version, --where) finish here, before
    // anything needs a display.
    const veldantis::StartUp startUp = veldantis::readCommandLine(argc, argv);
    if (startUp.finished)
        return startUp.exitCode;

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
    window.setBannerLink(settings.bannerLink);
    window.setIdleMinutes(settings.idleMinutes);
    window.show();
    return QApplication::exec();
}
