#pragma once

#include <QString>

namespace veldantis {

// Latin serif faces carried by the program, made to sit in front of the Song
// and Kai CJK faces: same line height and baseline, real Latin letters.
inline const QString LATIN_SONG = QStringLiteral("Veldantis Latin Song");
inline const QString LATIN_KAI = QStringLiteral("Veldantis Latin Kai");

// Adds both faces to the application's font database; safe to call repeatedly.
void registerLatinFaces();

}  // namespace veldantis
