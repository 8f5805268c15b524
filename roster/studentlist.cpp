/*
 * Builds the counselor's student list by joining three reads of the store: the roster, the
 * accounts and the completed tests of the period. listStudents makes one row per account, adding
 * its roster details and its latest test, or else a result saved on the account or its kept
 * answers. It then adds a NotRegistered row for each roster entry that no listed account claims.
 * Rows are filtered with keeps and sorted with before, after every row is built. stateText and
 * stateDetail phrase a row's state, and studentTable lays the rows out as aligned columns.
 */
#include "studentlist.h"

#include "roster.h"
#include "store.h"
#include "summary.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace veldantis {

namespace {

// tr() context for this file's messages.
struct StudentList {
    Q_DECLARE_TR_FUNCTIONS(StudentList)
};

// Copies the test's result, times and hints. A result saved on the account comes as a
// CompletedTest holding only code and scores, so its id and times stay at their defaults.
void takeTest(StudentRow& row, const CompletedTest& test)
{
    row.state = StudentRow::State::Finished;
    row.testId = test.id;
    row.codeText = test.codeText;
    row.scoresCRIESA = test.scoresCRIESA;
    row.startedAt = test.startedAt;
    row.completedAt = test.completedAt;
    row.hints = answeringHints(test);
}

bool keeps(const StudentFilter& filter, const StudentRow& row)
{
    // Classes match exactly, so accounts off the roster, whose class is empty, drop out whenever
    // classes are given.
    if (!filter.classes.isEmpty() && !filter.classes.contains(row.className))
        return false;
    const bool finished = row.state == StudentRow::State::Finished;
    if (filter.unfinishedOnly && finished)
        return false;
    // flaggedOnly keeps only finished rows that have hints.
    if (filter.flaggedOnly && (!finished || row.hints.isEmpty()))
        return false;
    return true;
}

bool before(const StudentRow& a, const StudentRow& b)
{
    // Empty strings sort first, so accounts off the roster lead. userId breaks full ties, which
    // keeps the order total for std::sort.
    if (a.className != b.className)
        return a.className < b.className;
    if (a.studentNo != b.studentNo)
        return a.studentNo < b.studentNo;
    if (a.displayName() != b.displayName())
        return a.displayName() < b.displayName();
    return a.userId < b.userId;
}

QString padRight(const QString& text, int width)
{
    // Pads to the width displayWidth measures; text already at or beyond width gets no padding.
    return text + QString(std::max(0, width - displayWidth(text)), u' ');
}

}  // namespace

QString stateText(StudentRow::State state)
{
    switch (state) {
    case StudentRow::State::Finished: return StudentList::tr("已完成");
    case StudentRow::State::InProgress: return StudentList::tr("进行中");
    case StudentRow::State::NotStarted: return StudentList::tr("未开始");
    case StudentRow::State::NotRegistered: return StudentList::tr("未注册");
    }
    // Only reached for a value outside the enum.
    return {};
}

QString stateDetail(const StudentRow& row)
{
    switch (row.state) {
    case StudentRow::State::Finished: {
        // The day is the completion in local time; a result with no time shows 日期不详.
        const QString day = row.completedAt.isValid() ? row.completedAt.toLocalTime().date().toString(Qt::ISODate)
                                                      : StudentList::tr("日期不详");
        return StudentList::tr("已完成（%1，%2）").arg(day, row.codeText);
    }
    case StudentRow::State::InProgress:
        return StudentList::tr("进行中（已答 %1/%2）").arg(row.answered).arg(TEST_QUESTION_COUNT);
    case StudentRow::State::NotStarted:
    case StudentRow::State::NotRegistered:
        break;
    }
    return stateText(row.state);
}

