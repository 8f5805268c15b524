#pragma once

// What the server tests share: a student's key and a result to save.

#include "store.h"

#include <QCryptographicHash>

// A student's key as a login derives it from the password; any 32 bytes do
// for the store and the server.
inline veldantis::StudentKey keyFor(const QString& name)
{
    return {QByteArray(16, 's'), QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256)};
}

// The key as the server's functions take it.
inline QString keyText(const QString& name)
{
    return QString::fromLatin1(keyFor(name).key.toHex());
}

inline veldantis::StoredResult resultFor(const QString& name, int base = 1)
{
    return {name, {base, base + 1, base + 2, base + 3, base + 4, base + 5}, QStringLiteral("ASE"), {}, {}};
}
