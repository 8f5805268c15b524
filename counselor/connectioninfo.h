#pragma once

#include "storelocation.h"

#include <QString>

#include <map>

namespace veldantis {

class Store;

// What the counselor can do from the window; each is the twin of a command.
enum class CounselorAction {
    ExportCsv,
    SaveReports,
    Print,
    ImportRoster,
    ResetPassword,
    Rename,
    Merge,
    Delete,
};

// The store the counselor's window works on, as its title shows it, and
// which actions the connection may not do, with the reason in words. Found
// out before any click: a file that cannot be written, a server that is a
// read-only standby, a role without the privileges an action needs.
struct ConnectionInfo {
    QString title;                             // the file, or "server/db（角色 role）"; never a password
    std::map<CounselorAction, QString> refused;  // action -> why not

    bool allows(CounselorAction action) const { return !refused.contains(action); }
    QString whyNot(CounselorAction action) const
    {
        const auto it = refused.find(action);
        return it == refused.end() ? QString() : it->second;
    }
};

// Looks at the open store. An unopened store gets its title only.
ConnectionInfo inspectConnection(Store& store);

// Whether an action changes the store (and so needs a writable connection).
bool changesStore(CounselorAction action);

// How the counselor's window opens the store: a file it may not change (see
// inspectConnection) read-only, so that a counselor who may only read it
// still sees the class; everything else read-write.
StoreAccess counselorAccess(const StoreLocation& location);

}  // namespace veldantis
