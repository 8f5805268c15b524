/*
 * Builds a ResultRecord from six scores or from a Session, turns it into the row the store saves
 * and into a name line, adds roster identity, and stores it. storeResult opens the Store, saves
 * the row, then calls lookUpOccupations, which reads occupations code by code under the
 * MAX_OCCUPATIONS_TEXT cap; the rows come back both grouped by code and flattened into one
 * "\r\n"-separated text.
 */
#include "resultrecord.h"

#include "session.h"
#include "roster.h"
#include "store.h"

namespace veldantis {

ResultRecord ResultRecord::fromScores(const QString& userName, const Scores& scores)
{
    ResultRecord record;
    record.userName = userName;
    record.scores = scores;
    // The ranking is computed once here, so the code text and candidate codes always belong to
    // these scores.
    record.ranking = rankTypes(scores);
    return record;
}

ResultRecord ResultRecord::fromSession(const Session& session)
{
    ResultRecord record = fromScores(session.currentUserName(), session.scores());
    record.startedAt = session.startedAt();
    record.completedAt = session.completedAt();
    // Questions are numbered 1 to QUESTION_COUNT; any question without an answer on record leaves
    // answers empty.
    for (int n = 1; n <= QUESTION_COUNT; ++n) {
        const std::optional<Answer> answer = session.answerOnRecord(n);
        if (!answer) {
            record.answers.clear();  // only a whole test is kept
            break;
        }
        record.answers += *answer == Answer::Yes ? QStringLiteral("是") : QStringLiteral("否");
    }
    return record;
}

StoredResult ResultRecord::stored() const
{
    return {userName, scores.values, ranking.codeText, startedAt, completedAt, 0, answers};
}

QString ResultRecord::identityLine() const
{
    // Off the roster only the user name is shown; on it the class part is optional, and the
    // student number is always appended.
    if (fullName.isEmpty())
        return QStringLiteral("姓名：%1").arg(userName);
    QString line = QStringLiteral("姓名：%1").arg(fullName);
    if (!className.isEmpty())
        line += QStringLiteral("　班级：%1").arg(className);
    return line + QStringLiteral("　学号：%1").arg(studentNo);
}

StoreError addRosterIdentity(Store& store, ResultRecord& record)
{
    const auto entry = rosterEntryOfUser(store, record.userName);
    // A store failure is passed on; an account not on the roster leaves the record untouched and
    // returns no error.
    if (!entry)
        return entry.error;
    if (*entry) {
        record.fullName = (*entry)->fullName;
        record.className = (*entry)->className;
        record.studentNo = (*entry)->studentNo;
    }
    return {};
}

OccupationLookup lookUpOccupations(Store& store, const ResultRecord& record)
{
    OccupationLookup lookup;
    qsizetype length = 0;
    for (const QString& code : record.ranking.candidateCodes) {
        // The cap is checked before each code and each row, so the last row kept may carry the
        // total past it: at 9990, a 30-character row is still taken, giving 10022. Each row counts
        // two extra for the "\r\n" joining it.
        if (length >= MAX_OCCUPATIONS_TEXT)
            break;
        const StoreResult<QStringList> rows = store.occupationsFor(code);
        // The failing code gets no group; the groups read before it are kept.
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
    // A store that will not open reports the same error for saving and lookup, and no groups are
    // returned.
    if (const StoreError opened = store.open(); opened.failed()) {
        outcome.saveError = outcome.lookupError = opened;
        return outcome;
    }
    outcome.saveError = store.saveResult(record.stored());
    // The lookup runs whether or not the save succeeded.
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
