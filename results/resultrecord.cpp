#include "resultrecord.h"

#include "session.h"
#include "store.h"

namespace veldantis {

ResultRecord ResultRecord::fromScores(const QString& userName, const Scores& scores)
{
    return {userName, scores, rankTypes(scores), {}, {}};
}

ResultRecord ResultRecord::fromSession(const Session& session)
{
    ResultRecord record = fromScores(session.currentUserName(), session.scores());
    record.startedAt = session.startedAt();
    record.completedAt = session.completedAt();
    return record;
}

StoredResult ResultRecord::stored() const
{
    return {userName, scores.values, ranking.codeText, startedAt, completedAt};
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
    qsizetype length = 0;
    for (const QString& code : record.ranking.candidateCodes) {
        if (length >= MAX_OCCUPATIONS_TEXT)
            break;
        const StoreResult<QStringList> rows = store.occupationsFor(code);
        if (!rows) {
            outcome.lookupError = rows.error;
            break;
        }
        QStringList kept;
        for (const QString& row : *rows) {
            if (length >= MAX_OCCUPATIONS_TEXT)
                break;
            length += row.size() + 2;
            kept << row;
        }
        lines << kept;
        outcome.groups.append({code, kept});
    }
    outcome.occupations = lines.join(QStringLiteral("\r\n"));
    return outcome;
}

}  // namespace veldantis
