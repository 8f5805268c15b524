#pragma once

#include <QString>

#include <array>
#include <optional>

namespace veldantis {

// The six interest types, in the one order used to list, store and break ties.
enum class HollandType { C, R, I, E, S, A };

inline constexpr int TYPE_COUNT = 6;
inline constexpr int QUESTION_COUNT = 60;
inline constexpr std::array<HollandType, TYPE_COUNT> ALL_TYPES = {
    HollandType::C, HollandType::R, HollandType::I,
    HollandType::E, HollandType::S, HollandType::A};

constexpr int typeIndex(HollandType t) { return static_cast<int>(t); }
QChar typeLetter(HollandType t);
std::optional<HollandType> typeFromLetter(QChar letter);

enum class Answer { Yes, No };  // 是, 否

struct KeyEntry {
    HollandType type;
    Answer keyed;
};

// ScoringKey: entry n-1 belongs to question n.
const std::array<KeyEntry, QUESTION_COUNT>& scoringKey();

// The type that question `questionNo` scores for `answer`, or none when the
// answer is not the keyed one or the number lies outside 1..QUESTION_COUNT.
std::optional<HollandType> scoredType(int questionNo, Answer answer);

// The six scores, indexed by HollandType (C, R, I, E, S, A).
struct Scores {
    std::array<int, TYPE_COUNT> values{};
    int& operator[](HollandType t) { return values[typeIndex(t)]; }
    int operator[](HollandType t) const { return values[typeIndex(t)]; }
    bool operator==(const Scores&) const = default;
};

// Adds one to the type that the answer scores, if any.
void scoreAnswer(Scores& scores, int questionNo, Answer answer);

}  // namespace veldantis
