#pragma once

// A school's store for the counselor's tests: two classes on the roster, a
// roster student who never registered, one test under way, a registered
// student who has not started, flagged tests and an account off the roster.

#include "progress.h"
#include "ranking.h"
#include "schema.h"
#include "serverhelpers.h"
#include "store.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace veldantis::test {

struct FixtureStudent {
    const char* studentNo;  // empty: off the roster
    const char* fullName;
    const char* className;
    const char* userName;   // empty: never registered
};

// In the order of the list: off the roster first, then by class and 学号.
inline const FixtureStudent FIXTURE_STUDENTS[] = {
    {"", "", "", "guest"},
    {"2026001", "张伟", "高一(1)班", "zhangwei"},
    {"2026002", "李娜", "高一(1)班", "lina"},
    {"2026003", "王芳", "高一(1)班", "wangfang"},
    {"2026101", "刘洋", "高一(2)班", "liuyang"},
    {"2026102", "陈静", "高一(2)班", ""},
    {"2026103", "杨帆", "高一(2)班", "yangfan"},
};

inline QDateTime fixtureTime(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 9, day), QTime(hour, minute), Qt::UTC);
}

inline StoredResult fixtureResult(const QString& user, std::array<int, 6> criesa, const QDateTime& started,
                                  const QDateTime& completed)
{
    Scores scores;
    scores.values = criesa;
    return {user, criesa, rankTypes(scores).codeText, started, completed, 0, {}};
}

// On a server a seat writes for a student only with the student's key.
inline bool actAs(Store& store, const QString& user)
{
    return !store.needsStudentKeys() || store.unlockStudent(user, keyFor(user)).ok();
}

// Fills `store` (fresh, on either engine); false with a warning when a step fails.
inline bool fillCounselorStore(Store& store)
{
    if (store.open().failed())
        return false;
    for (const FixtureStudent& s : FIXTURE_STUDENTS) {
        const QString name = QString::fromUtf8(s.userName);
        if (*s.userName && !store.addUser(name, QStringLiteral("x"), keyFor(name))) {
            qWarning() << "cannot add" << name;
            return false;
        }
    }
    // zhangwei: an ordinary test; lina: two minutes (用时过短); liuyang: an
    // older and a newer test; guest: all scores within two (无明显倾向).
    const StoredResult results[] = {
        fixtureResult(QStringLiteral("zhangwei"), {3, 9, 7, 1, 5, 2}, fixtureTime(1, 1, 0), fixtureTime(1, 1, 25)),
        fixtureResult(QStringLiteral("lina"), {2, 4, 8, 6, 9, 3}, fixtureTime(2, 2, 0), fixtureTime(2, 2, 2)),
        fixtureResult(QStringLiteral("liuyang"), {8, 2, 3, 4, 1, 6}, fixtureTime(3, 1, 0), fixtureTime(3, 1, 30)),
        fixtureResult(QStringLiteral("liuyang"), {1, 2, 9, 3, 7, 8}, fixtureTime(9, 1, 0), fixtureTime(9, 1, 20)),
        fixtureResult(QStringLiteral("guest"), {5, 5, 6, 4, 5, 5}, fixtureTime(4, 3, 0), fixtureTime(4, 3, 30)),
    };
    for (const StoredResult& r : results) {
        if (!actAs(store, r.userName))
            return false;
        if (StoreError e = store.saveResult(r); e.failed()) {
            qWarning() << "cannot save" << r.userName << e.detail;
            return false;
        }
    }
    std::vector<ProgressChange> twenty;
    for (int n = 1; n <= 20; ++n)
        twenty.push_back({n, n % 2 == 0});
    if (!actAs(store, QStringLiteral("wangfang"))
        || changeProgress(store, QStringLiteral("wangfang"), twenty).failed())
        return false;
    store.forgetStudent();
    const StoreError roster = store.write(StoreError::Operation::AddRow, [](const QSqlDatabase& db) -> StoreError {
        for (const FixtureStudent& s : FIXTURE_STUDENTS) {
            if (!*s.studentNo)
                continue;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO \"%1\" (\"%2\", \"%3\", \"%4\", \"%5\") VALUES (?, ?, ?, "
                                     "(SELECT MIN(\"%6\") FROM \"%7\" WHERE \"%8\" = ?))")
                          .arg(db::ROSTER, db::STUDENT_NO, db::FULL_NAME, db::CLASS_NAME, db::USER_ID, db::ID,
                               db::USERS, db::NAME));
            q.addBindValue(QString::fromUtf8(s.studentNo));
            q.addBindValue(QString::fromUtf8(s.fullName));
            q.addBindValue(QString::fromUtf8(s.className));
            q.addBindValue(QString::fromUtf8(s.userName));
            if (!q.exec()) {
                qWarning() << "roster:" << q.lastError().text();
                return StoreError::make(StoreError::Kind::Failed, StoreError::Operation::AddRow,
                                        StoreError::Reason::Driver);
            }
        }
        return {};
    });
    return roster.ok();
}

}  // namespace veldantis::test
