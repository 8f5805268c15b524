/*
 * Hashes and checks passwords with libsodium's Argon2 string functions, starting libsodium once
 * through sodiumReady. Each password is copied to UTF-8 inside a SecretBytes that zeroes the copy
 * when it goes out of scope. checkPassword reads the cost fields of a stored hash with a regular
 * expression before verifying, and refuses costs above twice the interactive limits or more than
 * four lanes.
 */
#include "passwordhash.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>

#include <sodium.h>

namespace veldantis {
namespace {

bool sodiumReady()
{
    // A failed start stays failed: hashPassword then returns empty and checkPassword answers
    // DoesNotMatch.
    static const bool ready = sodium_init() >= 0;  // thread-safe, runs once
    return ready;
}

// The password's bytes, wiped when they are no longer needed.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : m_bytes(text.toUtf8()) {}
    // Only this object's UTF-8 buffer is wiped; the QString passed in is not touched.
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// The cost a stored hash may ask for: twice the program's own.
constexpr unsigned long long MAX_OPS = 2ULL * crypto_pwhash_OPSLIMIT_INTERACTIVE;
// The hash text gives memory in KiB, so the byte limit is divided by 1024.
constexpr unsigned long long MAX_MEMORY_KIB = 2ULL * crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr unsigned long long MAX_LANES = 4;

// Whether the cost written in an Argon2 hash's text
// ("$argon2id$v=19$m=65536,t=2,p=1$salt$hash") is one this program computes.
bool costIsBounded(const QByteArray& stored)
{
    // Both argon2i and argon2id prefixes match, the version must be 19, and each number is capped
    // at ten digits so toULongLong cannot overflow.
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id?\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,10})\\$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(stored));
    if (!match.hasMatch())
        return false;
    const unsigned long long memory = match.captured(1).toULongLong();
    const unsigned long long ops = match.captured(2).toULongLong();
    const unsigned long long lanes = match.captured(3).toULongLong();
    // Zero lanes is refused, as is anything above four.
    return memory <= MAX_MEMORY_KIB && ops <= MAX_OPS && lanes >= 1 && lanes <= MAX_LANES;
}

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

PasswordCheck checkPassword(const QString& hash, const QString& password)
{
    // A value without the Argon2 prefix counts as a plain mismatch rather than damage.
    if (!hash.startsWith(QLatin1String("$argon2")))
        return PasswordCheck::DoesNotMatch;  // empty, or an older program's value
    const QByteArray stored = hash.toLatin1();
    // The text and its terminating zero must fit the buffer the verify call reads; the buffer
    // starts zero-filled, so the copy ends terminated.
    if (stored.size() >= crypto_pwhash_STRBYTES || !costIsBounded(stored))
        return PasswordCheck::Unusable;
    if (!sodiumReady())
        return PasswordCheck::DoesNotMatch;
    char buffer[crypto_pwhash_STRBYTES] = {};
    std::copy(stored.begin(), stored.end(), buffer);
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(buffer, secret.data(), secret.size()) == 0 ? PasswordCheck::Matches
                                                                               : PasswordCheck::DoesNotMatch;
}

bool verifyPassword(const QString& hash, const QString& password)
{
    return checkPassword(hash, password) == PasswordCheck::Matches;
}

}  // namespace veldantis
