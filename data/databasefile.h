#pragma once

#include <QString>

// Checking that a file is one of our databases, and making a new one. Both
// work through short-lived connections of their own, named after
// `connectionName` (the connection of the database that asks), and leave that
// connection alone. Internal to vd_data.

namespace veldantis::detail {

// Decides, without writing anything, whether the file is one of our
// databases: a SQLite file holding the three tables with their columns and at
// least 60 questions. An interrupted write is undone first. Returns the
// reason it is not ours, or an empty text.
QString checkOurDatabase(const QString& path, const QString& connectionName);

// Creates a seeded database at `path`, where no file exists yet. Returns the
// reason it could not, or an empty text when a file now carries the name:
// the one made here, or one another program made meanwhile, which the caller
// checks like any other.
QString createSeededFile(const QString& path, const QString& connectionName);

}  // namespace veldantis::detail
