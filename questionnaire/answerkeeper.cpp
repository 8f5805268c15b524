#include "answerkeeper.h"

#include "session.h"
#include "store.h"

namespace veldantis {

AnswerKeeper::AnswerKeeper(Store& store) : m_store(store) {}

StoreResult<std::vector<Answer>> AnswerKeeper::load(const QString& userName)
{
    m_userName = userName;
    m_stored.reset();
    const StoreResult<StoredAnswers> stored = readProgress(m_store, userName);
    if (!stored)
        return stored.error;
    m_stored = *stored;
    std::vector<Answer> answers;
    for (int n = 1; n < QUESTION_COUNT; ++n) {
        const auto found = stored->find(n);
        if (found == stored->end())
            break;
        answers.push_back(found->second ? Answer::Yes : Answer::No);
    }
    return answers;
}

StoreError AnswerKeeper::save(const Session& session)
{
    if (session.currentUserName() != m_userName) {
        m_userName = session.currentUserName();
        m_stored.reset();
    }
    StoredAnswers onRecord;
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        if (const std::optional<Answer> a = session.answerOnRecord(n))
            onRecord[n] = *a == Answer::Yes;

    // Opening again notices a file deleted or replaced meanwhile: SQLite
    // would write on into a file nobody sees again.
    StoreError e = m_store.open();
    if (e.failed()) {
        m_stored.reset();
        return e;
    }
    if (!m_stored) {
        e = replaceProgress(m_store, m_userName, onRecord);
    } else {
        std::vector<ProgressChange> changes;
        for (const auto& [n, yes] : onRecord) {
            const auto was = m_stored->find(n);
            if (was == m_stored->end() || was->second != yes)
                changes.push_back({n, yes});
        }
        for (const auto& [n, yes] : *m_stored)
            if (!onRecord.count(n))
                changes.push_back({n, std::nullopt});
        if (changes.empty())
            return {};
        e = changeProgress(m_store, m_userName, changes);
    }
    // After a failure the store's state is not taken on trust: the next save
    // rewrites the whole set.
    if (e.ok())
        m_stored = std::move(onRecord);
    else
        m_stored.reset();
    return e;
}

}  // namespace veldantis
