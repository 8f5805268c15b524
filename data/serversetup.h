#pragma once

#include "storeerror.h"

#include <QString>
#include <QStringList>

namespace veldantis {

// What setting up a server did: one line per change, or the error that
// stopped it (nothing is kept then: it all runs in one transaction).
struct ServerSetup {
    StoreError error;
    QStringList changes;  // empty: the server was already up to date
};

// Run by the administrator, connected as the role that owns the database:
// refuses a database not in UTF8; creates or upgrades the tables; loads the
// question bank and the occupation table when both are empty; creates the
// seat role SEAT_ROLE when missing and leaves it exactly the privileges a
// seat needs. A second run changes nothing.
ServerSetup setUpServer(const QString& uri);

}  // namespace veldantis
