#pragma once

#include "storeerror.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

// The answers of a test under way, kept in the store as they are given so
// that the test survives a closed window or a crashed seat.

namespace veldantis {

class Store;

// Question number -> true for 是, false for 否.
using StoredAnswers = std::map<int, bool>;

// Every stored answer of `userName` (the name as 用户 stores it).
StoreResult<StoredAnswers> readProgress(Store& store, const QString& userName);

// One question's stored answer: written, replaced, or (nullopt) removed.
struct ProgressChange {
    int questionNo = 0;
    std::optional<bool> yes;
};
// Applies `changes` to the stored answers of `userName` in one write
// transaction: all of them or, on failure, none.
StoreError changeProgress(Store& store, const QString& userName, const std::vector<ProgressChange>& changes);
// Makes the stored answers of `userName` exactly `answers`, in one write
// transaction, whatever was stored before.
StoreError replaceProgress(Store& store, const QString& userName, const StoredAnswers& answers);

}  // namespace veldantis
