/*
 * Finds the configuration files, looks keys up in them in order of precedence and turns the found
 * text into the program's settings. lookUpSetting walks the files from front to back. It stops at
 * the first file that sets the key, or at the first file that cannot be read or parsed.
 * readSettings calls it once per key and keeps the Settings default for any key that no file sets.
 * Each bad file or value is written into problem, and a later one replaces an earlier one, so only
 * the last is kept.
 */
#include "settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace veldantis {
namespace {

// This is relative to each configuration folder, as Veldantis/veldantis.conf, which locateAll
// joins to every folder it searches.
QString relativeConfigPath()
{
    return QStringLiteral("%1/%2.conf")
        .arg(QLatin1String(ORGANIZATION_NAME), QLatin1String(APPLICATION_NAME));
}

QString fileProblem(const QString& file)
{
    if (!QFileInfo(file).isReadable())
        return QStringLiteral("无法读取配置文件 %1。").arg(file);
    const QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("配置文件 %1 格式有误，无法解析。").arg(file);
    return QString();
}

// Only true, false, 1 and 0 are accepted, ignoring case and surrounding spaces; anything else,
// such as yes, is nullopt so the caller reports it instead of guessing.
std::optional<bool> toBool(const QVariant& value)
{
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

}  // namespace

QStringList configFiles()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, relativeConfigPath());
}

SettingLookup lookUpSetting(const QStringList& files, const QString& key)
{
    for (const QString& file : files) {
        // A broken file stops the lookup even when a later file sets the key, so a value never
        // silently falls through to a file of lower precedence.
        if (QString problem = fileProblem(file); !problem.isEmpty())
            return {QVariant(), file, problem};
        const QSettings settings(file, QSettings::IniFormat);
        if (settings.contains(key))
            return {settings.value(key), file, QString()};
    }
    return {};
}

Settings readSettings(const QStringList& files)
{
    Settings result;
    const auto badValue = [](const SettingLookup& found, const char* key) {
        return QStringLiteral("配置文件 %1 中 %2 的值“%3”无效。")
            .arg(found.file, QLatin1String(key), found.value.toString());
    };
    const auto readBool = [&](const char* key, bool& target) {
        const SettingLookup found = lookUpSetting(files, QLatin1String(key));
        if (!found.problem.isEmpty()) {
            result.problem = found.problem;
        } else if (found.value.isValid()) {
            if (const std::optional<bool> b = toBool(found.value))
                target = *b;
            else
                result.problem = badValue(found, key);
        }
    };
    readBool("resume", result.resume);
    readBool("bannerLink", result.bannerLink);
    readBool("roster", result.roster);

    const SettingLookup idle = lookUpSetting(files, QStringLiteral("idleMinutes"));
    if (!idle.problem.isEmpty()) {
        result.problem = idle.problem;
    } else if (idle.value.isValid()) {
        bool ok = false;
        // Only a whole non-negative number is kept: " 20 " gives 20, while -5 or 2.5 is reported
        // as a bad value and the default stays.
        const int minutes = idle.value.toString().trimmed().toInt(&ok);
        if (ok && minutes >= 0)
            result.idleMinutes = minutes;
        else
            result.problem = badValue(idle, "idleMinutes");
    }
    return result;
}

}  // namespace veldantis
