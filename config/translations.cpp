/*
 * Installs the program's own translator, and for Chinese also Qt's, on the application for as long
 * as a CommandTranslations exists, and removes both again in its destructor.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace veldantis {

bool systemSpeaksChinese()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the first preferred UI language counts: a system that lists English before Chinese gets
    // English.
    return !languages.isEmpty() && languages.constFirst().startsWith(QLatin1String("zh"));
}

CommandTranslations::CommandTranslations(bool chinese)
{
    if (!chinese) {
        // The texts written in Chinese (the window's words for store errors)
        // in English.
        if (m_ours.load(QStringLiteral(":/i18n/veldantis_en.qm")))
            QCoreApplication::installTranslator(&m_ours);
        return;
    }
    if (m_ours.load(QStringLiteral(":/i18n/veldantis_zh_CN.qm")))
        QCoreApplication::installTranslator(&m_ours);
    if (m_qt.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

CommandTranslations::~CommandTranslations()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_ours);
}

}  // namespace veldantis
