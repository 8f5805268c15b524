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
    QStringList classes;         // --class (repeatable): only these 班级; empty: all
    bool byClass = false;        // --summary --by-class
    // --export-reports FOLDER and/or --combined FILE.pdf
    QString reportFolder;        // one PDF per student; empty: none
    QString combinedFile;        // one PDF for all; empty: none
};

// A counselor's command on the students and their accounts, run without a
// window.
struct CounselorRequest {
    enum class Kind { ImportRoster, ListStudents, ResetPassword, Rename, Merge, DeleteStudent };
    Kind kind = Kind::ListStudents;
    QStringList arguments;       // the file; the ID; ID and new name; FROM and INTO
    bool dryRun = false;         // --import-roster --dry-run
    bool yes = false;            // --yes: no question on a terminal
    bool unfinished = false;     // --list-students --unfinished
    QStringList classes;         // --list-students --class
    QDate since;                 // --list-students --since, --until: the period of the finished tests
    QDate until;
};

struct CommandLine {
    enum class Action { OpenWindow, Help, Version, Where, CheckConfig, InitServer, Report, ExportReports, Counselor, Error };
    Action action = Action::OpenWindow;
    QString databasePath;  // --database, empty when not given
    QString text;          // the help text, the version line or the error
    ReportRequest report;  // Action::Report, Action::ExportReports
    QString reportFolder;  // Action::ExportReports: the folder, or empty for --combined alone
    CounselorRequest counselor;  // Action::Counselor
    bool counselorWindow = false;  // Action::OpenWindow: the counselor's window, not the student's
};

// `arguments` starts with the program's name, as QCoreApplication::arguments().
// QApplication's own options (-platform, -style, -reverse, ...) are left to Qt.
CommandLine parseCommandLine(const QStringList& arguments);

// The arguments without QApplication's own options, and those options.
struct SplitArguments {
    QStringList ours;  // starts with the program's name
    QStringList qt;
};
SplitArguments splitQtArguments(const QStringList& arguments);

struct StartUp {
    bool finished = false;  // the command has printed its answer: exit with exitCode
    int exitCode = 0;
    QString databasePath;   // otherwise: the window's database ...
    QString problem;        // ... or why there is none, for the "数据库错误" box
    bool initServer = false;  // --init-server: set up the server at databasePath, no window
    bool exportReports = false;  // write the reports `reports` asks for instead of opening the window
    ReportRequest reports;
    bool styleGiven = false;       // -style on the command line: Qt's choice stands
    bool counselorWindow = false;  // open the counselor's window instead of the student's
};

// Parses the command line under a QCoreApplication of its own (gone when it
// returns, so a QApplication may follow), prints what the command prints and
// chooses the database. Exit codes: 0 done, 1 no usable database or (for
// --check-config and --where) a problem in the configuration, 2 bad usage.
// A report is made by `runReport` on the chosen database, which prints it
// and returns the exit code. `probe` tries the chosen database without
// changing it (a file is opened, never created; a server is reached) and
// says what is wrong, or nothing.
using ReportRunner = std::function<int(const ReportRequest& request, const QString& databasePath)>;
using DatabaseProbe = std::function<QString(const QString& databasePath)>;
// A counselor's command likewise, by `runCounselor`.
using CounselorRunner = std::function<int(const CounselorRequest& request, const QString& databasePath)>;
StartUp readCommandLine(int& argc, char** argv, const ReportRunner& runReport = {},
                        const DatabaseProbe& probe = {}, const CounselorRunner& runCounselor = {});

}  // namespace veldantis
