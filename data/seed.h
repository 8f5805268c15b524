#pragma once

#include "storeerror.h"

#include <QSqlDatabase>

// The contents of a new store: the question bank and the occupation table,
// read from the TSV files compiled into the program. Internal to vd_data.

namespace veldantis {

class Engine;

namespace detail {

// Builds every table of the current version in an empty store and fills 题目
// and 结果, in one write transaction. The error's op is Open.
// Fills the empty 题目 and 结果 from the compiled-in files, inside the
// caller's transaction. SeedIncomplete when those files are short.
StoreError loadSeed(const QSqlDatabase& db);

StoreError buildNewStore(const QSqlDatabase& db, Engine& engine);

}  // namespace detail
}  // namespace veldantis
