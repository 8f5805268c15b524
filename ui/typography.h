#pragma once

#include <QFont>
#include <QString>

namespace veldantis {

// The three Chinese faces the window is laid out in. Where a face is not
// installed it is mapped to a free CJK face, so Chinese never shows as boxes.
inline const QString FACE_SONG = QStringLiteral("宋体");
inline const QString FACE_HEI = QStringLiteral("黑体");
inline const QString FACE_KAI = QStringLiteral("楷体_GB2312");

inline constexpr int DEFAULT_FONT_PIXELS = 12;

// Registers the substitutions and the program's fontconfig rules once; safe
// to call repeatedly. Call it before the first font is resolved.
void installFontSubstitutions();

// A font of `face` whose em height is `pixels`.
QFont layoutFont(const QString& face, int pixels, bool bold = false);

// 宋体 12 px: the window's default font.
QFont defaultFont();

}  // namespace veldantis
