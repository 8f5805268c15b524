#include "commandline.h"

#include "databaselocation.h"
#include "settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace veldantis {
namespace {

const QString DESCRIPTION = QStringLiteral(
    "Veldantis (霍兰德职业兴趣测试): a career-interest questionnaire.\n"
    "\n"
    "The database is the first of:\n"
    "  1. --database PATH;\n"
    "  2. the 'database' key in ~/.config/Veldantis/veldantis.conf, then in\n"
    "     /etc/xdg/Veldantis/veldantis.conf (the folders of $XDG_CONFIG_DIRS);\n"
    "  3. holland.mdb beside the executable, when it exists or that folder is\n"
    "     writable, but never in a system folder such as /usr/bin;\n"
    "  4. holland.mdb in the user's data folder\n"
    "     (~/.local/share/Veldantis/veldantis/).");

void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
}

CommandLine usageError(const QString& text)
{
    return {CommandLine::Action::Error, QString(), text, {}};
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(DESCRIPTION);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Use the database at <path> (a file or a "
                                                     "postgresql:// URI)."),
                                      QStringLiteral("path"));
    const QCommandLineOption where(QStringLiteral("where"),
                                   QStringLiteral("Print the database the program would use "
                                                  "and which rule chose it."));
    const QCommandLineOption initServer(QStringLiteral("init-server"),
                                        QStringLiteral("Create or upgrade the tables on the PostgreSQL server "
                                                       "named by --database and grant the seat role "
                                                       "veldantis_seat what a seat needs. Run once by the "
                                                       "administrator as the database's owner."));
    const QCommandLineOption exportCsv(QStringLiteral("export-csv"),
                                       QStringLiteral("Write every completed test to <file> as CSV "
                                                      "('-' for standard output) and exit."),
                                       QStringLiteral("file"));
    const QCommandLineOption summary(QStringLiteral("summary"),
                                     QStringLiteral("Print a summary of the completed tests and exit."));
    const QCommandLineOption since(QStringLiteral("since"),
                                   QStringLiteral("Only tests completed on or after <date> "
                                                  "(YYYY-MM-DD, local time)."),
                                   QStringLiteral("date"));
    const QCommandLineOption until(QStringLiteral("until"),
                                   QStringLiteral("Only tests completed on or before <date> "
                                                  "(YYYY-MM-DD, local time)."),
                                   QStringLiteral("date"));
    const QCommandLineOption latest(QStringLiteral("latest"),
                                    QStringLiteral("Only each student's latest completed test."));
    const QCommandLineOption noBom(QStringLiteral("no-bom"),
                                   QStringLiteral("Write the CSV without a byte-order mark."));
    const QCommandLineOption exportReports(QStringLiteral("export-reports"),
                                           QStringLiteral("Write a PDF report of every student's latest "
                                                          "completed test into <folder> and say how many."),
                                           QStringLiteral("folder"));
    const QCommandLineOption counselor(QStringLiteral("counselor"),
                                       QStringLiteral("Open the counselor's window: every student with their "
                                                      "results, the exports and the account care."));
    parser.addOption(database);
    parser.addOption(counselor);
    parser.addOption(where);
    parser.addOption(initServer);
    parser.addOption(exportReports);
    parser.addOptions({exportCsv, summary, since, until, latest, noBom});

    CommandLine result;
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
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
    } else if (parser.isSet(initServer)) {
        if (!result.databasePath.startsWith(QLatin1String("postgresql://"))
            && !result.databasePath.startsWith(QLatin1String("postgres://"))) {
            return usageError(QStringLiteral("--init-server needs --database postgresql://OWNER@HOST/DBNAME."));
        }
        result.action = CommandLine::Action::InitServer;
    } else if (parser.isSet(exportCsv) || parser.isSet(summary)) {
        if (parser.isSet(exportCsv) && parser.isSet(summary))
            return usageError(QStringLiteral("--export-csv and --summary cannot be combined."));
        if (parser.isSet(summary) && parser.isSet(noBom))
            return usageError(QStringLiteral("--no-bom belongs to --export-csv."));
        ReportRequest& report = result.report;
        report.kind = parser.isSet(summary) ? ReportRequest::Kind::Summary : ReportRequest::Kind::ExportCsv;
        report.output = parser.value(exportCsv);
        if (parser.isSet(exportCsv) && report.output.isEmpty())
            return usageError(QStringLiteral("--export-csv needs a file name ('-' for standard output)."));
        for (const auto& [option, date] : {std::pair{&since, &report.since}, std::pair{&until, &report.until}}) {
            if (!parser.isSet(*option))
                continue;
            *date = QDate::fromString(parser.value(*option), Qt::ISODate);
            if (!date->isValid())
                return usageError(QStringLiteral("--%1 wants a date as YYYY-MM-DD, not '%2'.")
                                      .arg(option->names().constFirst(), parser.value(*option)));
        }
        if (report.since.isValid() && report.until.isValid() && report.since > report.until)
            return usageError(QStringLiteral("--since %1 comes after --until %2.")
                                  .arg(report.since.toString(Qt::ISODate), report.until.toString(Qt::ISODate)));
        report.latest = parser.isSet(latest);
        report.byteOrderMark = !parser.isSet(noBom);
        result.action = CommandLine::Action::Report;
    } else if (parser.isSet(exportReports)) {
        result.action = CommandLine::Action::ExportReports;
        result.reportFolder = parser.value(exportReports);
        if (result.reportFolder.isEmpty())
            return usageError(QStringLiteral("--export-reports needs a folder."));
    } else {
        result.counselor = parser.isSet(counselor);
        for (const QCommandLineOption* filter : {&since, &until, &latest, &noBom})
            if (parser.isSet(*filter))
                return usageError(QStringLiteral("--%1 needs --export-csv or --summary.")
                                      .arg(filter->names().constFirst()));
    }
    if (parser.isSet(counselor) && !result.counselor && result.action != CommandLine::Action::Help
        && result.action != CommandLine::Action::Version)
        return usageError(QStringLiteral("--counselor opens the counselor's window; it does not go with other commands."));
    return result;
}

