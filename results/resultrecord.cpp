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

OccupationLookup lookUpOccupations(Store& store, const ResultRecord& record)
{
    OccupationLookup lookup;
    qsizetype length = 0;
    for (const QString& code : record.ranking.candidateCodes) {
        if (length >= MAX_OCCUPATIONS_TEXT)
            break;
        const StoreResult<QStringList> rows = store.occupationsFor(code);
        if (!rows) {
            lookup.error = rows.error;
            break;
        }
        QStringList kept;
        for (const QString& row : *rows) {
            if (length >= MAX_OCCUPATIONS_TEXT)
                break;
            length += row.size() + 2;
            kept << row;
        }
        lookup.occupations.append({code, kept});
    }
    return lookup;
}

ResultStorage storeResult(Store& store, const ResultRecord& record)
{
    ResultStorage outcome;
    if (const StoreError opened = store.open(); opened.failed()) {
        outcome.saveError = outcome.lookupError = opened;
        return outcome;
    }
    outcome.saveError = store.saveResult(record.stored());
    OccupationLookup lookup = lookUpOccupations(store, record);
    outcome.lookupError = lookup.error;
    QStringList lines;
    for (const CodeOccupations& group : lookup.occupations)
        lines << group.rows;
    outcome.groups = std::move(lookup.occupations);
    outcome.occupations = lines.join(QStringLiteral("\r\n"));
    return outcome;
}

}  // namespace veldantis
