#pragma once

#include <QString>

namespace veldantis {

// Whether the program may write to the store: the counselor's commands only
// read, and so open a file they cannot write.
enum class StoreAccess { ReadWrite, ReadOnly };

// Where the store lives: a file path is a SQLite file; a URL starting
// "postgresql://" or "postgres://" names a PostgreSQL server.
struct StoreLocation {
    enum class Engine { Sqlite, Postgres };

    Engine engine = Engine::Sqlite;
    QString target;

    static StoreLocation fromString(const QString& text)
    {
        const bool server = text.startsWith(QLatin1String("postgresql://"))
                            || text.startsWith(QLatin1String("postgres://"));
        return {server ? Engine::Postgres : Engine::Sqlite, text};
    }
};

}  // namespace veldantis
