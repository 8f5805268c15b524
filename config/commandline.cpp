/*
 * Turns the program's arguments into one request and handles the requests that end the program
 * early. splitQtArguments takes Qt's own options out of the list, and parseCommandLine parses the
 * rest into a CommandLine. It allows one command at a time (--export-reports with --combined is
 * the only pair), rejects modifiers that belong to another command, and checks dates and values.
 * readCommandLine makes a short-lived QCoreApplication, calls parseCommandLine and chooses the
 * database location. It then either finishes by itself (help, version, usage errors, --where,
 * --check-config, and reports and counselor commands through the given callbacks) or returns a
 * StartUp that says what the caller should run.
 */
#include "commandline.h"

#include "configcheck.h"
#include "configtext.h"
#include "databaselocation.h"
#include "filesystem.h"
#include "translations.h"
#include "settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <utility>

namespace veldantis {
namespace {

// Shown by --help above the list of options. The whole text is one tr() source, so a translation
// replaces it as a block.
QString description()
{
    return ConfigText::tr(
        "Veldantis (霍兰德职业兴趣测试): a career-interest questionnaire.\n"
        "\n"
        "The database is the first of:\n"
        "  1. --database PATH;\n"
        "  2. the 'database' key in ~/.config/Veldantis/veldantis.conf, then in\n"
        "     /etc/xdg/Veldantis/veldantis.conf (the folders of $XDG_CONFIG_DIRS);\n"
        "  3. holland.mdb beside the executable, when it exists or that folder is\n"
        "     writable, but never in a system folder such as /usr/bin;\n"
        "  4. holland.mdb in the user's data folder\n"
        "     (~/.local/share/Veldantis/veldantis/).\n"
        "\n"
        "Settings, under [General] in the same files (defaults in brackets):\n"
        "  database     a file or postgresql://USER@HOST/DBNAME (the rule above)\n"
        "  resume       keep an unfinished test's answers and offer to go on (false)\n"
        "  bannerLink   the pointer over the banner opens the career guide (true)\n"
        "  idleMinutes  minutes without input before the seat logs out, 0 never,\n"
        "               at most 35791 (15)\n"
        "  roster       roster mode: the 用户姓名 box takes the 学号 and registering\n"
        "               claims the roster's account of it (false)\n"
        "--check-config checks them. A room shares one PostgreSQL database: the\n"
        "administrator runs --init-server once as the database's owner; seats log\n"
        "in as veldantis_seat with the password in ~/.pgpass. The administrator's\n"
        "guide is in /usr/share/doc/veldantis/.\n"
        "\n"
        "Qt's own options (-platform, -style, -reverse, ...) are passed to Qt.");
}

// Writes the UTF-8 bytes directly, with no locale conversion by the C library. A newline is added
// only when the text lacks one, so help text that already ends in one is not doubled.
void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

// readCommandLine prints text after 'veldantis: ', adds a pointer to --help, and exits 2.
CommandLine usageError(const QString& text)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.text = text;
    return result;
}

// The option's first name with two dashes, as the error messages quote it, for example
// --export-csv.
QString dashed(const QCommandLineOption& option)
{
    return QStringLiteral("--") + option.names().constFirst();
}

}  // namespace

