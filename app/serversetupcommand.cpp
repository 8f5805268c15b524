/*
 * Runs the server set-up from the command line. A core application and the command translations
 * are brought up, and the set-up is run against the given URI. Its error, or its list of changes,
 * is printed, with 1 or 0 as the exit code.
 */
#include "serversetupcommand.h"

#include "errortext.h"
#include "postgresengine.h"
#include "serversetup.h"
#include "translations.h"

#include <QCoreApplication>

#include <cstdio>

namespace veldantis {

namespace {

void printLine(FILE* stream, const QString& text)
{
    // Encodes as UTF-8 and writes raw bytes, so Chinese text reaches the stream unchanged by any
    // locale conversion.
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

}  // namespace

int runServerSetup(int& argc, char** argv, const QString& uri)
{
    QCoreApplication core(argc, argv);
    const CommandTranslations translations(systemSpeaksChinese());
    const ServerSetup setup = setUpServer(uri);
    if (setup.error.failed()) {
        printLine(stderr, QStringLiteral("veldantis: ") + describe(setup.error));
        return 1;
    }
    // Shows the parsed address's display form when the URI parses, otherwise the URI exactly as
    // given.
    const QString where = ServerAddress::parse(uri) ? ServerAddress::parse(uri)->display() : uri;
    if (setup.changes.isEmpty()) {
        printLine(stdout, QCoreApplication::translate("ServerSetup", "%1：已是最新，没有改动").arg(where));
        return 0;
    }
    printLine(stdout, QStringLiteral("%1：").arg(where));
    for (const QString& change : setup.changes)
        printLine(stdout, QStringLiteral("  ") + change);
    return 0;
}

}  // namespace veldantis