StartUp readCommandLine(int& argc, char** argv, const ReportRunner& runReport)
{
    QCoreApplication core(argc, argv);
    QCoreApplication::setOrganizationName(QLatin1String(ORGANIZATION_NAME));
    QCoreApplication::setApplicationName(QLatin1String(APPLICATION_NAME));
    QCoreApplication::setApplicationVersion(QLatin1String(VELDANTIS_VERSION));

    const CommandLine command = parseCommandLine(QCoreApplication::arguments());
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        print(stdout, command.text);
        return {true, 0, QString(), QString()};
    case CommandLine::Action::Error:
        print(stderr, QStringLiteral("veldantis: %1 (see veldantis --help)").arg(command.text));
        return {true, 2, QString(), QString()};
    case CommandLine::Action::InitServer: {
        StartUp setUp;
        setUp.initServer = true;
        setUp.databasePath = command.databasePath;
        return setUp;
    }
    case CommandLine::Action::Report:
        if (!runReport) {
            print(stderr, QStringLiteral("veldantis: this build cannot make reports."));
            return {true, 1, QString(), QString()};
        }
        break;
    case CommandLine::Action::Where:
    case CommandLine::Action::ExportReports:
    case CommandLine::Action::OpenWindow:
        break;
    }

    const DatabaseLocation location = chooseDatabaseLocation(
        {command.databasePath, configFiles(), QCoreApplication::applicationDirPath(),
         systemBinaryDirs()});
    if (command.action == CommandLine::Action::Report) {
        if (!location.problem.isEmpty()) {
            print(stderr, QStringLiteral("veldantis: %1").arg(location.problem));
            return {true, 1, QString(), QString()};
        }
        return {true, runReport(command.report, location.path), QString(), QString()};
    }
    if (command.action == CommandLine::Action::Where) {
        if (!location.problem.isEmpty()) {
            print(stderr, QStringLiteral("veldantis: %1").arg(location.problem));
            return {true, 1, QString(), QString()};
        }
        print(stdout, QStringLiteral("%1\nchosen by: %2").arg(location.path, describeStep(location)));
        return {true, 0, QString(), QString()};
    }
    if (command.action == CommandLine::Action::ExportReports && !location.problem.isEmpty()) {
        print(stderr, QStringLiteral("veldantis: %1").arg(location.problem));
        return {true, 1, QString(), QString()};
    }
    StartUp startUp{false, 0, location.path, location.problem};
    startUp.reportFolder = command.reportFolder;
    startUp.counselor = command.counselor;
    return startUp;
}

}  // namespace veldantis