// Argument 0 always stays in ours, because QCommandLineParser treats the first entry as the
// program. Qt's options match with one or two dashes. A value option takes its value after '=' or
// as the next argument, but stays ours when it is the last argument. Example: veldantis --database
// x.mdb -style fusion gives ours [veldantis, --database, x.mdb] and qt [-style, fusion]. A lone
// '-' (standard output for --export-csv) strips to an empty name, matches nothing and stays ours.
SplitArguments splitQtArguments(const QStringList& arguments)
{
    // QGuiApplication's and QApplication's options; Qt takes "--name" as "-name".
    static const QStringList withValue = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"), QStringLiteral("display"),
        QStringLiteral("geometry"), QStringLiteral("style"), QStringLiteral("stylesheet")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync")};
    SplitArguments split;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString name = argument;
        // '--' and everything after it go to ours unchanged, so the parser also sees where the
        // options end.
        if (name == QLatin1String("--")) {  // what follows is not an option
            split.ours << arguments.mid(i);
            break;
        }
        if (i == 0 || !name.startsWith(u'-')) {
            split.ours << argument;
            continue;
        }
        // name loses its dashes, and bare also loses any '=value', so -style=fusion is checked as
        // style.
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString bare = name.section(u'=', 0, 0);
        // Flags match exactly: -reverse=1 is not Qt's and stays ours.
        if (flags.contains(name)) {
            split.qt << argument;
        } else if (withValue.contains(bare) && name.contains(u'=')) {
            split.qt << argument;
        } else if (withValue.contains(name) && i + 1 < arguments.size()) {
            split.qt << argument << arguments.at(i + 1);
            ++i;
        } else if (bare == QLatin1String("qmljsdebugger")) {  // -qmljsdebugger=port:...
            split.qt << argument;
        } else {
            split.ours << argument;
        }
    }
    return split;
}

