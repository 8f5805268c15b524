/*
 * Builds the store's whole record of completed tests into a map keyed by user id on the first
 * query, then answers each student from that map until clear() is called.
 */
#include "testindex.h"

#include "store.h"
#include "studentlist.h"
#include "testselection.h"

namespace veldantis {

void TestIndex::clear()
{
    m_loaded = false;
    m_byUser.clear();
}

StoreResult<std::vector<CompletedTest>> TestIndex::testsOf(Store& store, const StudentRow& student)
{
    // If opening the store or selecting the tests fails, m_loaded stays false, so the next call
    // tries again.
    if (!m_loaded) {
        if (StoreError e = store.open(); e.failed())
            return e;
        auto tests = selectTests(store, {});
        if (!tests)
            return tests.error;
        for (const CompletedTest& test : *tests)
            m_byUser[test.userId].push_back(test);
        m_loaded = true;
    }
    std::vector<CompletedTest> result;
    // A userId of 0 means the row has no account, so the result is empty.
    if (student.userId == 0)
        return result;
    const auto found = m_byUser.constFind(student.userId);
    if (found != m_byUser.constEnd())
        result.assign(found->rbegin(), found->rend());
    // A finished student with no record gets one test built from the row's own code and scores.
    // Its other fields keep their defaults.
    if (result.empty() && student.state == StudentRow::State::Finished) {
        CompletedTest saved;
        saved.userId = student.userId;
        saved.userName = student.userName;
        saved.codeText = student.codeText;
        saved.scoresCRIESA = student.scoresCRIESA;
        result.push_back(saved);
    }
    return result;
}

}  // namespace veldantis
