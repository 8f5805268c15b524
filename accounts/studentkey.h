#pragma once

#include "store.h"

#include <QString>

namespace veldantis {

// The key that proves to a server that this seat knows a student's password
// (see StudentKey in store.h): Argon2id over the password's UTF-8 bytes with
// `salt`, at the same limits as the password hash. Empty when it failed.
StudentKey deriveStudentKey(const QString& password, const QByteArray& salt);
// A fresh random salt for a new key.
QByteArray newStudentKeySalt();

}  // namespace veldantis
