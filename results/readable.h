#pragma once

#include "ranking.h"
#include "resultrecord.h"

#include <QList>
#include <QString>

class QFontMetrics;

namespace veldantis {

// The occupations as the result page shows them: under a heading per code
// when there are several codes; each row broken into lines of at most
// `width` pixels only between names ("、"), so no name is ever split. Rows
// are separated by "\r\n", the lines of one row by "\n". A name
// wider than a whole line stands on a line of its own.
QString occupationText(const QList<CodeOccupations>& groups, const QFontMetrics& metrics, int width);

// Tied scores among the ranked types, in words: which types share a score
// and that their order is arbitrary. Empty when the ranked types are all
// different and none ties with a type left out.
QString tieNote(const Scores& scores, const HollandResult& ranking);

// Scores all within FLAT_SPREAD points of each other: the result points at
// no type in particular. Empty for a profile that is not flat.
inline constexpr int FLAT_SPREAD = 2;
QString flatNote(const Scores& scores);

}  // namespace veldantis
