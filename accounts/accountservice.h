#pragma once

#include "storeerror.h"

#include <QString>

namespace veldantis {

class Store;

// The decisions behind the login page's two buttons. It shows nothing: the
// page turns each Result into its message and page change.
class AccountService {
public:
    // The longest name and password the edit boxes accept (QLineEdit::maxLength).
    static constexpr int MAX_NAME_LENGTH = 32;
    static constexpr int MAX_PASSWORD_LENGTH = 64;

    enum class Outcome {
        EmptyInput,     // a box was empty as typed; the store was not touched
        LoggedIn,       // userName is the stored name
        WrongPassword,  // no such user, or the password does not match
        Registered,     // userName is the new user's (trimmed) name
        Duplicate,      // userName is the trimmed name that is already registered
        StoreFailed,    // error says what went wrong
        HashFailed,     // no hash could be made for the password (out of memory)
    };

    struct Result {
        Outcome outcome = Outcome::EmptyInput;
        QString userName;
        StoreError error;
    };

    explicit AccountService(Store& store);

    // A typed name is used without leading and trailing white space
    // (QString::trimmed: the full-width space U+3000 that Chinese input
    // methods type counts too). The password is used exactly as typed.
    Result login(const QString& typedName, const QString& typedPassword);
    Result registerUser(const QString& typedName, const QString& typedPassword);

private:
    Store* m_store = nullptr;  // never null
};

}  // namespace veldantis
