/*
 * Turns result data into the text the result page shows: the occupations wrapped to a pixel width,
 * a note on tied scores among the ranked types, and a note when all six scores lie close together.
 * wrapRow measures with the caller's QFontMetrics and greedily fills each line; occupationText
 * stacks those wrapped rows under optional per-code headings. tieNote works in two passes over a
 * descending map, first collecting the scores the ranked types hold, then attaching every type
 * that has one of them.
 */
#include "readable.h"

#include "typetable.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <map>

namespace veldantis {

namespace {

const QString NAME_SEPARATOR = QStringLiteral("、");

QStringList wrapRow(const QString& row, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    const QStringList names = row.split(NAME_SEPARATOR);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString piece = names[i] + (i + 1 < names.size() ? NAME_SEPARATOR : QString());
        // Each piece keeps its trailing "、", so a break always falls after a separator; the
        // non-empty check puts an over-wide name alone on a line instead of emitting an empty one.
        // Example: "甲、乙、丙" where "甲、乙、" fits but adding "丙" does not gives "甲、乙、" then "丙".
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            lines << line;
            line.clear();
        }
        line += piece;
    }
    // An empty row still yields one empty line, so it keeps its place among the rows.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

QString typeWithLetter(HollandType type)
{
    return typeInfo(type).name + QString(typeLetter(type));
}

}  // namespace

QString occupationText(const QList<CodeOccupations>& groups, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    const bool headings = groups.size() > 1;
    for (const CodeOccupations& group : groups) {
        if (headings)
            lines << QStringLiteral("【%1】").arg(group.code);
        for (const QString& row : group.rows)
            lines << wrapRow(row, metrics, width).join(QLatin1Char('\n'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString tieNote(const Scores& scores, const HollandResult& ranking)
{
    // Every score a ranked type has, with all the types that share it.
    std::map<int, QStringList, std::greater<>> shared;
    // Only keys are made here: one empty list per distinct score among the ranked letters, e.g.
    // scores 9, 7, 7, 5 give keys 9, 7, 5 in that order.
    for (const QChar letter : ranking.rankOrder) {
        if (const auto type = typeFromLetter(letter))
            shared[scores[*type]];
    }
    // Adds every type with one of those scores, including types outside the ranked four, in the
    // table's R I A S E C order.
    for (const TypeInfo& type : typeTable()) {
        const auto found = shared.find(scores[type.type]);
        if (found != shared.end())
            found->second << typeWithLetter(type.type);
    }
    QStringList parts;
    for (const auto& [score, types] : shared) {
        if (types.size() > 1)
            parts << QStringLiteral("%1同为%2分").arg(types.join(NAME_SEPARATOR)).arg(score);
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("得分相同：%1，这些类型的先后顺序是任意的。").arg(parts.join(QStringLiteral("；")));
}

QString flatNote(const Scores& scores)
{
    const auto [low, high] = std::minmax_element(scores.values.begin(), scores.values.end());
    // Flat means max minus min is at most FLAT_SPREAD: scores 5 to 7 give the note, 5 to 8 give an
    // empty string.
    if (*high - *low > FLAT_SPREAD)
        return QString();
    return QStringLiteral("六种类型得分相差不超过%1分，结果没有明显指向某一类型，建议与辅导老师谈一谈。")
        .arg(FLAT_SPREAD);
}

}  // namespace veldantis
