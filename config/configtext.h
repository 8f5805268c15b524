#pragma once

#include <QCoreApplication>

// The context of the texts the commands print and the configuration's
// problems: written in English, translated (translations/veldantis_zh_CN.ts)
// for a Chinese locale and always for the window.
class ConfigText {
    Q_DECLARE_TR_FUNCTIONS(ConfigText)
};
