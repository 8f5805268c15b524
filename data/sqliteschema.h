#pragma once

#include "storeerror.h"

#include <QSqlDatabase>

namespace veldantis {

class Engine;

namespace detail {

// Turns on SQLite's own protection for a connection to a file that anyone
// in the folder may have written: defensive mode (no writes to the schema
// tables, no corruption through the journal settings) and no SQL functions
// run from the schema itself. False when the driver gives no SQLite handle.
bool protectConnection(const QSqlDatabase& db);

// Refused (NotOurs) when the file holds a trigger or a view: we make
// neither, and a trigger would run on our own writes, a view could stand in
// for one of our tables. Checked before anything else is read.
StoreError checkForeignObjects(const QSqlDatabase& db);

// Compares the schema of the file behind `db`, at `version`, with the one
// the upgrade steps 1..version build, reading only. Refused (NotOurs) when a
// table of ours is another kind of table
// (WITHOUT ROWID, STRICT); when its id is not the INTEGER PRIMARY KEY; when a
// column has another type (untyped columns, as earlier builds made them, are
// ours too), collation, NOT NULL, default or is generated; when it has a
// column the steps do not make; when it has an index the steps do not make
// or one of theirs in another shape; when it lacks a UNIQUE constraint of
// theirs or has other CHECK constraints. A missing index (CREATE INDEX) only
// makes lookups slower and is accepted: files of earlier builds have none.
StoreError checkSqliteSchema(const QSqlDatabase& db, const Engine& engine, int version);

}  // namespace detail
}  // namespace veldantis
