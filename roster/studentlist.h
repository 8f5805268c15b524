#pragma once

#include "completedtests.h"
#include "testselection.h"
#include "storeerror.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Who is where: one row per student for the counselor, from the roster, the
// accounts, the record of completed tests and the answers of tests under way.
// No widgets: the command line's --list-students and the counselor's window
// both read it.

namespace veldantis {

class Store;

// The questions of a test, for "answered N of 60".
inline constexpr int TEST_QUESTION_COUNT = 60;

struct StudentRow {
    enum class State {
        Finished,       // a completed test (in the period asked for)
        InProgress,     // answers of a test under way are kept
        NotStarted,     // registered, nothing yet
        NotRegistered,  // on the roster, never claimed
    };
    qint64 userId = 0;   // 0: not registered
    QString studentNo;   // 学号; empty for an account that is not on the roster
    QString fullName;    // 姓名; empty off the roster
    QString className;   // 班级; empty off the roster
    QString userName;    // the login name; empty when not registered
    State state = State::NotStarted;
    int answered = 0;    // InProgress: answers kept, of TEST_QUESTION_COUNT
    // Finished: the latest test's result (a result saved before the record
    // was kept has no times and no id).
    qint64 testId = 0;
    QString codeText;
    std::array<int, 6> scoresCRIESA{};  // C, R, I, E, S, A
    QDateTime startedAt;                // UTC; invalid when not known
    QDateTime completedAt;              // UTC; invalid when not known
    QStringList hints;                  // answeringHints() of that test

    // 姓名 when the roster knows it, else the user name.
    QString displayName() const { return fullName.isEmpty() ? userName : fullName; }
};

struct StudentFilter {
    QStringList classes;          // 班级 to keep; empty: every class
    QDate since;                  // tests completed on or after this local day; invalid: open
    QDate until;                  // ... on or before this local day; invalid: open
    bool unfinishedOnly = false;  // only students without a finished test in the period
    bool flaggedOnly = false;     // only finished students whose latest test has hints
};

// The word for a state: 已完成, 进行中, 未开始, 未注册.
QString stateText(StudentRow::State state);
// The state with its details as --list-students prints it: "已完成（2026-09-01，RIA）",
// "进行中（已答 20/60）", "未开始", "未注册".
QString stateDetail(const StudentRow& row);

// Every student the filter keeps, sorted by class, then 学号, then name
// (accounts off the roster, without a class, come first). A student's
// finished test is the latest in the period; damaged rows of the record are
// left out (and listed in `damaged` when given). A result saved before the
// record was kept counts only when no period is asked for.
StoreResult<std::vector<StudentRow>> listStudents(Store& store, const StudentFilter& filter,
                                                  std::vector<DamagedTest>* damaged = nullptr);

// The aligned table --list-students prints: a header line, then one line per row.
QString studentTable(const std::vector<StudentRow>& rows);

}  // namespace veldantis
