#pragma once

#include <QTranslator>

// The program's own texts in Chinese (translations/veldantis_zh_CN.ts, built
// into the program) and Qt's (qtbase_zh_CN from qt6-translations-l10n). The
// commands speak Chinese under a Chinese locale and English otherwise; the
// window always speaks Chinese.

namespace veldantis {

// LANGUAGE, LC_ALL, LC_MESSAGES or LANG asks for Chinese first.
bool systemSpeaksChinese();

// While it exists, and when `chinese`, the application's texts are Chinese.
// Made after the QCoreApplication, gone before it.
class CommandTranslations {
public:
    explicit CommandTranslations(bool chinese);
    ~CommandTranslations();
    CommandTranslations(const CommandTranslations&) = delete;
    CommandTranslations& operator=(const CommandTranslations&) = delete;

private:
    QTranslator m_ours;
    QTranslator m_qt;
};

}  // namespace veldantis
