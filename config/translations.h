#pragma once

#include <QTranslator>

// The program's texts in the user's language, built into the program from
// translations/*.ts: the commands' English texts in Chinese
// (veldantis_zh_CN.ts, with Qt's own qtbase_zh_CN from qt6-translations-l10n),
// the window's Chinese texts that commands print too in English
// (veldantis_en.ts). The commands speak Chinese under a Chinese locale and
// English otherwise; the window always speaks Chinese.

namespace veldantis {

// LANGUAGE, LC_ALL, LC_MESSAGES or LANG asks for Chinese first.
bool systemSpeaksChinese();

// While it exists, the application's texts are Chinese when `chinese`,
// English otherwise.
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
