#include "resultrecord.h"

#include "store.h"

namespace veldantis {

ResultRecord ResultRecord::fromScores(const QString& userName, const Scores& scores)
{
    return {userName, scores, rankTypes(scores)};
}

StoredResult ResultRecord::stored() const
{
    return {userName, scores.values, ranking.codeText};
}

ResultStorage storeResult(Store& store, const ResultRecord& record)
{
    ResultStorage outcome;
    if (const StoreError opened = store.open(); opened.failed()) {
        outcome.saveError = outcome.lookupError = opened;
        return outcome;
    }
    outcome.saveError = store.saveResult(record.stored());
    QStringList lines;
    for (const QString& code : record.ranking.candidateCodes) {
        const StoreResult<QStringList> rows = store.occupationsFor(code);
        if (!rows) {
            outcome.lookupError = rows.error;
            break;
        }
        lines << *rows;
        outcome.groups.append({code, *rows});
    }
    outcome.occupations = lines.join(QStringLiteral("\r\n"));
    return outcome;
}

}  // namespace veldantis