// Parses only our share of the arguments, then settles on the command. The checks run in this
// order: syntax, positional arguments, one command, modifiers. After that the informational
// options win over any command, in the order help, version, --where and --check-config, followed
// by the counselor window and --init-server. With no command, the result carries only
// databasePath.
CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption database(QStringLiteral("database"),
                                      ConfigText::tr("Use the database at <path> (a file or a "
                                                     "postgresql:// URI)."),
                                      QStringLiteral("path"));
    const QCommandLineOption where(QStringLiteral("where"),
                                   ConfigText::tr("Print the database the program would use "
                                                  "and which rule chose it."));
    const QCommandLineOption initServer(QStringLiteral("init-server"),
                                        ConfigText::tr("Create or upgrade the tables on the PostgreSQL server "
                                                       "named by --database (the primary, not a standby or a "
                                                       "pooler) and grant the seat role veldantis_seat and "
                                                       "the counselor role veldantis_counselor what they need. "
                                                       "Run once, and after each upgrade, by the "
                                                       "administrator as the database's owner."));
    const QCommandLineOption checkConfig(QStringLiteral("check-config"),
                                         ConfigText::tr("Check every configuration file in effect and the "
                                                        "database it names; list every problem with its file "
                                                        "and line, exit 1 if there is any."));
    const QCommandLineOption exportCsv(QStringLiteral("export-csv"),
                                       ConfigText::tr("Write every completed test to <file> as CSV "
                                                      "('-' for standard output) and exit."),
                                       QStringLiteral("file"));
    const QCommandLineOption summary(QStringLiteral("summary"),
                                     ConfigText::tr("Print a summary of the completed tests and exit."));
    const QCommandLineOption byClass(QStringLiteral("by-class"),
                                     ConfigText::tr("With --summary: the summary of each class, then of all."));
    const QCommandLineOption since(QStringLiteral("since"),
                                   ConfigText::tr("Only tests completed on or after <date> "
                                                  "(YYYY-MM-DD, local time)."),
                                   QStringLiteral("date"));
    const QCommandLineOption until(QStringLiteral("until"),
                                   ConfigText::tr("Only tests completed on or before <date> "
                                                  "(YYYY-MM-DD, local time)."),
                                   QStringLiteral("date"));
    const QCommandLineOption latest(QStringLiteral("latest"),
                                    ConfigText::tr("Only each student's latest completed test."));
    const QCommandLineOption classOption(QStringLiteral("class"),
                                         ConfigText::tr("Only the students of the roster's class <name> "
                                                        "(may be given more than once)."),
                                         QStringLiteral("name"));
    const QCommandLineOption noBom(QStringLiteral("no-bom"),
                                   ConfigText::tr("Write the CSV without a byte-order mark."));
    const QCommandLineOption exportReports(QStringLiteral("export-reports"),
                                           ConfigText::tr("Write a PDF report of every student's latest "
                                                          "completed test into <folder> and say how many."),
                                           QStringLiteral("folder"));
    const QCommandLineOption combined(QStringLiteral("combined"),
                                      ConfigText::tr("Write the reports as one PDF <file>, sorted by class, "
                                                     "学号 and name, a first page listing them."),
                                      QStringLiteral("file"));
    const QCommandLineOption importRoster(QStringLiteral("import-roster"),
                                          ConfigText::tr("Add or update the students of the CSV <file> "
                                                         "(columns 学号, 姓名, 班级, optional 初始密码) in the "
                                                         "roster; nobody is removed."),
                                          QStringLiteral("file"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    ConfigText::tr("With --import-roster: only say what it would do."));
    const QCommandLineOption listStudents(QStringLiteral("list-students"),
                                          ConfigText::tr("List every student: 学号, 姓名, 班级, user name and "
                                                         "whether the test is done, under way or not begun."));
    const QCommandLineOption unfinished(QStringLiteral("unfinished"),
                                        ConfigText::tr("With --list-students: only those who have not finished."));
    const QCommandLineOption resetPassword(QStringLiteral("reset-password"),
                                           ConfigText::tr("Give the student <id> (a 学号 or a user name) a new "
                                                          "random password and print it once."),
                                           QStringLiteral("id"));
    const QCommandLineOption rename(QStringLiteral("rename"),
                                    ConfigText::tr("--rename <id> NEWNAME: correct the roster's 姓名 of a "
                                                   "student on the roster, else the user name."),
                                    QStringLiteral("id"));
    const QCommandLineOption merge(QStringLiteral("merge"),
                                   ConfigText::tr("--merge <from> INTO: move the tests and kept answers of "
                                                  "<from> to INTO and remove <from>."),
                                   QStringLiteral("from"));
    const QCommandLineOption deleteStudent(QStringLiteral("delete-student"),
                                           ConfigText::tr("Remove the student <id>, every completed test and "
                                                          "the kept answers."),
                                           QStringLiteral("id"));
    const QCommandLineOption yes(QStringLiteral("yes"),
                                 ConfigText::tr("Do not ask for confirmation (needed when not on a terminal)."));
    const QCommandLineOption counselorWindow(QStringLiteral("counselor"),
                                             ConfigText::tr("Open the counselor's window: every student with "
                                                            "their results, the exports and the account care."));
    parser.addOption(database);
    parser.addOption(counselorWindow);
    parser.addOption(where);
    parser.addOption(checkConfig);
    parser.addOption(initServer);
    parser.addOption(exportReports);
    parser.addOptions({combined, exportCsv, summary, byClass, since, until, latest, classOption, noBom});
    parser.addOptions({importRoster, dryRun, listStudents, unfinished, resetPassword, rename, merge, deleteStudent,
                       yes});

    CommandLine result;
    // Qt's options are removed first so the parser does not report them as unknown. An unknown
    // option or a missing value returns the parser's own message.
    if (!parser.parse(splitQtArguments(arguments).ours))
        return usageError(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    const bool twoValues = parser.isSet(rename) || parser.isSet(merge);
    // Only --rename and --merge take a second value, as one positional argument: --merge a b has
    // the positional list [b]. Any other positional argument, or a third value, is reported by its
    // text.
    if (positional.size() > (twoValues ? 1 : 0))
        return usageError(ConfigText::tr("Unexpected argument '%1'.").arg(positional.at(twoValues ? 1 : 0)));
    if (twoValues && positional.isEmpty())
        return usageError(parser.isSet(rename) ? ConfigText::tr("--rename needs an ID and the new name.")
                                               : ConfigText::tr("--merge needs two IDs: FROM and INTO."));
    // Empty when --database is absent; readCommandLine passes it on to the location choice either
    // way.
    result.databasePath = parser.value(database);

    // One command at a time.
    const std::vector<const QCommandLineOption*> commands{&exportCsv,     &summary,       &exportReports, &combined,
                                                          &importRoster,  &listStudents,  &resetPassword, &rename,
                                                          &merge,         &deleteStudent, &initServer,
                                                          &counselorWindow};
    // chosen is the first command set, in the list's order, and any second command is an error.
    // The exception is --combined after --export-reports, and this list always puts it after. For
    // example, --summary --merge a b reports '--summary and --merge cannot be combined.'
    const QCommandLineOption* chosen = nullptr;
    for (const QCommandLineOption* c : commands) {
        if (!parser.isSet(*c))
            continue;
        const bool reportPair = chosen == &exportReports && c == &combined;
        if (chosen && !reportPair)
            return usageError(ConfigText::tr("%1 and %2 cannot be combined.").arg(dashed(*chosen), dashed(*c)));
        if (!chosen)
            chosen = c;
    }
    // Each option that modifies a command, and the commands it belongs to.
    const std::vector<std::pair<const QCommandLineOption*, std::vector<const QCommandLineOption*>>> modifiers{
        {&since, {&exportCsv, &summary, &exportReports, &combined, &listStudents}},
        {&until, {&exportCsv, &summary, &exportReports, &combined, &listStudents}},
        {&latest, {&exportCsv, &summary, &exportReports, &combined}},
        {&classOption, {&exportCsv, &summary, &exportReports, &combined, &listStudents}},
        {&noBom, {&exportCsv}},
        {&byClass, {&summary}},
        {&dryRun, {&importRoster}},
        {&unfinished, {&listStudents}},
        {&yes, {&resetPassword, &rename, &merge, &deleteStudent}},
    };
    // Modifiers are not checked when an informational option is set, since those actions return
    // before any command runs: --help --since x shows the help.
    const bool informational = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))
                               || parser.isSet(version) || parser.isSet(where) || parser.isSet(checkConfig);
    // A modifier set without one of its commands, or with no command at all (chosen null), is an
    // error that lists its owners. --no-bom alone gives '--no-bom needs --export-csv.' and --since
    // alone gives '--since needs --export-csv, --summary, --export-reports, --combined or
    // --list-students.'
    for (const auto& [modifier, owners] : modifiers) {
        if (!parser.isSet(*modifier) || informational)
            continue;
        if (std::find(owners.begin(), owners.end(), chosen) != owners.end())
            continue;
        QStringList names;
        for (const QCommandLineOption* owner : owners)
            names << dashed(*owner);
        const QString list = names.size() == 1 ? names.first()
                                               : names.mid(0, names.size() - 1).join(ConfigText::tr(", "))
                                                     + ConfigText::tr(" or ") + names.last();
        return usageError(ConfigText::tr("%1 needs %2.").arg(dashed(*modifier), list));
    }

    // The help text is returned instead of shown with showHelp(), which would end the process;
    // readCommandLine prints it and exits 0.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Action::Help;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = QStringLiteral("veldantis %1").arg(QLatin1String(VELDANTIS_VERSION));
        return result;
    }
    if (parser.isSet(where)) {
        result.action = CommandLine::Action::Where;
        return result;
    }
    if (parser.isSet(checkConfig)) {
        result.action = CommandLine::Action::CheckConfig;
        return result;
    }
    // Only the flag is set; the action stays at the default the result was made with.
    if (chosen == &counselorWindow) {
        result.counselorWindow = true;
        return result;
    }
    if (chosen == &initServer) {
        if (!result.databasePath.startsWith(QLatin1String("postgresql://"))
            && !result.databasePath.startsWith(QLatin1String("postgres://"))) {
            return usageError(ConfigText::tr("--init-server needs --database postgresql://OWNER@HOST/DBNAME."));
        }
        result.action = CommandLine::Action::InitServer;
        return result;
    }
    if (chosen == nullptr)
        return result;

    ReportRequest& report = result.report;
    // --since and --until are parsed the same way into the report's fields, as ISO dates. Text in
    // any other form, or a day that does not exist such as month 13, is a usage error that quotes
    // the text.
    for (const auto& [option, date] : {std::pair{&since, &report.since}, std::pair{&until, &report.until}}) {
        if (!parser.isSet(*option))
            continue;
        *date = QDate::fromString(parser.value(*option), Qt::ISODate);
        if (!date->isValid())
            return usageError(ConfigText::tr("--%1 wants a date as YYYY-MM-DD, not '%2'.")
                                  .arg(option->names().constFirst(), parser.value(*option)));
    }
    // An equal pair is allowed and selects a single day.
    if (report.since.isValid() && report.until.isValid() && report.since > report.until)
        return usageError(ConfigText::tr("--since %1 comes after --until %2.")
                              .arg(report.since.toString(Qt::ISODate), report.until.toString(Qt::ISODate)));
    report.latest = parser.isSet(latest);
    report.byteOrderMark = !parser.isSet(noBom);
    // values() keeps every --class given, in order; a blank or all-space name is rejected below.
    report.classes = parser.values(classOption);
    report.byClass = parser.isSet(byClass);
    for (const QString& c : std::as_const(report.classes))
        if (c.trimmed().isEmpty())
            return usageError(ConfigText::tr("--class needs the name of a class."));

    // --summary and --export-csv are never both set here, so output is the CSV file name for an
    // export and empty for a summary.
    if (chosen == &exportCsv || chosen == &summary) {
        report.kind = chosen == &summary ? ReportRequest::Kind::Summary : ReportRequest::Kind::ExportCsv;
        report.output = parser.value(exportCsv);
        if (chosen == &exportCsv && report.output.isEmpty())
            return usageError(ConfigText::tr("--export-csv needs a file name ('-' for standard output)."));
        result.action = CommandLine::Action::Report;
        return result;
    }
    // Either the folder or the file may be empty when its option is absent. An option that is
    // present with an empty value, as in --combined=, is an error.
    if (chosen == &exportReports || chosen == &combined) {
        report.reportFolder = parser.value(exportReports);
        report.combinedFile = parser.value(combined);
        if (parser.isSet(exportReports) && report.reportFolder.isEmpty())
            return usageError(ConfigText::tr("--export-reports needs a folder."));
        if (parser.isSet(combined) && report.combinedFile.isEmpty())
            return usageError(ConfigText::tr("--combined needs a file name."));
        result.action = CommandLine::Action::ExportReports;
        return result;
    }

    // Only counselor commands reach this point. Their classes come from report.classes, so the
    // blank-name check above applies to them too.
    CounselorRequest& counselor = result.counselor;
    counselor.dryRun = parser.isSet(dryRun);
    counselor.yes = parser.isSet(yes);
    counselor.unfinished = parser.isSet(unfinished);
    counselor.classes = report.classes;
    using Kind = CounselorRequest::Kind;
    const std::vector<std::pair<const QCommandLineOption*, Kind>> kinds{
        {&importRoster, Kind::ImportRoster}, {&listStudents, Kind::ListStudents},
        {&resetPassword, Kind::ResetPassword}, {&rename, Kind::Rename},
        {&merge, Kind::Merge},                 {&deleteStudent, Kind::DeleteStudent}};
    // Options with a value name put their value first: --merge a b gives arguments [a, b], and
    // --reset-password S01 gives [S01]. --list-students has no value name and takes the positional
    // list, which the checks above leave empty.
    for (const auto& [option, kind] : kinds) {
        if (chosen != option)
            continue;
        counselor.kind = kind;
        if (option->valueName().isEmpty()) {
            counselor.arguments = positional;
        } else {
            counselor.arguments = QStringList{parser.value(*option)} + positional;
            // Checked after the assignment; the error names the value, as in '--delete-student
            // needs id.'
            if (parser.value(*option).isEmpty())
                return usageError(ConfigText::tr("%1 needs %2.").arg(dashed(*option), option->valueName()));
        }
    }
    // The dates pass through for --list-students; with any other counselor command they were
    // already rejected above.
    counselor.since = report.since;
    counselor.until = report.until;
    result.action = CommandLine::Action::Counselor;
    return result;
}

