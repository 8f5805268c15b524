#pragma once

#include <QString>

namespace veldantis {

// For --check-config and --where: tries the database at `path` without
// changing it. A file that exists is opened and checked (a missing one is
// not created: its folder was checked already); a server is reached and its
// tables looked at. Returns what is wrong, or an empty text.
QString probeDatabase(const QString& path);

}  // namespace veldantis
