#pragma once

#include "assessmentdatabase.h"

#include <QString>

namespace veldantis {

// The decisions behind the login page's two buttons. It shows nothing: the
// window turns each Result into its message and page change.
class AccountService {
public:
    // The longest name and password the edit boxes accept (QLineEdit::maxLength).
    static constexpr int MAX_NAME_LENGTH = 32;
    static constexpr int MAX_PASSWORD_LENGTH = 64;

    enum class Outcome {
        EmptyInput,     // a box was empty as typed; the database was not touched
        LoggedIn,       // userName is the stored name
        WrongPassword,  // no such user, or the password does not match
        Registered,     // userName is the new user's (trimmed) name
        Duplicate,      // userName is the trimmed name that is already registered
        DatabaseError,  // errorText says what went wrong
    };

    struct Result {
        Outcome outcome = Outcome::EmptyInput;
        QString userName;
        QString errorText;
    };

    explicit AccountService(AssessmentDatabase& database);

    // Leading and trailing white space removed, the full-width space U+3000
    // that Chinese input methods type included.
    static QString trimName(const QString& typedName);

    // The password is used exactly as typed; it never appears in errorText.
    Result login(const QString& typedName, const QString& typedPassword);
    Result registerUser(const QString& typedName, const QString& typedPassword);

private:
    AssessmentDatabase* m_database = nullptr;  // never null
};

}  // namespace veldantis