namespace {

// Every problem of the configuration and of the database it leads to, as
// the lines --check-config and --where print: the configuration's own
// problems with file and line, then the database's.
QStringList allProblems(const ConfigCheck& check, const DatabaseLocation& location, const DatabaseProbe& probe)
{
    QStringList problems;
    for (const ConfigProblem& problem : check.problems)
        problems << problem.toString();
    // The location's own problem comes first. The probe, which may be empty, is asked about the
    // path only when the location found no problem.
    QString databaseProblem = location.problem;
    if (databaseProblem.isEmpty() && probe)
        databaseProblem = probe(location.path);
    // Nothing is added when there is no problem, or when it repeats the configuration file's
    // problem already listed, so one fault is not printed twice.
    if (databaseProblem.isEmpty() || databaseProblem == check.fileProblem)
        return problems;
    // A database named by the settings is reported at the file and line of its key, like the
    // configuration's own problems; otherwise the message stands alone.
    if (location.step == LocationStep::Settings && check.databaseLine > 0)
        problems << ConfigProblem{check.databaseFile, check.databaseLine, databaseProblem}.toString();
    else
        problems << databaseProblem;
    return problems;
}

}  // namespace

// The QCoreApplication exists only during this call and is destroyed on return, leaving the caller
// free to make its own application object, since Qt allows one at a time. The result is either
// finished with an exit code or says what to start.
StartUp readCommandLine(int& argc, char** argv, const ReportRunner& runReport, const DatabaseProbe& probe,
                        const CounselorRunner& runCounselor)
{
    QCoreApplication core(argc, argv);
    QCoreApplication::setOrganizationName(QLatin1String(ORGANIZATION_NAME));
    QCoreApplication::setApplicationName(QLatin1String(APPLICATION_NAME));
    QCoreApplication::setApplicationVersion(QLatin1String(VELDANTIS_VERSION));
    // Held for the whole call, so every ConfigText::tr text below is made while the translations
    // chosen from systemSpeaksChinese() are in place.
    const CommandTranslations translations(systemSpeaksChinese());

    const CommandLine command = parseCommandLine(QCoreApplication::arguments());
    // Builds a StartUp that tells the caller to exit with the given code.
    const auto done = [](int exitCode) {
        StartUp finished;
        finished.finished = true;
        finished.exitCode = exitCode;
        return finished;
    };
    // Exit codes are 0 for help and version, 2 for a usage error, and 1 when the needed runner is
    // missing. --init-server returns before any configuration is read, with the --database text
    // exactly as given.
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        print(stdout, command.text);
        return done(0);
    case CommandLine::Action::Error:
        print(stderr, ConfigText::tr("veldantis: %1 (see veldantis --help)").arg(command.text));
        return done(2);
    case CommandLine::Action::InitServer: {
        StartUp setUp;
        setUp.initServer = true;
        setUp.databasePath = command.databasePath;
        return setUp;
    }
    case CommandLine::Action::Counselor:
        if (!runCounselor) {
            print(stderr, ConfigText::tr("veldantis: this build has no counselor's commands."));
            return done(1);
        }
        break;
    case CommandLine::Action::Report:
        if (!runReport) {
            print(stderr, ConfigText::tr("veldantis: this build cannot make reports."));
            return done(1);
        }
        break;
    case CommandLine::Action::Where:
    case CommandLine::Action::CheckConfig:
    case CommandLine::Action::ExportReports:
    case CommandLine::Action::OpenWindow:
        break;
    }

    const QStringList files = configFiles();
    // True only for the two report actions. It is passed to the location choice together with the
    // configuration files, the executable's folder and the system folders.
    const bool onlyReads =
        command.action == CommandLine::Action::Report || command.action == CommandLine::Action::ExportReports;
    const DatabaseLocation location =
        chooseDatabaseLocation({command.databasePath, files, QCoreApplication::applicationDirPath(),
                                systemBinaryDirs(), onlyReads});
    const auto problemLine = [](const QString& problem) {
        return QStringLiteral("veldantis: %1").arg(problem);
    };
    // A location problem ends these commands with exit code 1. Otherwise the runner gets the
    // chosen path, and its return value becomes the exit code.
    if (command.action == CommandLine::Action::Report || command.action == CommandLine::Action::Counselor) {
        if (!location.problem.isEmpty()) {
            print(stderr, problemLine(location.problem));
            return done(1);
        }
        return done(command.action == CommandLine::Action::Report ? runReport(command.report, location.path)
                                                                  : runCounselor(command.counselor, location.path));
    }
    if (command.action == CommandLine::Action::Where || command.action == CommandLine::Action::CheckConfig) {
        const QStringList problems = allProblems(checkConfig(files), location, probe);
        // --where prints the path with any password removed and the rule that chose it, adds the
        // journal for a file database only, and sends problems to standard error. --check-config
        // prints everything to standard output. Both exit 1 if any problem was found.
        if (command.action == CommandLine::Action::Where) {
            if (location.problem.isEmpty())
                print(stdout, ConfigText::tr("%1\nchosen by: %2")
                                  .arg(withoutPassword(location.path), describeStep(location)));
            if (location.problem.isEmpty() && !isServerUri(location.path))
                print(stdout, ConfigText::tr("journal: %1")
                                  .arg(fs::describe(fs::journalFor(QFileInfo(location.path).absolutePath()))));
            for (const QString& problem : problems)
                print(stderr, problemLine(problem));
            return done(problems.isEmpty() ? 0 : 1);
        }
        print(stdout, ConfigText::tr("Configuration files: %1")
                          .arg(files.isEmpty() ? ConfigText::tr("none") : files.join(QStringLiteral(", "))));
        if (location.problem.isEmpty())
            print(stdout, ConfigText::tr("Database: %1 (chosen by: %2)")
                              .arg(withoutPassword(location.path), describeStep(location)));
        for (const QString& problem : problems)
            print(stdout, problem);
        print(stdout, problems.isEmpty() ? ConfigText::tr("No problems found.")
                                         : ConfigText::tr("%n problem(s) found.", nullptr, int(problems.size())));
        return done(problems.isEmpty() ? 0 : 1);
    }
    // Exporting reports needs a usable database. The window case instead keeps location.problem in
    // the StartUp and carries on.
    if (command.action == CommandLine::Action::ExportReports && !location.problem.isEmpty()) {
        print(stderr, problemLine(location.problem));
        return done(1);
    }
    StartUp startUp;
    startUp.databasePath = location.path;
    startUp.problem = location.problem;
    startUp.counselorWindow = command.counselorWindow;
    startUp.exportReports = command.action == CommandLine::Action::ExportReports;
    startUp.reports = command.report;
    // Taken from the Qt share of the same arguments: styleGiven is true for -style or --style,
    // with the value separate or after '='.
    const QStringList qtOptions = splitQtArguments(QCoreApplication::arguments()).qt;
    startUp.styleGiven = std::any_of(qtOptions.cbegin(), qtOptions.cend(), [](const QString& option) {
        return option == QLatin1String("-style") || option == QLatin1String("--style")
               || option.startsWith(QLatin1String("-style=")) || option.startsWith(QLatin1String("--style="));
    });
    return startUp;
}

}  // namespace veldantis
