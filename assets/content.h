#pragma once

#include <QString>

namespace veldantis {

// The program's own texts and pictures, compiled in as resources.
QString assetText(const QString& name);  // ":/texts/<name>.txt", UTF-8

enum class TypeColumn { Traits, Environment, Majors };
// The description of the type with `letter` (C, R, I, E, S or A).
QString typeDescription(QChar letter, TypeColumn column);

inline const QString PICTURE_RADAR = QStringLiteral(":/pictures/radar.jpg");
inline const QString PICTURE_PORTRAIT = QStringLiteral(":/pictures/portrait.jpg");
inline const QString PICTURE_HEXAGON = QStringLiteral(":/pictures/hexagon.jpg");
inline const QString PICTURE_MAGNIFIER = QStringLiteral(":/pictures/magnifier.jpg");
inline const QString PICTURE_CARTOON = QStringLiteral(":/pictures/cartoon.jpg");
inline const QString PICTURE_TITLE = QStringLiteral(":/pictures/title.jpg");
inline const QString PICTURE_BANNER = QStringLiteral(":/pictures/banner.gif");

}  // namespace veldantis
