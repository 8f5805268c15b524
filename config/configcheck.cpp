#include "configcheck.h"
#include "configtext.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSettings>

#include <algorithm>
#include <optional>

namespace veldantis {
namespace {

enum class Type { Text, Bool, Minutes };

struct Key {
    const char* name;
    Type type;
};

// Every key the program reads, under [General].
constexpr Key KNOWN_KEYS[] = {
    {"database", Type::Text},
    {"resume", Type::Bool},
    {"bannerLink", Type::Bool},
    {"idleMinutes", Type::Minutes},
    {"roster", Type::Bool},
};

std::optional<bool> toBool(const QString& value)
{
    const QString text = value.trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// The line each key of the file stands on (the last one, where a key comes
// twice, as QSettings keeps the last), named as QSettings names it:
// "key" under [General] or before any section, "Section/key" elsewhere.
// Lines that are neither a section, a key nor a comment are problems.
QHash<QString, int> keyLines(const QString& file, QList<ConfigProblem>& problems)
{
    QHash<QString, int> lines;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return lines;
    QString section;
    int number = 0;
    while (!in.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {  // a broken header is the file's problem
            section = line.mid(1, line.size() - 2).trimmed();
            if (section == QLatin1String("General"))
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            problems.append({file, number, ConfigText::tr("not a setting: a line needs KEY=VALUE ('%1')").arg(line)});
            continue;
        }
        const QString key = line.left(equals).trimmed();
        lines.insert(section.isEmpty() ? key : section + u'/' + key, number);
    }
    return lines;
}

// One value checked against its key's type. Returns the value the program
// uses, or an invalid QVariant when the value is refused.
QVariant checkValue(const Key& key, const QString& value, QString& problem)
{
    const QString name = QLatin1String(key.name);
    switch (key.type) {
    case Type::Text:
        return value;
    case Type::Bool:
        if (const std::optional<bool> b = toBool(value))
            return *b;
        problem = ConfigText::tr("%1 must be true or false, not '%2'; using the default").arg(name, value);
        return {};
    case Type::Minutes: {
        bool ok = false;
        const qlonglong minutes = value.trimmed().toLongLong(&ok);
        if (!ok || minutes < 0) {
            problem = ConfigText::tr("%1 must be a whole number of minutes, 0 or more, not '%2'; using the default")
                          .arg(name, value);
            return {};
        }
        if (minutes > MAX_IDLE_MINUTES) {
            problem = ConfigText::tr("%1 = %2 is more than the longest wait, %3 minutes; using %3")
                          .arg(name, value.trimmed())
                          .arg(MAX_IDLE_MINUTES);
            return MAX_IDLE_MINUTES;
        }
        return int(minutes);
    }
    }
    return {};
}

const Key* findKey(const QString& name)
{
    for (const Key& key : KNOWN_KEYS)
        if (name == QLatin1String(key.name))
            return &key;
    return nullptr;
}

// A key the program does not know, with a hint where it looks like one it does.
QString unknownKey(const QString& name)
{
    if (name.startsWith(u'#'))
        return ConfigText::tr("unknown key '%1': comments start with ';', not '#'").arg(name);
    for (const Key& key : KNOWN_KEYS) {
        const QString known = QLatin1String(key.name);
        if (name.compare(known, Qt::CaseInsensitive) == 0
            || name.section(u'/', -1).compare(known, Qt::CaseInsensitive) == 0)
            return ConfigText::tr("unknown key '%1' (did you mean '%2' under [General]?)").arg(name, known);
    }
    return ConfigText::tr("unknown key '%1'").arg(name);
}

}  // namespace

QString ConfigProblem::toString() const
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text)
                    : QStringLiteral("%1: %2").arg(file, text);
}

ConfigCheck checkConfig(const QStringList& files)
{
    ConfigCheck check;
    QHash<QString, QVariant> chosen;  // key -> the value in effect, from the highest file that sets it well
    for (const QString& file : files) {
        int line = 0;
        if (const QString problem = configFileProblem(file, &line); !problem.isEmpty()) {
            check.problems.append({file, line, problem});
            if (check.fileProblem.isEmpty())
                check.fileProblem = problem;
            continue;
        }
        const QHash<QString, int> lines = keyLines(file, check.problems);
        const QSettings settings(file, QSettings::IniFormat);
        for (const QString& name : settings.allKeys()) {
            const int line = lines.value(name, 0);
            const Key* key = findKey(name);
            if (key == nullptr) {
                check.problems.append({file, line, unknownKey(name)});
                continue;
            }
            const QVariant raw = settings.value(name);
            if (raw.typeId() == QMetaType::QStringList) {  // an unquoted comma makes a list
                check.problems.append({file, line, ConfigText::tr("%1 has a list of values; put the value in quotes").arg(name)});
                continue;
            }
            QString problem;
            const QVariant value = checkValue(*key, raw.toString(), problem);
            if (!problem.isEmpty())
                check.problems.append({file, line, problem});
            if (!value.isValid() || chosen.contains(name))
                continue;
            chosen.insert(name, value);
            if (name == QLatin1String("database")) {
                check.database = value;
                check.databaseFile = file;
                check.databaseLine = line;
            }
        }
    }

    // In the order of the files, then of the lines.
    std::stable_sort(check.problems.begin(), check.problems.end(),
                     [&files](const ConfigProblem& a, const ConfigProblem& b) {
                         const qsizetype fa = files.indexOf(a.file), fb = files.indexOf(b.file);
                         return fa != fb ? fa < fb : a.line < b.line;
                     });
    Settings& s = check.settings;
    s.resume = chosen.value(QStringLiteral("resume"), s.resume).toBool();
    s.bannerLink = chosen.value(QStringLiteral("bannerLink"), s.bannerLink).toBool();
    s.idleMinutes = chosen.value(QStringLiteral("idleMinutes"), s.idleMinutes).toInt();
    s.roster = chosen.value(QStringLiteral("roster"), s.roster).toBool();
    for (const ConfigProblem& problem : check.problems)
        s.problems.append(problem.toString());
    return check;
}

}  // namespace veldantis
