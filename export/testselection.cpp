/*
 * Chooses the tests a report covers and gives lookups into the roster. selectTests reads the tests
 * stored between two day bounds and sets aside into the damaged list those that damage() rejects.
 * It then drops tests outside the classes asked for and can keep only each user's last test
 * through latestPerUser. damagedRowsText reports what was set aside.
 */
#include "testselection.h"

#include <QHash>

namespace veldantis {

QDateTime startOfLocalDay(const QDate& day)
{
    return day.startOfDay(Qt::LocalTime).toUTC();
}

namespace {

// The start of `day` as a bound of stored times, which lie in the years 1 to
// 9999; invalid (open) when it lies outside them.
QDateTime bound(const QDate& day)
{
    if (!day.isValid())
        return {};
    const QDateTime start = startOfLocalDay(day);
    // A start that cannot be computed, or that falls outside the years 1 to 9999, becomes invalid
    // and leaves that side of the range open.
    return start.isValid() && start.date().year() >= 1 && start.date().year() <= 9999 ? start : QDateTime();
}

struct TestSelection {
    Q_DECLARE_TR_FUNCTIONS(TestSelection)
};

QString printable(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    return text;
}

}  // namespace

QString damagedRowsText(const std::vector<DamagedTest>& damaged)
{
    if (damaged.empty())
        return {};
    QString text = TestSelection::tr("veldantis: %1 条测评记录已损坏，没有计入：\n").arg(damaged.size());
    for (const DamagedTest& row : damaged)
        text += TestSelection::tr("  编号 %1（%2）：%3\n").arg(row.id).arg(printable(row.userName), row.reason);
    return text;
}

RosterByUser byUser(const std::vector<RosterEntry>& roster)
{
    RosterByUser index;
    for (const RosterEntry& entry : roster)
        if (entry.userId != 0)
            index.insert(entry.userId, entry);
    return index;
}

QString classOf(const RosterByUser& roster, qint64 userId)
{
    const auto found = roster.constFind(userId);
    return found == roster.cend() ? QString() : found->className;
}

StoreResult<std::vector<CompletedTest>> selectTests(Store& store, const TestFilter& filter,
                                                    std::vector<DamagedTest>* damaged)
{
    const QDateTime from = bound(filter.since);
    // The bound is the start of the day after until.
    const QDateTime until = filter.until.isValid() ? bound(filter.until.addDays(1)) : QDateTime();
    auto read = completedTests(store, from, until);
    if (!read)
        return read;
    RosterByUser roster;
    if (!filter.classes.isEmpty()) {
        const auto rows = readRoster(store);
        // The result is built from the error alone, so a roster that cannot be read fails the
        // whole selection.
        if (!rows)
            return rows.error;
        roster = byUser(*rows);
    }
    std::vector<CompletedTest> tests;
    tests.reserve(read->size());
    for (CompletedTest& test : *read.value) {
        // Damage is checked before the class filter, so a damaged row is reported even when its
        // class was not asked for.
        if (const QString why = damage(test); !why.isEmpty()) {
            if (damaged)
                damaged->push_back({test.id, test.userName, why});
            continue;
        }
        // A user off the roster has an empty class, so that user's test is kept only when the
        // empty class is among those asked for.
        if (!filter.classes.isEmpty() && !filter.classes.contains(classOf(roster, test.userId)))
            continue;
        tests.push_back(std::move(test));
    }
    return filter.latest ? latestPerUser(tests) : tests;
}

std::vector<CompletedTest> latestPerUser(const std::vector<CompletedTest>& tests)
{
    QHash<qint64, size_t> last;
    for (size_t i = 0; i < tests.size(); ++i)
        last.insert(tests[i].userId, i);
    std::vector<CompletedTest> kept;
    kept.reserve(size_t(last.size()));
    for (size_t i = 0; i < tests.size(); ++i)
        if (last.value(tests[i].userId) == i)
            kept.push_back(tests[i]);
    return kept;
}

}  // namespace veldantis
