#include "settings.h"

#include "configcheck.h"
#include "configtext.h"

#include <QCoreApplication>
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

QString configFileProblem(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isReadable())
        return ConfigText::tr("cannot read the configuration file %1").arg(file);
    if (info.size() > MAX_CONFIG_FILE_SIZE)
        return ConfigText::tr("the configuration file %1 is larger than 1 MB and was not read")
            .arg(file);
    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return ConfigText::tr("the configuration file %1 cannot be parsed").arg(file);
    return QString();
}

QStringList configFiles()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, relativeConfigPath());
}

SettingLookup lookUpSetting(const QStringList& files, const QString& key)
{
    for (const QString& file : files) {
        if (QString problem = configFileProblem(file); !problem.isEmpty())
            return {QVariant(), file, problem};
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
