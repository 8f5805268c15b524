#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The configuration files a school administrator or a user writes, in the
// QSettings INI format (organization "Veldantis", application "veldantis"):
//
//   ~/.config/Veldantis/veldantis.conf          the user's own ($XDG_CONFIG_HOME)
//   /etc/xdg/Veldantis/veldantis.conf           for every user of the seat
//                                               (each folder of $XDG_CONFIG_DIRS)
//
// A key set in an earlier file wins over the same key in a later one.

namespace veldantis {

inline constexpr char ORGANIZATION_NAME[] = "Veldantis";
inline constexpr char APPLICATION_NAME[] = "veldantis";

// The configuration files that exist, highest precedence first.
QStringList configFiles();

struct SettingLookup {
    QVariant value;   // invalid when no file sets the key
    QString file;     // the file that set it
    QString problem;  // a file that cannot be read or parsed, named
};
// Looks `key` up in `files` in order; a file that cannot be read or parsed
// before the key is found is a problem, not skipped.
SettingLookup lookUpSetting(const QStringList& files, const QString& key);

// The keys of the program's behaviour, with their values when nobody set them.
struct Settings {
    bool resume = false;
    bool bannerLink = true;
    int idleMinutes = 15;
    bool roster = false;  // students log in by 学号 and claim the roster's accounts
    QString problem;  // a bad file or value, naming the file; the defaults stay
};
Settings readSettings(const QStringList& files);

}  // namespace veldantis
