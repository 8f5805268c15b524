#pragma once

#include <QString>

namespace veldantis {

// A salted, slow hash of the password (Argon2id through libsodium, interactive
// limits) over its UTF-8 bytes exactly as typed, in libsodium's self-describing
// text form ("$argon2id$v=19$..."). Empty when hashing failed (out of memory).
QString hashPassword(const QString& password);

// True when `password` is the one `hash` was made from. A stored value that is
// not such a hash (empty, or from an older program) never verifies.
bool verifyPassword(const QString& hash, const QString& password);

}  // namespace veldantis
