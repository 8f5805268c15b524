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

// Run by the administrator, connected as the role that owns the database
// (directly to the primary is best; it needs no session state, so it also
// works through a pooler in transaction mode): refuses a database not in
// UTF8; creates or upgrades the tables and the seats' functions; loads the
// question bank and the occupation table when both are empty; creates the
// seat role SEAT_ROLE and the counselor role COUNSELOR_ROLE when missing and
// leaves each exactly its privileges. Gives up (SetUpLocked) when another
// set-up holds its lock for longer than the lock timeout. A second run
// changes nothing.
ServerSetup setUpServer(const QString& uri);

}  // namespace veldantis
