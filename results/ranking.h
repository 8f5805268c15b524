#pragma once

#include "scoringkey.h"

#include <QString>
#include <QStringList>

#include <array>

namespace veldantis {

inline constexpr int RANKED_TYPE_COUNT = 4;
inline constexpr int CODE_LENGTH = 3;

struct HollandResult {
    std::array<int, TYPE_COUNT> sortedScores{};  // descending, bare values
    QString rankOrder;                           // four letters, highest first
    QString tier1, tier2, tier3;                 // letters in C R I E S A order
    QStringList candidateCodes;                  // every code that fits
    QString codeText;                            // candidateCodes joined by "、"
};

HollandResult rankTypes(int scoreC, int scoreR, int scoreI, int scoreE, int scoreS, int scoreA);
HollandResult rankTypes(const Scores& scores);

}  // namespace veldantis
