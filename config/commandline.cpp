#include "commandline.h"

#include "databaselocation.h"
#include "settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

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
    const QCommandLineOption exportReports(QStringLiteral("export-reports"),
                                           QStringLiteral("Write a PDF report of every student's latest "
                                                          "completed test into <folder> and say how many."),
                                           QStringLiteral("folder"));
    parser.addOption(database);
    parser.addOption(where);
    parser.addOption(exportReports);

    CommandLine result;
    if (!parser.parse(arguments))
        return {CommandLine::Action::Error, QString(), parser.errorText(), QString()};
    if (!parser.positionalArguments().isEmpty()) {
        return {CommandLine::Action::Error, QString(),
                QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()),
                QString()};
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
    } else if (parser.isSet(exportReports)) {
        result.action = CommandLine::Action::ExportReports;
        result.reportFolder = parser.value(exportReports);
        if (result.reportFolder.isEmpty())
            return {CommandLine::Action::Error, QString(), QStringLiteral("--export-reports needs a folder."),
                    QString()};
    }
    return result;
}

StartUp readCommandLine(int& argc, char** argv)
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
        return {true, 0, QString(), QString(), QString()};
    case CommandLine::Action::Error:
        print(stderr, QStringLiteral("veldantis: %1 (see veldantis --help)").arg(command.text));
        return {true, 2, QString(), QString(), QString()};
    case CommandLine::Action::Where:
    case CommandLine::Action::ExportReports:
    case CommandLine::Action::OpenWindow:
        break;
    }

    const DatabaseLocation location = chooseDatabaseLocation(
        {command.databasePath, configFiles(), QCoreApplication::applicationDirPath(),
         systemBinaryDirs()});
    if (command.action == CommandLine::Action::Where) {
        if (!location.problem.isEmpty()) {
            print(stderr, QStringLiteral("veldantis: %1").arg(location.problem));
            return {true, 1, QString(), QString(), QString()};
        }
        print(stdout, QStringLiteral("%1\nchosen by: %2").arg(location.path, describeStep(location)));
        return {true, 0, QString(), QString(), QString()};
    }
    if (command.action == CommandLine::Action::ExportReports && !location.problem.isEmpty()) {
        print(stderr, QStringLiteral("veldantis: %1").arg(location.problem));
        return {true, 1, QString(), QString(), QString()};
    }
    return {false, 0, location.path, location.problem, command.reportFolder};
}

}  // namespace veldantis
