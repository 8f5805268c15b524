/*
 * Reports what is wrong with a database location by opening it once; a SQLite path naming no file
 * reports nothing and is not created.
 */
#include "configcommand.h"

#include "errortext.h"
#include "store.h"

#include <QFileInfo>

namespace veldantis {

QString probeDatabase(const QString& path)
{
    const StoreLocation location = StoreLocation::fromString(path);
    if (location.engine == StoreLocation::Engine::Sqlite && !QFileInfo::exists(path))
        return {};
    Store store(location);
    return describe(store.open());
}

}  // namespace veldantis
