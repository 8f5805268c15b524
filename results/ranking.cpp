#include "ranking.h"

#include <algorithm>
#include <functional>

namespace veldantis {

namespace {

// Every type whose score equals `value`, in C R I E S A order.
QString tierOf(const Scores& scores, int value)
{
    QString tier;
    for (HollandType t : ALL_TYPES)
        if (scores[t] == value)
            tier += typeLetter(t);
    return tier;
}

}  // namespace

HollandResult rankTypes(int scoreC, int scoreR, int scoreI, int scoreE, int scoreS, int scoreA)
{
    Scores scores;
    scores.values = {scoreC, scoreR, scoreI, scoreE, scoreS, scoreA};
    return rankTypes(scores);
}

HollandResult rankTypes(const Scores& scores)
{
    HollandResult r;

    r.sortedScores = scores.values;
    std::sort(r.sortedScores.begin(), r.sortedScores.end(), std::greater<>());

    // Position p takes the first type, in C R I E S A order, that has the p-th
    // highest value and is not placed yet; the k-th repeat of a value always
    // finds its k-th type, so each position gets exactly one letter.
    r.rankOrder.reserve(RANKED_TYPE_COUNT);
    for (int p = 0; p < RANKED_TYPE_COUNT; ++p) {
        for (HollandType t : ALL_TYPES) {
            const QChar letter = typeLetter(t);
            if (scores[t] == r.sortedScores[p] && !r.rankOrder.contains(letter)) {
                r.rankOrder += letter;
                break;
            }
        }
    }

    r.tier1 = tierOf(scores, r.sortedScores[0]);
    r.tier2 = tierOf(scores, r.sortedScores[1]);
    r.tier3 = tierOf(scores, r.sortedScores[2]);

    // First letter varies slowest, third fastest; a letter never repeats.
    for (QChar a : std::as_const(r.tier1)) {
        for (QChar b : std::as_const(r.tier2)) {
            if (b == a)
                continue;
            for (QChar c : std::as_const(r.tier3)) {
                if (c == a || c == b)
                    continue;
                const QChar code[CODE_LENGTH] = {a, b, c};
                r.candidateCodes.append(QString(code, CODE_LENGTH));
            }
        }
    }

    r.codeText = r.candidateCodes.join(QChar(0x3001));  // 、
    return r;
}

}  // namespace veldantis
