#pragma once

#include "settings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads every configuration file and checks every key in it. A key nobody
// knows, a value of the wrong type and a number out of range are problems,
// each named with its file and line; the program goes on with the value a
// lower file gives, or with the default, so that a school's mistake never
// keeps a student from the test.

namespace veldantis {

// Files larger than this are refused whole: no configuration of ours comes
// near it, and reading it would only cost the seat time at every start.
inline constexpr qint64 MAX_CONFIG_FILE_SIZE = 1024 * 1024;

// QTimer counts milliseconds in an int: 35,791 minutes is the longest wait
// it can hold. A larger idleMinutes is clamped to it.
inline constexpr int MAX_IDLE_MINUTES = 35791;

struct ConfigProblem {
    QString file;
    int line = 0;  // 0: the file as a whole
    QString text;  // translated
    // "FILE:LINE: text", or "FILE: text" for the file as a whole
    QString toString() const;
};

struct ConfigCheck {
    Settings settings;       // the values in effect, defaults where a key is bad
    QVariant database;       // the database key, invalid when no file sets it
    QString databaseFile;    // ... the file that set it
    int databaseLine = 0;    // ... and its line
    QList<ConfigProblem> problems;
    QString fileProblem;     // a file that cannot be read or parsed: the database key cannot be trusted
};

// `files` highest precedence first, as configFiles() gives them.
ConfigCheck checkConfig(const QStringList& files);

}  // namespace veldantis
