#pragma once

#include "progress.h"
#include "scoringkey.h"

#include <QString>

#include <optional>
#include <vector>

namespace veldantis {

class Session;
class Store;

// Keeps the store's copy of a session's answers equal to the answers on
// record, so that an interrupted test can go on at the next login. It
// remembers what the store holds: each save writes only what changed; after
// a failed save the next one rewrites the whole set.
class AnswerKeeper {
public:
    explicit AnswerKeeper(Store& store);

    // Reads the stored answers of `userName` and starts keeping them. The
    // result is the answers to questions 1 .. N without a gap (at most
    // QUESTION_COUNT - 1), ready for Session::restore.
    StoreResult<std::vector<Answer>> load(const QString& userName);

    // Makes the stored answers of the session's user equal its answers on
    // record, in one transaction. Nothing is written when nothing changed.
    StoreError save(const Session& session);

private:
    Store& m_store;
    QString m_userName;
    // What the store holds for m_userName; unknown until read or written,
    // and then the next save replaces the whole set.
    std::optional<StoredAnswers> m_stored;
};

}  // namespace veldantis
