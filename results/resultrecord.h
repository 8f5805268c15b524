#pragma once

#include "ranking.h"
#include "scoringkey.h"
#include "storeerror.h"

#include <QString>
#include <QStringList>

namespace veldantis {

class Store;
struct StoredResult;

// A finished test, built once from the six scores: the ranking and the code
// text the pages show, and the row the store saves.
struct ResultRecord {
    QString userName;
    Scores scores;
    HollandResult ranking;

    static ResultRecord fromScores(const QString& userName, const Scores& scores);

    const QString& codeText() const { return ranking.codeText; }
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

// Opens the store, saves the record in one transaction and reads the
// occupations of every candidate code; the rows read before a failed lookup
// are kept.
ResultStorage storeResult(Store& store, const ResultRecord& record);

}  // namespace veldantis
