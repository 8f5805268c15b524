/*
 * Turns the login page's typed name and password into an Outcome, checking in a fixed order: empty
 * boxes and lengths first, then characters, then the store. login trims the name, looks the user
 * up and checks the stored hash. When the store wants student keys, login derives a key from the
 * password and the stored or a new salt, then unlocks the student. registerUser runs the same
 * input checks, then adds a user with fresh credentials or, in roster mode, claims a roster row
 * through claim. Every store call waits for m_store->open() to succeed.
 */
#include "accountservice.h"

#include "passwordhash.h"
#include "roster.h"
#include "studentkey.h"
#include "store.h"

#include <optional>

namespace veldantis {

namespace {

// The first problem with the boxes' contents that stops both buttons.
std::optional<AccountService::Outcome> inputProblem(const QString& typedName, const QString& name,
                                                    const QString& password)
{
    using Outcome = AccountService::Outcome;
    // Emptiness is judged on the name as typed, while both lengths are judged after trimming.
    if (typedName.isEmpty() || password.isEmpty())
        return Outcome::EmptyInput;
    // Lengths count code points, so a name of 32 emoji (64 UTF-16 units) still passes.
    if (AccountService::characterCount(name) > AccountService::MAX_NAME_LENGTH)
        return Outcome::NameTooLong;
    if (AccountService::characterCount(password) > AccountService::MAX_PASSWORD_LENGTH)
        return Outcome::PasswordTooLong;
    return std::nullopt;
}

// What a new password leaves behind: its stored hash and, where the store
// asks for one (a server), the key its writes want. Nothing when either
// could not be made.
struct NewCredentials {
    // libsodium's text form from hashPassword; empty means hashing failed.
    QString hash;
    // Stays empty when the store needs no student keys.
    StudentKey key;
};

std::optional<NewCredentials> newCredentials(const Store& store, const QString& password)
{
    // The hash is needed by every store, so it is made first and its failure stops everything
    // before any key work.
    NewCredentials made{hashPassword(password), {}};
    if (made.hash.isEmpty())
        return std::nullopt;
    if (store.needsStudentKeys()) {
        // A new account always gets a new random salt, which the returned key carries along to the
        // store.
        made.key = deriveStudentKey(password, newStudentKeySalt());
        if (made.key.isEmpty())
            return std::nullopt;
    }
    return made;
}

}  // namespace

AccountService::AccountService(Store& store) : m_store(&store) {}

int AccountService::characterCount(const QString& text)
{
    // Each loop step counts one character, and a high surrogate followed by a low one skips its
    // second unit: "a😀" is three UTF-16 units and counts 2, while a lone surrogate counts 1.
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return count;
}

bool AccountService::isValidPassword(const QString& password)
{
    // A well-formed pair is stepped over as one; any surrogate still met is unpaired and fails the
    // password.
    for (qsizetype i = 0; i < password.size(); ++i) {
        const QChar c = password.at(i);
        if (c.isHighSurrogate() && i + 1 < password.size() && password.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

bool AccountService::isValidName(const QString& name)
{
    // Running this first means toUcs4 never meets a broken pair, so every code point's category
    // below is a real character's.
    if (!isValidPassword(name))
        return false;
    for (const char32_t c : name.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
    }
    return true;
}

AccountService::Result AccountService::login(const QString& typedName, const QString& typedPassword)
{
    const QString name = typedName.trimmed();
    if (const auto problem = inputProblem(typedName, name, typedPassword))
        return {*problem, {}, {}};
    // The same answer as an unknown user, given before the store is even opened.
    if (!isValidName(name) || !isValidPassword(typedPassword))
        return {Outcome::WrongPassword, {}, {}};
    if (StoreError e = m_store->open(); e.failed())
        return {Outcome::StoreFailed, {}, e};

    // The result has two layers: the outer says whether the lookup worked (else its error), the
    // inner whether such a user exists.
    const auto user = m_store->findUser(name);
    if (!user)
        return {Outcome::StoreFailed, {}, user.error};
    if (!*user)
        return {Outcome::WrongPassword, {}, {}};
    // Unusable is kept apart from a mismatch so the page can send the student to an administrator
    // instead of asking again.
    switch (checkPassword((*user)->passwordHash, typedPassword)) {
    case PasswordCheck::Matches: break;
    case PasswordCheck::Unusable: return {Outcome::DamagedAccount, {}, {}};
    case PasswordCheck::DoesNotMatch: return {Outcome::WrongPassword, {}, {}};
    }
    if (m_store->needsStudentKeys()) {
        // The key the server's functions ask for before writing for this
        // student. An account made before the keys has no salt yet: it gets
        // one now, and the server keeps this login's key.
        const QByteArray salt = (*user)->keySalt.isEmpty() ? newStudentKeySalt() : (*user)->keySalt;
        const StudentKey key = deriveStudentKey(typedPassword, salt);
        if (key.isEmpty())
            return {Outcome::HashFailed, {}, {}};
        if (StoreError e = m_store->unlockStudent((*user)->name, key); e.failed())
            return {Outcome::StoreFailed, {}, e};
    } else {
        // Without student keys the student is still unlocked, with an empty key.
        m_store->unlockStudent((*user)->name, {});
    }
    // The name handed back comes from the stored record, not from the typed text.
    return {Outcome::LoggedIn, (*user)->name, {}};
}

AccountService::Result AccountService::registerUser(const QString& typedName, const QString& typedPassword)
{
    const QString name = typedName.trimmed();
    if (const auto problem = inputProblem(typedName, name, typedPassword))
        return {*problem, {}, {}};
    if (!isValidName(name))
        return {Outcome::InvalidName, {}, {}};
    if (!isValidPassword(typedPassword))
        return {Outcome::InvalidPassword, {}, {}};
    if (StoreError e = m_store->open(); e.failed())
        return {Outcome::StoreFailed, {}, e};

    // Roster mode takes over only after the store is open; the trimmed name is then the student
    // number.
    if (m_rosterMode)
        return claim(name, typedPassword);
    const auto made = newCredentials(*m_store, typedPassword);
    if (!made)
        return {Outcome::HashFailed, {}, {}};
    const auto added = m_store->addUser(name, made->hash, made->key);
    if (!added)
        return {Outcome::StoreFailed, {}, added.error};
    // A taken name comes back from addUser as a result, not an error, and maps to Duplicate; the
    // trimmed name is returned either way.
    return {*added == Store::AddUserOutcome::Added ? Outcome::Registered : Outcome::Duplicate, name, {}};
}

AccountService::Result AccountService::claim(const QString& studentNo, const QString& typedPassword)
{
    // A file is read first: hashing is slow, and most refusals need none. A
    // seat of a server cannot read the roster; its function tells.
    if (!m_store->needsStudentKeys()) {
        // Also two-layered: a failed read, no row (NotOnRoster), or a row whose nonzero userId
        // means it is already claimed.
        const auto entry = findRosterEntry(*m_store, studentNo);
        if (!entry)
            return {Outcome::StoreFailed, {}, entry.error};
        if (!*entry)
            return {Outcome::NotOnRoster, studentNo, {}};
        if ((*entry)->userId != 0)
            return {Outcome::Duplicate, studentNo, {}};
    }
    const auto made = newCredentials(*m_store, typedPassword);
    if (!made)
        return {Outcome::HashFailed, {}, {}};
    // claimStudentNo has the final word in every case; on a server it is the only check, and its
    // refusals map to the same outcomes as the file check above.
    const auto claimed = claimStudentNo(*m_store, studentNo, made->hash, made->key);
    if (!claimed)
        return {Outcome::StoreFailed, {}, claimed.error};
    switch (*claimed) {
    case ClaimOutcome::Claimed:
        // The seat writes for the new account with its key, as after a login.
        if (StoreError e = m_store->unlockStudent(studentNo, made->key); e.failed())
            return {Outcome::StoreFailed, {}, e};
        return {Outcome::Registered, studentNo, {}};
    case ClaimOutcome::NotOnRoster: return {Outcome::NotOnRoster, studentNo, {}};
    case ClaimOutcome::AlreadyClaimed: break;
    }
    // AlreadyClaimed breaks out of the switch to reach this answer.
    return {Outcome::Duplicate, studentNo, {}};
}

}  // namespace veldantis
