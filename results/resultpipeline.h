#pragma once

#include "scoringkey.h"

#include <QColor>

#include <array>

class QTabWidget;

namespace veldantis {

class AssessmentDatabase;
class DetailPage;
class PersonalityPage;
struct AppState;

// The bars of the chart, left to right: type and colour.
struct BarSpec {
    HollandType type;
    QColor color;
};
inline const std::array<BarSpec, 6> BAR_TABLE = {{
    {HollandType::R, QColor(255, 0, 0)},
    {HollandType::I, QColor(255, 128, 0)},
    {HollandType::A, QColor(0, 128, 0)},
    {HollandType::S, QColor(0, 96, 192)},
    {HollandType::E, QColor(0, 0, 255)},
    {HollandType::C, QColor(144, 0, 255)},
}};

inline constexpr int PAGE_PERSONALITY = 2;
inline constexpr int PAGE_DETAILS = 3;

struct ResultPages {
    QTabWidget* tabs = nullptr;
    PersonalityPage* personality = nullptr;
    DetailPage* detail = nullptr;
};

// Everything that follows the confirmed 60th answer: the notice, the ranking,
// the result pages, and the scores and code stored in the user's row (in one
// transaction; a failure is told in a "保存失败" box once the pages are filled).
void runResultPipeline(const AppState& state, AssessmentDatabase& database, const ResultPages& pages);

// What went wrong on the way; empty texts when nothing did.
struct ResultOutcome {
    QString saveError;    // the result is not stored
    QString lookupError;  // the occupations could not be read
};

// The pipeline minus its message boxes.
ResultOutcome fillAndStoreResult(const AppState& state, AssessmentDatabase& database,
                                 const ResultPages& pages);

}  // namespace veldantis
