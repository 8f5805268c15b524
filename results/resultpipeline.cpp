/*
 * Runs what follows a finished test on the result tabs: ranks the scores, places the detail rows,
 * switches to the personality tab, writes the code, saves the result and reads occupations through
 * AssessmentDatabase, and fills the bar chart. fillAndStoreResult does all of this and gathers
 * failures in a ResultOutcome instead of stopping; runResultPipeline puts a notice before it and
 * at most one error box after it.
 */
#include "resultpipeline.h"

#include "appstate.h"
#include "assessmentdatabase.h"
#include "barchart.h"
#include "detailpage.h"
#include "fittedtext.h"
#include "messagebox.h"
#include "personalitypage.h"
#include "ranking.h"

#include <QTabWidget>

namespace veldantis {

namespace {

// Every occupation listed for the candidate codes, code by code, each row on
// its own line. `error` receives the database's text if a lookup fails.
QString occupationLines(AssessmentDatabase& database, const QStringList& codes, QString& error)
{
    QStringList lines;
    for (const QString& code : codes) {
        const std::optional<QStringList> rows = database.occupationsFor(code);
        // The first failed lookup records the database's text and ends the loop; rows gathered for
        // earlier codes are still returned.
        if (!rows) {
            error = database.lastError();
            break;
        }
        lines << *rows;
    }
    return lines.join(QStringLiteral("\r\n"));
}

void fillBarChart(BarChart* chart, const Scores& scores)
{
    // For each index the bar is selected first and then given its colour and value, in BAR_TABLE
    // order R I A S E C.
    for (int bar = 0; bar < int(BAR_TABLE.size()); ++bar) {
        chart->setCurrentBar(bar);
        chart->setCurrentColor(BAR_TABLE[bar].color);
        chart->setCurrentValue(double(scores[BAR_TABLE[bar].type]));
    }
}

}  // namespace

ResultOutcome fillAndStoreResult(const AppState& state, AssessmentDatabase& database,
                                 const ResultPages& pages)
{
    ResultOutcome outcome;
    const HollandResult result = rankTypes(state.scores);
    pages.detail->placeRows(result.rankOrder);
    pages.tabs->setCurrentIndex(PAGE_PERSONALITY);
    // The code must be on the widget before saving, because the save below reads the code back
    // from this widget's text.
    pages.personality->code()->setText(result.codeText);

    QString occupations;
    if (!database.openAssessmentDatabase()) {
        // When the database will not open, both errors carry the same text and the occupations
        // stay empty; the chart is still filled.
        outcome.saveError = outcome.lookupError = database.lastError();
    } else {
        // Scores and code land together, with the code as 代码 now shows it.
        if (!database.saveResult(state.currentUserName, state.scores.values,
                                 pages.personality->code()->text()))
            outcome.saveError = database.lastError();
        // Occupations are looked up even when the save failed.
        occupations = occupationLines(database, result.candidateCodes, outcome.lookupError);
    }
    pages.personality->occupations()->setText(occupations);

    fillBarChart(pages.personality->chart(), state.scores);
    return outcome;
}

void runResultPipeline(const AppState& state, AssessmentDatabase& database, const ResultPages& pages)
{
    showMessage(QStringLiteral("测试完成，确定查看测试结果"), QStringLiteral("测试完成"));
    const ResultOutcome outcome = fillAndStoreResult(state, database, pages);
    // Only one box appears and a save error wins; an open failure sets both texts, so it shows as
    // "保存失败".
    if (!outcome.saveError.isEmpty()) {
        showMessage(QStringLiteral("本次测评结果未能保存到数据库，请告知老师。\n原因：") + outcome.saveError,
                    QStringLiteral("保存失败"));
    } else if (!outcome.lookupError.isEmpty()) {
        showMessage(QStringLiteral("无法读取匹配的职业。\n原因：") + outcome.lookupError,
                    QStringLiteral("数据库错误"));
    }
}

}  // namespace veldantis
