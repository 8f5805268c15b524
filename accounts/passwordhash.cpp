#include "passwordhash.h"

#include <QByteArray>

#include <algorithm>

#include <sodium.h>

namespace veldantis {
namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;  // thread-safe, runs once
    return ready;
}

// The password's bytes, wiped when they are no longer needed.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

}  // namespace

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        return QString();
    const SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    if (!sodiumReady() || hash.isEmpty())
        return false;
    const QByteArray stored = hash.toLatin1();
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;  // not one of our hashes, and too long for libsodium's buffer
    char buffer[crypto_pwhash_STRBYTES] = {};
    std::copy(stored.begin(), stored.end(), buffer);
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(buffer, secret.data(), secret.size()) == 0;
}

}  // namespace veldantis
