#pragma once

#include <QString>

namespace veldantis {

// veldantis --init-server: sets up the PostgreSQL server at `uri` and prints
// what it changed (or that nothing needed changing). No display is needed.
// Exit code 0 when done, 1 when the server could not be set up.
int runServerSetup(int& argc, char** argv, const QString& uri);

}  // namespace veldantis