StoreResult<std::vector<StudentRow>> listStudents(Store& store, const StudentFilter& filter,
                                                  std::vector<DamagedTest>* damaged)
{
    if (StoreError e = store.open(); e.failed())
        return e;
    const auto roster = readRoster(store);
    if (!roster)
        return roster.error;
    const auto accounts = readAccounts(store);
    if (!accounts)
        return accounts.error;
    const auto tests = selectTests(store, {filter.since, filter.until, true}, damaged);
    if (!tests)
        return tests.error;
    // With no period, results saved on the account row count as finished; with any bound set they
    // are ignored, since they carry no date.
    const bool wholeRecord = !filter.since.isValid() && !filter.until.isValid();
    // For each user the last test in selectTests' order wins, since insert replaces. The pointers
    // point into *tests, which lives until the function returns.
    QHash<qint64, const CompletedTest*> latest;
    for (const CompletedTest& t : *tests)
        latest.insert(t.userId, &t);
    // Indexes roster entries by the account that claimed them; unclaimed entries, with userId 0,
    // are left out.
    QHash<qint64, const RosterEntry*> rosterOf;
    for (const RosterEntry& r : *roster)
        if (r.userId != 0)
            rosterOf.insert(r.userId, &r);

    std::vector<StudentRow> rows;
    QHash<QString, bool> seenName;
    for (const AccountEntry& a : *accounts) {
        StudentRow row;
        row.userId = a.id;
        row.userName = a.name;
        if (const RosterEntry* r = rosterOf.value(a.id)) {
            row.studentNo = r->studentNo;
            row.fullName = r->fullName;
            row.className = r->className;
        }
        if (const CompletedTest* t = latest.value(a.id)) {
            takeTest(row, *t);
        } else if (wholeRecord && !a.savedCode.isEmpty() && !seenName.contains(a.name)) {
            // Saved before the record was kept: the result is in the row only.
            CompletedTest saved;
            saved.codeText = a.savedCode;
            saved.scoresCRIESA = a.scoresCRIESA;
            takeTest(row, saved);
        } else if (a.keptAnswers > 0) {
            row.state = StudentRow::State::InProgress;
            row.answered = a.keptAnswers;
        }
        seenName.insert(a.name, true);
        rows.push_back(std::move(row));
    }
    for (const RosterEntry& r : *roster) {
        // Entries whose account already has a row were merged above; the rest, unclaimed or naming
        // an account not read, become NotRegistered rows.
        if (r.userId != 0 && std::any_of(rows.begin(), rows.end(), [&](const StudentRow& s) { return s.userId == r.userId; }))
            continue;
        StudentRow row;
        row.studentNo = r.studentNo;
        row.fullName = r.fullName;
        row.className = r.className;
        row.state = StudentRow::State::NotRegistered;
        rows.push_back(std::move(row));
    }
    // Filtering comes after every row is built, so class and state filters apply to roster-only
    // rows too.
    std::erase_if(rows, [&](const StudentRow& row) { return !keeps(filter, row); });
    std::sort(rows.begin(), rows.end(), before);
    return rows;
}

QString studentTable(const std::vector<StudentRow>& rows)
{
    const QStringList headers{StudentList::tr("学号"), StudentList::tr("姓名"), StudentList::tr("班级"),
                              StudentList::tr("用户名"), StudentList::tr("状态")};
    std::vector<QStringList> lines;
    lines.push_back(headers);
    for (const StudentRow& row : rows) {
        QStringList cells{row.studentNo, row.fullName, row.className, row.userName, stateDetail(row)};
        if (!row.hints.isEmpty())
            cells.last() += StudentList::tr(" 提示：%1").arg(row.hints.join(QStringLiteral("、")));
        lines.push_back(cells);
    }
    // Only the first four columns are padded, each to its widest cell including the header. The
    // state column is last and left ragged, so appended hints never widen the table; columns are
    // joined by two spaces.
    std::array<int, 5> widths{};
    for (const QStringList& cells : lines)
        for (int i = 0; i < 4; ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], displayWidth(cells.at(i)));
    QString out;
    for (const QStringList& cells : lines) {
        QStringList padded;
        for (int i = 0; i < 4; ++i)
            padded << padRight(cells.at(i), widths[size_t(i)]);
        padded << cells.at(4);
        out += padded.join(QStringLiteral("  ")) + u'\n';
    }
    return out;
}

}  // namespace veldantis
