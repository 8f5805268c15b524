#pragma once

#include <QString>
#include <QStringList>

// Where the database lives. One rule, first match wins:
//  1. --database PATH on the command line;
//  2. the `database` key of the configuration files (see settings.h), the
//     user's own file above the seat's file;
//  3. holland.mdb beside the executable, when that file exists or the folder
//     is writable (a copy run from a USB stick or the build folder), but never
//     in a system folder such as /usr/bin, even when root could write there;
//  4. holland.mdb in the user's data folder (QStandardPaths::AppDataLocation),
//     which is created when missing.
// A postgresql:// URI is passed on unchanged; every other value must name a
// file that exists and is writable, or that can be created in its folder
// (readable, for the commands that only read).

namespace veldantis {

inline constexpr char DATABASE_FILE_NAME[] = "holland.mdb";

enum class LocationStep { CommandLine, Settings, BesideExecutable, DataFolder };

struct LocationInputs {
    QString commandLinePath;    // empty when --database was not given
    QStringList settingsFiles;  // highest precedence first, as configFiles() gives them
    QString executableDir;
    QStringList systemDirs;     // folders that never hold the database
    bool readOnly = false;      // the command only reads: a file it cannot write will do
};

struct DatabaseLocation {
    QString path;  // a file or a server URI
    LocationStep step = LocationStep::DataFolder;
    QString settingsFile;  // the file that named it, for LocationStep::Settings
    QString problem;       // why there is no usable location; path may still tell which
};

DatabaseLocation chooseDatabaseLocation(const LocationInputs& inputs);

// The system's program folders: /usr/bin, /usr/local/bin, /bin and the
// install prefix's bin.
QStringList systemBinaryDirs();

bool isServerUri(const QString& location);

// "--database", "database in /etc/xdg/Veldantis/veldantis.conf", ...
QString describeStep(const DatabaseLocation& location);

}  // namespace veldantis
