#pragma once

#include "settings.h"

namespace veldantis {

class MainWindow;

// Gives the window the settings of the configuration files. Where the files
// have problems, each bad key already holds its default: one box lists every
// problem, once per start, and the students go on.
void applySettings(MainWindow& window, const Settings& settings);

}  // namespace veldantis
