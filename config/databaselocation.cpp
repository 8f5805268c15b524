#include "databaselocation.h"

#include "configtext.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace veldantis {
namespace {

QString canonicalDir(const QString& dir)
{
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(dir).absolutePath()) : canonical;
}

// Why `path` cannot hold the database, or an empty text.
QString pathProblem(const QString& path, bool readOnly)
{
    const QFileInfo file(path);
    if (file.isDir())
        return ConfigText::tr("the database location %1 is a folder, not a database file").arg(path);
    if (readOnly)
        return !file.exists() || file.isReadable()
                   ? QString()
                   : ConfigText::tr("the database file %1 cannot be read").arg(path);
    if (file.exists())
        return file.isWritable()
                   ? QString()
                   : ConfigText::tr("the database file %1 is read-only, so no result can be saved: let the students' accounts write it (for a shared folder: chgrp to their group and chmod g+w, see the guide)").arg(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return ConfigText::tr("the folder of the database location %1 does not exist").arg(path);
    if (!folder.isWritable())
        return ConfigText::tr("cannot create the database file in the folder %1: let the students' accounts write there, or create the file once as described in the guide").arg(folder.filePath());
    return QString();
}

DatabaseLocation checked(DatabaseLocation location, bool readOnly)
{
    if (!isServerUri(location.path))
        location.problem = pathProblem(location.path, readOnly);
    if (!location.problem.isEmpty() && location.step == LocationStep::Settings)
        location.problem += ConfigText::tr(" (named by the configuration file %1)").arg(location.settingsFile);
    return location;
}

bool isSystemDir(const QString& dir, const QStringList& systemDirs)
{
    const QString canonical = canonicalDir(dir);
    for (const QString& systemDir : systemDirs) {
        if (canonicalDir(systemDir) == canonical)
            return true;
    }
    return false;
}

DatabaseLocation inDataFolder(bool readOnly)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    DatabaseLocation location{QDir(folder).filePath(QLatin1String(DATABASE_FILE_NAME)),
                              LocationStep::DataFolder, QString(), QString()};
    if (!QDir().mkpath(folder))
        location.problem = ConfigText::tr("cannot create the data folder %1").arg(folder);
    else if (!QFileInfo(folder).isWritable())
        location.problem = ConfigText::tr("the data folder %1 is not writable").arg(folder);
    else
        location = checked(location, readOnly);
    return location;
}

}  // namespace

bool isServerUri(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

QStringList systemBinaryDirs()
{
    return {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/bin"),
            QStringLiteral(VELDANTIS_INSTALL_BINDIR)};
}

DatabaseLocation chooseDatabaseLocation(const LocationInputs& inputs)
{
    if (!inputs.commandLinePath.isEmpty())
        return checked({inputs.commandLinePath, LocationStep::CommandLine, QString(), QString()}, inputs.readOnly);

    const SettingLookup setting = lookUpSetting(inputs.settingsFiles, QStringLiteral("database"));
    if (!setting.problem.isEmpty())
        return {QString(), LocationStep::Settings, setting.file, setting.problem};
    if (setting.value.isValid()) {
        const QString value = setting.value.toString();
        if (!isServerUri(value) && QDir::isRelativePath(value)) {
            return {value, LocationStep::Settings, setting.file,
                    ConfigText::tr("database in the configuration file %1 must be an absolute path, not %2")
                        .arg(setting.file, value)};
        }
        return checked({value, LocationStep::Settings, setting.file, QString()}, inputs.readOnly);
    }

    const QDir exeDir(inputs.executableDir);
    const QString beside = exeDir.filePath(QLatin1String(DATABASE_FILE_NAME));
    const bool usable = QFileInfo::exists(beside) || QFileInfo(exeDir.path()).isWritable();
    if (usable && !isSystemDir(exeDir.path(), inputs.systemDirs))
        return checked({beside, LocationStep::BesideExecutable, QString(), QString()}, inputs.readOnly);

    return inDataFolder(inputs.readOnly);
}

QString withoutPassword(const QString& location)
{
    if (!isServerUri(location))
        return location;
    QUrl url(location);
    if (!url.isValid())
        return QStringLiteral("postgresql://***");
    const QString hidden = QStringLiteral("***");
    if (!url.password().isEmpty())
        url.setPassword(hidden);
    QUrlQuery query(url);
    const auto items = query.queryItems();
    for (const auto& [key, value] : items) {
        if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0) {
            query.removeAllQueryItems(key);
            query.addQueryItem(key, hidden);
        }
    }
    url.setQuery(query);
    return url.toString();
}

QString describeStep(const DatabaseLocation& location)
{
    switch (location.step) {
    case LocationStep::CommandLine:
        return QStringLiteral("--database");
    case LocationStep::Settings:
        return ConfigText::tr("database in %1").arg(location.settingsFile);
    case LocationStep::BesideExecutable:
        return ConfigText::tr("beside the executable");
    case LocationStep::DataFolder:
        return ConfigText::tr("the user's data folder");
    }
    return QString();
}

}  // namespace veldantis
