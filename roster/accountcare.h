#pragma once

#include "accountchanges.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// The counselor's account care, shared by the command line and the
// counselor's window: each operation names the student by an ID (a 学号 on
// the roster, else a user name) and returns what came of it.

namespace veldantis {

class Store;

// A student as an ID names it.
struct StudentRef {
    qint64 userId = 0;   // 0: on the roster, not registered
    QString userName;
    QString studentNo;   // empty: not on the roster
    QString fullName;
    QString className;
    // "张三（学号 2024001，高一(3)班，用户名 2024001）" or "陈静（用户名）".
    QString describe() const;
};

// The student `id` names: the roster's row of that 学号 (with its account,
// if claimed), else the first account of that user name.
StoreResult<std::optional<StudentRef>> findStudent(Store& store, const QString& id);

// The characters of a new password, 32 of them, none mistaken for another
// when read off paper: no 0/O/o/Q, 1/l/I/i/j, 2/Z/z, 5/S/s, 8/B, 9/g/q, u/v,
// and no lower-case letter that looks like its capital (c k m p w x y).
inline constexpr char PASSWORD_ALPHABET[] = "3467ACDEFGHJKLMNPRTUWXYabdefhnrt";
inline constexpr int NEW_PASSWORD_LENGTH = 8;
// A new random password of NEW_PASSWORD_LENGTH characters of PASSWORD_ALPHABET.
QString newPassword();

struct CareOutcome {
    enum class Result {
        Done,
        UnknownId,      // subject names the ID
        NotRegistered,  // on the roster, no account yet: nothing to reset or merge
        NameTaken,      // rename: another account has the new name
        InvalidName,    // rename: empty, too long or with control characters
        SameStudent,    // merge: both IDs name one account
        HashFailed,
        StoreFailed,    // error says why
    };
    Result result = Result::Done;
    QString subject;       // the ID the result is about
    QString password;      // reset: the new password, to be shown once
    QString text;          // Done: what was done, one line or more for the counselor
    StoreError error;
};

CareOutcome resetPassword(Store& store, const QString& id);
// On the roster the 姓名 changes (the login name stays the 学号); off it,
// the user name.
CareOutcome renameStudent(Store& store, const QString& id, const QString& newName);
CareOutcome mergeStudents(Store& store, const QString& fromId, const QString& intoId);
CareOutcome deleteStudentData(Store& store, const QString& id);

// What a command prints on standard error for an outcome that is not Done.
QString careProblem(const CareOutcome& outcome);

}  // namespace veldantis
