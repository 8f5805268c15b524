#pragma once

#include "storeerror.h"

#include <QString>

namespace veldantis {

class Store;

// The decisions behind the login page's two buttons. It shows nothing: the
// page turns each Result into its message and page change.
class AccountService {
public:
    // The longest name (after trimming) and password, in characters (code
    // points: an emoji is one, never half of one). Longer input is refused,
    // never cut.
    static constexpr int MAX_NAME_LENGTH = 32;
    static constexpr int MAX_PASSWORD_LENGTH = 64;

    enum class Outcome {
        EmptyInput,       // a box was empty as typed; the store was not touched
        NameTooLong,      // longer than MAX_NAME_LENGTH; the store was not touched
        PasswordTooLong,  // longer than MAX_PASSWORD_LENGTH; the store was not touched
        InvalidName,      // registration only: a character no name may hold (isValidName)
        InvalidPassword,  // registration only: half of a surrogate pair
        LoggedIn,       // userName is the stored name
        WrongPassword,  // no such user, or the password does not match
        DamagedAccount, // the stored password hash cannot be checked (PasswordCheck::Unusable)
        Registered,     // userName is the new user's (trimmed) name
        Duplicate,      // userName is the trimmed name that is already registered (roster mode: the 学号 is claimed)
        NotOnRoster,    // roster mode: userName is a 学号 the roster does not have
        StoreFailed,    // error says what went wrong
        HashFailed,     // no hash could be made for the password (out of memory)
    };

    struct Result {
        Outcome outcome = Outcome::EmptyInput;
        QString userName;
        StoreError error;
    };

    explicit AccountService(Store& store);

    // Roster mode: the name typed is a 学号, and registering claims the
    // roster's row of it (see claimStudentNo()) instead of adding any name.
    // Logging in is the same in both modes. Off unless turned on.
    void setRosterMode(bool on) { m_rosterMode = on; }
    bool rosterMode() const { return m_rosterMode; }

    // A typed name is used without leading and trailing white space
    // (QString::trimmed: the full-width space U+3000 that Chinese input
    // methods type counts too). The password is used exactly as typed.
    // A name or password that could never have been registered logs in as
    // no one (WrongPassword), without a lookup.
    Result login(const QString& typedName, const QString& typedPassword);
    Result registerUser(const QString& typedName, const QString& typedPassword);

    // Whole characters in `text`; half of a surrogate pair counts as one.
    static int characterCount(const QString& text);
    // No control characters (C0, C1, NUL, tabs and line breaks), no line or
    // paragraph separators, no invisible format characters (zero-width
    // characters, bidirectional marks), no half of a surrogate pair.
    static bool isValidName(const QString& name);
    // No half of a surrogate pair: anything else typed may be a password.
    static bool isValidPassword(const QString& password);

private:
    Result claim(const QString& studentNo, const QString& typedPassword);

    Store* m_store = nullptr;  // never null
    bool m_rosterMode = false;
};

}  // namespace veldantis
