#include "commandline.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "typography.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char* argv[])
{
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
        veldantis::showMessage(startUp.problem, QStringLiteral("数据库错误"));
        return 1;
    }
    veldantis::MainWindow window(startUp.databasePath);
    window.show();
    return QApplication::exec();
}
