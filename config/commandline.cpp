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
#include <utility>

namespace veldantis {
namespace {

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
        "  roster       reserved for a class roster; no effect yet (false)\n"
        "--check-config checks them. A room shares one PostgreSQL database: the\n"
        "administrator runs --init-server once as the database's owner; seats log\n"
        "in as veldantis_seat with the password in ~/.pgpass. The administrator's\n"
        "guide is in /usr/share/doc/veldantis/.\n"
        "\n"
        "Qt's own options (-platform, -style, -reverse, ...) are passed to Qt.");
}

void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

CommandLine usageError(const QString& text)
{
    CommandLine error;
    error.action = CommandLine::Action::Error;
    error.text = text;
    return error;
}

}  // namespace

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
        if (name == QLatin1String("--")) {  // what follows is not an option
            split.ours << arguments.mid(i);
            break;
        }
        if (i == 0 || !name.startsWith(u'-')) {
            split.ours << argument;
            continue;
        }
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString bare = name.section(u'=', 0, 0);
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
    const QCommandLineOption noBom(QStringLiteral("no-bom"),
                                   ConfigText::tr("Write the CSV without a byte-order mark."));
    const QCommandLineOption exportReports(QStringLiteral("export-reports"),
                                           ConfigText::tr("Write a PDF report of every student's latest "
                                                          "completed test into <folder> and say how many."),
                                           QStringLiteral("folder"));
    parser.addOption(database);
    parser.addOption(where);
    parser.addOption(checkConfig);
    parser.addOption(initServer);
    parser.addOption(exportReports);
    parser.addOptions({exportCsv, summary, since, until, latest, noBom});

    CommandLine result;
    if (!parser.parse(splitQtArguments(arguments).ours))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(ConfigText::tr("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }
    result.databasePath = parser.value(database);
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Action::Help;
        result.text = parser.helpText();
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = QStringLiteral("veldantis %1").arg(QLatin1String(VELDANTIS_VERSION));
    } else if (parser.isSet(where)) {
        result.action = CommandLine::Action::Where;
    } else if (parser.isSet(checkConfig)) {
        result.action = CommandLine::Action::CheckConfig;
    } else if (parser.isSet(initServer)) {
        if (!result.databasePath.startsWith(QLatin1String("postgresql://"))
            && !result.databasePath.startsWith(QLatin1String("postgres://"))) {
            return usageError(ConfigText::tr("--init-server needs --database postgresql://OWNER@HOST/DBNAME."));
        }
        result.action = CommandLine::Action::InitServer;
    } else if (parser.isSet(exportCsv) || parser.isSet(summary)) {
        if (parser.isSet(exportCsv) && parser.isSet(summary))
            return usageError(ConfigText::tr("--export-csv and --summary cannot be combined."));
        if (parser.isSet(summary) && parser.isSet(noBom))
            return usageError(ConfigText::tr("--no-bom belongs to --export-csv."));
        ReportRequest& report = result.report;
        report.kind = parser.isSet(summary) ? ReportRequest::Kind::Summary : ReportRequest::Kind::ExportCsv;
        report.output = parser.value(exportCsv);
        if (parser.isSet(exportCsv) && report.output.isEmpty())
            return usageError(ConfigText::tr("--export-csv needs a file name ('-' for standard output)."));
        for (const auto& [option, date] : {std::pair{&since, &report.since}, std::pair{&until, &report.until}}) {
            if (!parser.isSet(*option))
                continue;
            *date = QDate::fromString(parser.value(*option), Qt::ISODate);
            if (!date->isValid())
                return usageError(ConfigText::tr("--%1 wants a date as YYYY-MM-DD, not '%2'.")
                                      .arg(option->names().constFirst(), parser.value(*option)));
        }
        if (report.since.isValid() && report.until.isValid() && report.since > report.until)
            return usageError(ConfigText::tr("--since %1 comes after --until %2.")
                                  .arg(report.since.toString(Qt::ISODate), report.until.toString(Qt::ISODate)));
        report.latest = parser.isSet(latest);
        report.byteOrderMark = !parser.isSet(noBom);
        result.action = CommandLine::Action::Report;
    } else if (parser.isSet(exportReports)) {
        result.action = CommandLine::Action::ExportReports;
        result.reportFolder = parser.value(exportReports);
        if (result.reportFolder.isEmpty())
            return usageError(ConfigText::tr("--export-reports needs a folder."));
    } else {
        for (const QCommandLineOption* filter : {&since, &until, &latest, &noBom})
            if (parser.isSet(*filter))
                return usageError(ConfigText::tr("--%1 needs --export-csv or --summary.")
                                      .arg(filter->names().constFirst()));
    }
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
    QString databaseProblem = location.problem;
    if (databaseProblem.isEmpty() && probe)
        databaseProblem = probe(location.path);
    if (databaseProblem.isEmpty() || databaseProblem == check.fileProblem)
        return problems;
    if (location.step == LocationStep::Settings && check.databaseLine > 0)
        problems << ConfigProblem{check.databaseFile, check.databaseLine, databaseProblem}.toString();
    else
        problems << databaseProblem;
    return problems;
}

}  // namespace

StartUp readCommandLine(int& argc, char** argv, const ReportRunner& runReport, const DatabaseProbe& probe)
{
    QCoreApplication core(argc, argv);
    QCoreApplication::setOrganizationName(QLatin1String(ORGANIZATION_NAME));
    QCoreApplication::setApplicationName(QLatin1String(APPLICATION_NAME));
    QCoreApplication::setApplicationVersion(QLatin1String(VELDANTIS_VERSION));
    const CommandTranslations translations(systemSpeaksChinese());

    const CommandLine command = parseCommandLine(QCoreApplication::arguments());
    const auto done = [](int exitCode) {
        StartUp finished;
        finished.finished = true;
        finished.exitCode = exitCode;
        return finished;
    };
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
    const bool onlyReads =
        command.action == CommandLine::Action::Report || command.action == CommandLine::Action::ExportReports;
    const DatabaseLocation location =
        chooseDatabaseLocation({command.databasePath, files, QCoreApplication::applicationDirPath(),
                                systemBinaryDirs(), onlyReads});
    const auto problemLine = [](const QString& problem) {
        return QStringLiteral("veldantis: %1").arg(problem);
    };
    if (command.action == CommandLine::Action::Report) {
        if (!location.problem.isEmpty()) {
            print(stderr, problemLine(location.problem));
            return done(1);
        }
        return done(runReport(command.report, location.path));
    }
    if (command.action == CommandLine::Action::Where || command.action == CommandLine::Action::CheckConfig) {
        const QStringList problems = allProblems(checkConfig(files), location, probe);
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
    if (command.action == CommandLine::Action::ExportReports && !location.problem.isEmpty()) {
        print(stderr, problemLine(location.problem));
        return done(1);
    }
    StartUp startUp;
    startUp.databasePath = location.path;
    startUp.problem = location.problem;
    startUp.reportFolder = command.reportFolder;
    const QStringList qtOptions = splitQtArguments(QCoreApplication::arguments()).qt;
    startUp.styleGiven = std::any_of(qtOptions.cbegin(), qtOptions.cend(), [](const QString& option) {
        return option == QLatin1String("-style") || option == QLatin1String("--style")
               || option.startsWith(QLatin1String("-style=")) || option.startsWith(QLatin1String("--style="));
    });
    return startUp;
}

}  // namespace veldantis
