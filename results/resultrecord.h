#pragma once

#include "ranking.h"
#include "scoringkey.h"
#include "storeerror.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace veldantis {

class Session;
class Store;
struct StoredResult;

// A finished test, built once from the six scores: the ranking and the code
// text the pages show, and the row the store saves.
struct ResultRecord {
    QString userName;
    Scores scores;
    HollandResult ranking;
    QDateTime startedAt;    // invalid when not known
    QDateTime completedAt;  // invalid: the time it is saved
    QString answers;        // one 是/否 per question in order; empty when not known
    // The school's roster's words for the student; empty off the roster.
    QString fullName;   // 姓名
    QString className;  // 班级
    QString studentNo;  // 学号

    static ResultRecord fromScores(const QString& userName, const Scores& scores);
    // The record of a completed session: its user, scores and times.
    static ResultRecord fromSession(const Session& session);

    const QString& codeText() const { return ranking.codeText; }
    // Who the result is for, as the pages and the report show it:
    // "姓名：张三　班级：高一(3)班　学号：2024001" on the roster,
    // "姓名：<user name>" off it.
    QString identityLine() const;
    StoredResult stored() const;
};

// The occupation rows stored for one candidate code.
struct CodeOccupations {
    QString code;
    QStringList rows;
};

// What storing a record and looking up its occupations came to.
struct ResultStorage {
    StoreError saveError;    // the result is not stored
    StoreError lookupError;  // the occupations could not all be read
    QString occupations;     // every occupation row of the candidate codes, code by code, "\r\n" between
    QList<CodeOccupations> groups;  // the same rows under their codes
};

// The most occupation text read for one result. Six tied types give 120
// candidate codes; with the store's own bound per code a planted file could
// still hand over millions of characters, which the fitted text box below
// would lay out for seconds. Our own rows for all 120 codes stay far below.
inline constexpr int MAX_OCCUPATIONS_TEXT = 10000;

// The occupations of each candidate code of `record`, row by row until
// MAX_OCCUPATIONS_TEXT is reached; stops at the first failed lookup and
// returns what was read before it with the error.
struct OccupationLookup {
    QList<CodeOccupations> occupations;
    StoreError error;
};
// Fills the roster's 姓名, 班级 and 学号 of the record's user, when the
// account is on the roster; the record stays as it is otherwise.
StoreError addRosterIdentity(Store& store, ResultRecord& record);

OccupationLookup lookUpOccupations(Store& store, const ResultRecord& record);

// Opens the store, saves the record in one transaction and reads the
// occupations of every candidate code, row by row until MAX_OCCUPATIONS_TEXT
// is reached; the rows read before a failed lookup are kept.
ResultStorage storeResult(Store& store, const ResultRecord& record);

}  // namespace veldantis
