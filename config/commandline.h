#pragma once

#include <QString>
#include <QStringList>

// The command line. Each command is one option of parseCommandLine() and one
// Action; everything that only prints is done by readCommandLine() before any
// window or display exists.

namespace veldantis {

struct CommandLine {
    enum class Action { OpenWindow, Help, Version, Where, ExportReports, Error };
    Action action = Action::OpenWindow;
    QString databasePath;  // --database, empty when not given
    QString text;          // the help text, the version line or the error
    QString reportFolder;  // --export-reports
};

// `arguments` starts with the program's name, as QCoreApplication::arguments().
CommandLine parseCommandLine(const QStringList& arguments);

struct StartUp {
    bool finished = false;  // the command has printed its answer: exit with exitCode
    int exitCode = 0;
    QString databasePath;   // otherwise: the window's database ...
    QString problem;        // ... or why there is none, for the "数据库错误" box
    QString reportFolder;   // not empty: write the reports there instead of opening the window
};

// Parses the command line under a QCoreApplication of its own (gone when it
// returns, so a QApplication may follow), prints what the command prints and
// chooses the database. Exit codes: 0 done, 1 no usable database, 2 bad usage.
StartUp readCommandLine(int& argc, char** argv);

}  // namespace veldantis
