#include "settings.h"

#include "configcheck.h"
#include "configtext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace veldantis {
namespace {

QString relativeConfigPath()
{
    return QStringLiteral("%1/%2.conf")
        .arg(QLatin1String(ORGANIZATION_NAME), QLatin1String(APPLICATION_NAME));
}

}  // namespace

QString configFileProblem(const QString& file, int* line)
{
    const QFileInfo info(file);
    if (!info.isReadable())
        return ConfigText::tr("cannot read the configuration file %1").arg(file);
    if (info.size() > MAX_CONFIG_FILE_SIZE)
        return ConfigText::tr("the configuration file %1 is larger than 1 MB and was not read")
            .arg(file);
    // QSettings says a file cannot be parsed only the first time the process
    // reads it (it keeps the file's contents), so the section headers are
    // looked at here, every time.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return ConfigText::tr("cannot read the configuration file %1").arg(file);
    int number = 0;
    bool broken = false;
    while (!in.atEnd() && !broken) {
        ++number;
        const QByteArray text = in.readLine().trimmed();
        broken = text.startsWith('[') && !text.endsWith(']');
    }
    if (!broken) {
        number = 0;
        broken = QSettings(file, QSettings::IniFormat).status() != QSettings::NoError;
    }
    if (!broken)
        return QString();
    if (line != nullptr)
        *line = number;
    return ConfigText::tr("the configuration file %1 cannot be parsed").arg(file);
}

QStringList configFiles()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, relativeConfigPath());
}

SettingLookup lookUpSetting(const QStringList& files, const QString& key)
{
    for (const QString& file : files) {
        if (QString problem = configFileProblem(file); !problem.isEmpty()) {
            // A broken file that does not even name the key cannot have meant
            // to set it: the key is looked up further, and the file's problem
            // is the configuration check's to report.
            QFile in(file);
            const bool mentionsKey = !in.open(QIODevice::ReadOnly) || in.size() > MAX_CONFIG_FILE_SIZE
                                     || in.readAll().contains(key.toUtf8());
            if (mentionsKey)
                return {QVariant(), file, problem};
            continue;
        }
        const QSettings settings(file, QSettings::IniFormat);
        if (settings.contains(key))
            return {settings.value(key), file, QString()};
    }
    return {};
}

Settings readSettings(const QStringList& files)
{
    return checkConfig(files).settings;
}

}  // namespace veldantis
