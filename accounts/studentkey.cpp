/*
 * Derives a student's 32-byte key with Argon2id at the interactive limits and makes the random
 * salt for it; each function calls sodium_init itself.
 */
#include "studentkey.h"

#include <sodium.h>

namespace veldantis {

StudentKey deriveStudentKey(const QString& password, const QByteArray& salt)
{
    // A failed start or a salt of any other length gives an empty key.
    if (sodium_init() < 0 || salt.size() != crypto_pwhash_SALTBYTES)
        return {};
    QByteArray secret = password.toUtf8();
    QByteArray key(32, '\0');
    const int failed = crypto_pwhash(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()),
                                     secret.constData(), static_cast<unsigned long long>(secret.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                     crypto_pwhash_ALG_ARGON2ID13);
    // The UTF-8 copy is wiped whether or not the derivation succeeded.
    sodium_memzero(secret.data(), size_t(secret.size()));
    if (failed != 0)
        return {};
    return {salt, key};
}

QByteArray newStudentKeySalt()
{
    QByteArray salt(crypto_pwhash_SALTBYTES, '\0');
    if (sodium_init() >= 0)
        randombytes_buf(salt.data(), size_t(salt.size()));
    return salt;
}

}  // namespace veldantis
