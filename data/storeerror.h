#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace veldantis {

// What went wrong in the store, as a value. The data layer writes no
// sentence for the user: the window turns an error into its message.
struct StoreError {
    enum class Kind {
        None,
        NotOurs,      // a file that is not one of our databases: refused, untouched
        Damaged,      // one of ours, or meant to be, that cannot be read
        Unavailable,  // the store cannot be opened, reached or created
        Busy,         // another program holds the lock
        NotFound,     // the row the operation needs is missing
        Failed,       // the driver refused the statement
    };
    enum class Operation {
        None,
        Open,
        FindUser,
        AddUser,
        SaveResult,
        ReadOccupations,
        ReadQuestions,
        ReadTable,   // the record set
        WriteField,  // the record set
        AddRow,      // the record set
        WriteRow,    // the record set
        ReadProgress,  // the answers of a test under way
        SaveProgress,
    };
    enum class Reason {
        None,
        Driver,   // only the driver's words tell
        NotOpen,  // the store was not opened first
        // The location
        IsFolder,
        NoFolder,
        ParentNotFolder,
        CannotCreate,
        SeedIncomplete,
        CannotWriteNew,
        CannotOpen,
        EngineMissing,
        NotRegularFile,  // a pipe, socket or device
        DanglingLink,    // a symbolic link to nothing
        Replaced,        // another file took the open file's name while we used it
        Vanished,        // the open file was deleted or moved away while we used it
        FileMissing,     // nothing to read where a command only reads
        ForeignCompanion,  // subject: a -journal, -wal or -shm beside the file that SQLite did not write
        // The file
        CannotRead,
        EmptyFile,
        NotDatabase,
        Incomplete,
        ForeignTables,
        MissingTable,  // subject: the table
        MissingColumn,  // subject: the table, field: the column
        Unreadable,
        TooFewQuestions,
        NewerVersion,
        UnexpectedTrigger,  // subject: the trigger
        UnexpectedView,     // subject: the view
        TableKindDiffers,   // subject: the table (WITHOUT ROWID, STRICT)
        KeyDiffers,         // subject: the table whose id is not its INTEGER PRIMARY KEY
        ColumnDiffers,      // subject: the table, field: the column
        ExtraColumn,        // subject: the table, field: the column
        IndexDiffers,       // subject: the table, field: the index
        ConstraintDiffers,  // subject: the table whose CHECK or UNIQUE constraints differ
        EmptyQuestion,      // subject: the question's number
        // A database server
        PasswordInAddress,  // the connection address carries a password
        BadAddress,         // the connection address cannot be read
        CannotConnect,      // detail: the client library's reason
        NotSetUp,           // no tables yet: the administrator sets the server up
        OlderVersion,       // the server's schema predates this program
        WrongColumnType,    // subject: the table, field: the column, detail: the type found
        NoUniqueName,       // the unique index on the user names is missing
        ForeignObjects,     // subject: the table, detail: the trigger, rule or view
        NotUtf8,            // detail: the database's encoding
        NoConnectTimeout,   // the address asks to wait for ever (connect_timeout=0)
        ReadOnlyServer,     // a seat reached a read-only server (a standby)
        TimedOut,           // the server gave up on the statement (statement_timeout)
        SetUpLocked,        // another --init-server or a seat holds the set-up lock
        NoStudentKey,       // a write for a student who did not log in at this seat
        // The operation
        UserMissing,  // subject: the name
        UnknownTable,  // subject: the table
        UnknownField,  // subject: the table, field: the field
        NoCurrentRow,  // field: the field written, if any
        NoOpenTable,
        RowGone,
        NoNewId,
        DuplicateKey,  // the unique index refused the row
        NoPermission,  // the server refused the operation to this role
        ConnectionLost,
    };

    Kind kind = Kind::None;
    Operation op = Operation::None;
    Reason reason = Reason::None;
    QString subject;
    QString field;
    QString detail;    // the driver's own words; may be empty
    QString location;  // the file (absolute) or the server

    static StoreError make(Kind kind, Operation op, Reason reason, QString subject = {}, QString field = {},
                           QString detail = {})
    {
        return {kind, op, reason, std::move(subject), std::move(field), std::move(detail), {}};
    }

    bool ok() const { return kind == Kind::None; }
    bool failed() const { return kind != Kind::None; }
};

// A value, or the error that kept it from being read.
template <class T>
struct StoreResult {
    std::optional<T> value;
    StoreError error;

    StoreResult(T v) : value(std::move(v)) {}
    StoreResult(StoreError e) : error(std::move(e)) {}

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

}  // namespace veldantis
