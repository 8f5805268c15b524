/*
 * Engine's shared part: one Qt SQL connection looked up by name, which close() and the destructor
 * shut and unregister so that the next open() makes it anew.
 */
#include "engine.h"

#include <utility>

namespace veldantis {

Engine::Engine(QString connectionName) : m_connectionName(std::move(connectionName)) {}

Engine::~Engine()
{
    close();
}

void Engine::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Engine::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && connection().isOpen();
}

QSqlDatabase Engine::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

}  // namespace veldantis
