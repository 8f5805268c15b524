#pragma once

// Small pieces the counselor window's action handlers share.

#include "studentlist.h"

#include <QSet>
#include <QStandardPaths>
#include <QString>

#include <vector>

namespace veldantis::counselor {

inline QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The ID the account-care functions take: the 学号 on the roster, else the user name.
inline QString idOf(const StudentRow& s)
{
    return s.studentNo.isEmpty() ? s.userName : s.studentNo;
}

inline bool registered(const StudentRow& s)
{
    return s.userId != 0;
}

// The user ids of the registered students among `students`.
inline QSet<qint64> userIds(const std::vector<StudentRow>& students)
{
    QSet<qint64> ids;
    for (const StudentRow& s : students)
        if (registered(s))
            ids.insert(s.userId);
    return ids;
}

// A long text cut to its first `keep` lines and its last, for a box.
QString shortened(const QString& text, int keep = 15);

}  // namespace veldantis::counselor
