#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The command line. Each command is one option of parseCommandLine() and one
// Action; everything that only prints is done by readCommandLine() before any
// window or display exists.

namespace veldantis {

// A report on the completed tests (--export-csv, --summary), made without
// a window.
struct ReportRequest {
    enum class Kind { ExportCsv, Summary };
    Kind kind = Kind::ExportCsv;
    QString output;              // the CSV file; "-" is standard output
    QDate since;                 // first local day, inclusive; invalid: open
    QDate until;                 // last local day, inclusive; invalid: open
    bool latest = false;         // one test per student: the latest
    bool byteOrderMark = true;   // false: --no-bom
};

struct CommandLine {
    enum class Action { OpenWindow, Help, Version, Where, InitServer, Report, ExportReports, Error };
    Action action = Action::OpenWindow;
    QString databasePath;  // --database, empty when not given
    QString text;          // the help text, the version line or the error
    ReportRequest report;  // Action::Report
    QString reportFolder;  // Action::ExportReports
    bool counselor = false;  // Action::OpenWindow: the counselor's window, not the student's
};

// `arguments` starts with the program's name, as QCoreApplication::arguments().
CommandLine parseCommandLine(const QStringList& arguments);

struct StartUp {
    bool finished = false;  // the command has printed its answer: exit with exitCode
    int exitCode = 0;
    QString databasePath;   // otherwise: the window's database ...
    QString problem;        // ... or why there is none, for the "数据库错误" box
    bool initServer = false;  // --init-server: set up the server at databasePath, no window
    QString reportFolder;   // not empty: write the reports there instead of opening the window
    bool counselor = false;  // open the counselor's window instead of the student's
};

// Parses the command line under a QCoreApplication of its own (gone when it
// returns, so a QApplication may follow), prints what the command prints and
// chooses the database. Exit codes: 0 done, 1 no usable database, 2 bad usage.
// A report is made by `runReport` on the chosen database, which prints it
// and returns the exit code.
using ReportRunner = std::function<int(const ReportRequest& request, const QString& databasePath)>;
StartUp readCommandLine(int& argc, char** argv, const ReportRunner& runReport = {});

}  // namespace veldantis
