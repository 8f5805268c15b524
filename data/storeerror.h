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
        // The operation
        UserMissing,  // subject: the name
        UnknownTable,  // subject: the table
        UnknownField,  // subject: the table, field: the field
        NoCurrentRow,  // field: the field written, if any
        NoOpenTable,
        RowGone,
        NoNewId,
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
