/*
 * Picks where the database lives by trying each source in turn: the --database path, then the
 * database key from the settings files, then a file beside the executable, then the user's data
 * folder. A file path is checked for whether it can be read, or written and created, before it is
 * returned. A server URI skips those file checks. The returned location carries the step that
 * chose it, so describeStep and the Chinese problem texts can say where the choice came from.
 */
#include "databaselocation.h"

#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace veldantis {
namespace {

QString canonicalDir(const QString& dir)
{
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path
    // stands in, and a missing folder can still match a system folder by name.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(dir).absolutePath()) : canonical;
}

// Why `path` cannot hold the database, or an empty text.
QString pathProblem(const QString& path, bool readOnly)
{
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("数据库位置 %1 是一个文件夹，不是数据库文件。").arg(path);
    // When only reading, a missing file is no problem; only an existing file that cannot be read
    // is refused.
    if (readOnly)
        return !file.exists() || file.isReadable() ? QString()
                                                   : QStringLiteral("数据库文件 %1 无法读取。").arg(path);
    if (file.exists())
        return file.isWritable()
                   ? QString()
                   : QStringLiteral("数据库文件 %1 是只读的，无法保存结果。").arg(path);
    // The file would be created, so its folder must already exist and be writable.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("数据库位置 %1 所在的文件夹不存在。").arg(path);
    if (!folder.isWritable())
        return QStringLiteral("无法在文件夹 %1 中创建数据库文件。").arg(folder.filePath());
    return QString();
}

DatabaseLocation checked(DatabaseLocation location, bool readOnly)
{
    if (!isServerUri(location.path))
        location.problem = pathProblem(location.path, readOnly);
    // Only a location from a settings file names that file, so the text shows which configuration
    // to correct.
    if (!location.problem.isEmpty() && location.step == LocationStep::Settings)
        location.problem += QStringLiteral("（由配置文件 %1 指定）").arg(location.settingsFile);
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
    // mkpath makes the whole folder chain, and succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        location.problem = QStringLiteral("无法创建数据文件夹 %1。").arg(folder);
    else if (!QFileInfo(folder).isWritable())
        location.problem = QStringLiteral("数据文件夹 %1 不可写。").arg(folder);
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
    // A settings file that cannot be read or parsed stops the search here with an empty path,
    // instead of falling through to the executable's folder or the data folder.
    if (!setting.problem.isEmpty())
        return {QString(), LocationStep::Settings, setting.file, setting.problem};
    if (setting.value.isValid()) {
        const QString value = setting.value.toString();
        // A relative value is refused rather than resolved, for example "results.db"; server URIs
        // are exempt.
        if (!isServerUri(value) && QDir::isRelativePath(value)) {
            return {value, LocationStep::Settings, setting.file,
                    QStringLiteral("配置文件 %1 中的 database 必须是绝对路径：%2")
                        .arg(setting.file, value)};
        }
        return checked({value, LocationStep::Settings, setting.file, QString()}, inputs.readOnly);
    }

    const QDir exeDir(inputs.executableDir);
    const QString beside = exeDir.filePath(QLatin1String(DATABASE_FILE_NAME));
    // The folder beside the executable counts when the file is already there or could be created;
    // a system binary folder is still passed over, even when it is writable.
    const bool usable = QFileInfo::exists(beside) || QFileInfo(exeDir.path()).isWritable();
    if (usable && !isSystemDir(exeDir.path(), inputs.systemDirs))
        return checked({beside, LocationStep::BesideExecutable, QString(), QString()}, inputs.readOnly);

    return inDataFolder(inputs.readOnly);
}

QString describeStep(const DatabaseLocation& location)
{
    switch (location.step) {
    case LocationStep::CommandLine:
        return QStringLiteral("--database");
    case LocationStep::Settings:
        return QStringLiteral("database in %1").arg(location.settingsFile);
    case LocationStep::BesideExecutable:
        return QStringLiteral("beside the executable");
    case LocationStep::DataFolder:
        return QStringLiteral("the user's data folder");
    }
    return QString();
}

}  // namespace veldantis
