/*
 * Holds the fixed 60-entry scoring key and the lookups built on it. scoredType finds a question's
 * entry and gives its type only when the answer matches the keyed one; scoreAnswer adds one to
 * that type. The key's shape is checked at compile time.
 */
#include "scoringkey.h"

namespace veldantis {

namespace {

// This is indexed by typeIndex, so the letters follow the enum order C, R, I, E, S, A. The extra
// byte holds the terminator.
constexpr char LETTERS[TYPE_COUNT + 1] = "CRIESA";

using enum HollandType;
constexpr Answer Y = Answer::Yes;
constexpr Answer N = Answer::No;

// Question n is entry n-1: the type the item measures and the answer that
// counts for it.
constexpr std::array<KeyEntry, QUESTION_COUNT> KEY = {{
    {S, N}, {R, Y}, {E, N}, {A, Y}, {C, N}, {I, Y}, {C, Y}, {I, Y}, {A, Y}, {A, Y},  //  1-10
    {E, Y}, {S, N}, {R, Y}, {R, N}, {S, N}, {E, N}, {A, Y}, {C, N}, {C, Y}, {I, Y},  // 11-20
    {I, N}, {R, Y}, {R, N}, {E, Y}, {E, N}, {S, Y}, {S, N}, {E, Y}, {C, Y}, {I, Y},  // 21-30
    {I, Y}, {A, N}, {A, Y}, {A, Y}, {E, Y}, {R, Y}, {S, Y}, {E, Y}, {C, Y}, {C, N},  // 31-40
    {C, Y}, {I, Y}, {R, Y}, {R, N}, {S, N}, {E, Y}, {R, N}, {R, N}, {A, Y}, {A, Y},  // 41-50
    {C, Y}, {S, Y}, {S, N}, {A, Y}, {I, N}, {I, N}, {C, Y}, {I, N}, {S, Y}, {E, Y},  // 51-60
}};

constexpr bool keyIsBalanced()
{
    std::array<int, TYPE_COUNT> perType{};
    int yes = 0;
    for (const KeyEntry& e : KEY) {
        ++perType[typeIndex(e.type)];
        if (e.keyed == Y)
            ++yes;
    }
    for (int n : perType)
        if (n != QUESTION_COUNT / TYPE_COUNT)
            return false;
    // Ten items per type follows from 60 / 6. The count of 是-keyed items must also match exactly,
    // so changing one entry's keyed answer breaks the build.
    return yes == 38;
}
static_assert(keyIsBalanced(), "each type needs 10 items, 38 of them keyed to yes");

}  // namespace

QChar typeLetter(HollandType t)
{
    return QChar::fromLatin1(LETTERS[typeIndex(t)]);
}

std::optional<HollandType> typeFromLetter(QChar letter)
{
    // This searches the six types in order. Any other character, including a lowercase letter,
    // gives none.
    for (HollandType t : ALL_TYPES)
        if (typeLetter(t) == letter)
            return t;
    return std::nullopt;
}

const std::array<KeyEntry, QUESTION_COUNT>& scoringKey()
{
    return KEY;
}

std::optional<HollandType> scoredType(int questionNo, Answer answer)
{
    if (questionNo < 1 || questionNo > QUESTION_COUNT)
        return std::nullopt;
    const KeyEntry& e = KEY[questionNo - 1];
    // For example, question 2 is {R, 是}: 是 scores R, and 否 scores nothing.
    if (e.keyed != answer)
        return std::nullopt;
    return e.type;
}

void scoreAnswer(Scores& scores, int questionNo, Answer answer)
{
    if (const auto t = scoredType(questionNo, answer))
        ++scores[*t];
}

}  // namespace veldantis
