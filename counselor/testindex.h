#pragma once

#include "completedtests.h"
#include "storeerror.h"

#include <QHash>

#include <vector>

namespace veldantis {

class Store;
struct StudentRow;

// The record of completed tests by student, read once (on the first student
// opened) and kept until the list is read again.
class TestIndex {
public:
    // Forgets what was read: the next testsOf() reads the record again.
    void clear();
    // Every usable test of `student`, newest first; a result saved before
    // the record was kept stands as the one test, without times.
    StoreResult<std::vector<CompletedTest>> testsOf(Store& store, const StudentRow& student);

private:
    bool m_loaded = false;
    QHash<qint64, std::vector<CompletedTest>> m_byUser;  // oldest first
};

}  // namespace veldantis
