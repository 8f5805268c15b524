#include "mainwindow.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char* argv[])
{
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

    const QString databasePath =
        QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("holland.mdb"));
    veldantis::Store store(veldantis::StoreLocation::fromString(databasePath));
    veldantis::MainWindow window(store);
    window.show();
    return QApplication::exec();
}
