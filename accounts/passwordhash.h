#pragma once

#include <QString>

namespace veldantis {

// A salted, slow hash of the password (Argon2id through libsodium, interactive
// limits) over its UTF-8 bytes exactly as typed, in libsodium's self-describing
// text form ("$argon2id$v=19$..."). Empty when hashing failed (out of memory).
QString hashPassword(const QString& password);

enum class PasswordCheck {
    Matches,
    DoesNotMatch,  // also a stored value that is not such a hash (empty, or from an older program)
    Unusable,      // an Argon2 hash whose cost is beyond what this program makes (see below)
};

// Whether `password` is the one `hash` was made from. A stored Argon2 hash is
// computed only when its cost is at most twice what hashPassword() uses (and
// at most four lanes): a planted hash with a huge time or memory cost would
// keep a login computing for minutes. Such a hash, or one whose cost cannot
// be read, is Unusable without any work done.
PasswordCheck checkPassword(const QString& hash, const QString& password);

// True when checkPassword() says Matches.
bool verifyPassword(const QString& hash, const QString& password);

}  // namespace veldantis
