/*
 * Holds the fixed display table of the six types in chart order R I A S E C and finds one type's
 * entry by searching it linearly.
 */
#include "typetable.h"

#include <algorithm>

namespace veldantis {

// The array is a function-local static built on the first call; every later call returns the same
// array, so references into it stay valid.
const std::array<TypeInfo, TYPE_COUNT>& typeTable()
{
    using enum HollandType;
    // Only R's name under the bar takes full-width parentheses.
    static const std::array<TypeInfo, TYPE_COUNT> table = {{
        {R, QStringLiteral("现实型"), QColor(255, 0, 0), QStringLiteral("xsR"), QStringLiteral("标签21"),
         QStringLiteral("现实型（R）"), 72},
        {I, QStringLiteral("研究型"), QColor(255, 128, 0), QStringLiteral("yjI"), QStringLiteral("标签22"),
         QStringLiteral("研究型(I)"), 164},
        {A, QStringLiteral("艺术型"), QColor(0, 128, 0), QStringLiteral("ysA"), QStringLiteral("标签23"),
         QStringLiteral("艺术型(A)"), 256},
        {S, QStringLiteral("社会型"), QColor(0, 96, 192), QStringLiteral("shS"), QStringLiteral("标签24"),
         QStringLiteral("社会型(S)"), 348},
        {E, QStringLiteral("管理型"), QColor(0, 0, 255), QStringLiteral("glE"), QStringLiteral("标签25"),
         QStringLiteral("管理型(E)"), 440},
        {C, QStringLiteral("传统型"), QColor(144, 0, 255), QStringLiteral("ctC"), QStringLiteral("标签26"),
         QStringLiteral("传统型(C)"), 536},
    }};
    return table;
}

const TypeInfo& typeInfo(HollandType type)
{
    const auto& table = typeTable();
    // A linear search over the six entries; the returned reference points into the static table.
    return *std::find_if(table.begin(), table.end(), [type](const TypeInfo& t) { return t.type == type; });
}

}  // namespace veldantis
