#pragma once

#include "scoringkey.h"

#include <QColor>
#include <QString>

#include <array>

namespace veldantis {

// What the result pages (and any report) show of each of the six types.
struct TypeInfo {
    HollandType type;
    QString name;          // 现实型
    QColor color;          // its bar and the name under it
    QString rowPrefix;     // the detail page's row labels: prefix + column 1..4
    QString barLabelName;  // the label under its bar
    QString barLabelText;  // 现实型（R）
    int barLabelLeft;
};

// The six types in the chart's order, left to right: R, I, A, S, E, C.
// The detail page parks its rows in this order too.
const std::array<TypeInfo, TYPE_COUNT>& typeTable();
const TypeInfo& typeInfo(HollandType type);

}  // namespace veldantis
