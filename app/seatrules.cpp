/*
 * Keeps the result shown at the seat and runs the idle countdown. activity() restarts a
 * single-shot warn timer for the idle interval minus the warning lead. When it fires, startWarning
 * either resets at once, if nobody is using the seat, or starts the reset timer and a one-second
 * tick that emits countdown. reset() stops all three timers and emits idleReset. A window that
 * watches input calls activity(), which also cancels a warning under way.
 */
#include "seatrules.h"

#include "completedtests.h"
#include "session.h"
#include "store.h"

#include <algorithm>
#include <cmath>

namespace veldantis {

namespace {
constexpr std::chrono::seconds TICK{1};
}  // namespace

SeatRules::SeatRules(Store& store, QObject* parent) : QObject(parent), m_store(store)
{
    m_warnTimer.setSingleShot(true);
    m_resetTimer.setSingleShot(true);
    m_tick.setInterval(TICK);
    connect(&m_warnTimer, &QTimer::timeout, this, &SeatRules::startWarning);
    connect(&m_resetTimer, &QTimer::timeout, this, &SeatRules::reset);
    connect(&m_tick, &QTimer::timeout, this, [this] { Q_EMIT countdown(secondsLeft()); });
}

StoreError SeatRules::showLatestOf(const QString& userName)
{
    // Clearing first means that any failure or missing test below leaves no earlier result shown.
    m_shown.reset();
    if (StoreError e = m_store.open(); e.failed())
        return e;
    const auto latest = latestCompletedTest(m_store, userName);
    if (!latest)
        return latest.error;
    // The store answered, but the user has no completed test: this is not an error, and nothing is
    // shown.
    if (!*latest)
        return {};
    const CompletedTest& test = **latest;
    Scores scores;
    std::copy(test.scoresCRIESA.begin(), test.scoresCRIESA.end(), scores.values.begin());
    ResultRecord record = ResultRecord::fromScores(userName, scores);
    record.startedAt = test.startedAt;
    record.completedAt = test.completedAt;
    record.answers = test.answers;
    if (StoreError e = addRosterIdentity(m_store, record); e.failed())
        return e;
    OccupationLookup lookup = lookUpOccupations(m_store, record);
    if (lookup.error.failed())
        return lookup.error;
    // The true flag marks the result as coming from an earlier login, so dateLine prefixes it with
    // 上次测评.
    m_shown = ShownResult{record, std::move(lookup.occupations), true};
    return {};
}

void SeatRules::showNew(const ResultRecord& record, const QList<CodeOccupations>& occupations)
{
    // On the roster the result shows 姓名, 班级 and 学号. A store that cannot
    // tell them failed the saving just before, which said so: the user name
    // stands in.
    ResultRecord shown = record;
    if (m_store.isOpen() && addRosterIdentity(m_store, shown).failed())
        shown = record;
    m_shown = ShownResult{shown, occupations, false};
}

QString SeatRules::dateLine() const
{
    if (!m_shown || !m_shown->record.completedAt.isValid())
        return QString();
    const QString when = m_shown->record.completedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return (m_shown->fromEarlierLogin ? QStringLiteral("上次测评：") : QStringLiteral("本次测评：")) + when;
}

QString SeatRules::logoutQuestion(int answers)
{
    return QStringLiteral("测评尚未完成，退出后已答的 %1 题将不保留。确定退出吗？").arg(answers);
}

bool SeatRules::mayLogOut(const Session& session, bool answersKept,
                     const std::function<bool(const QString&)>& confirm) const
{
    const int answers = session.unfinishedAnswers();
    // Nothing unfinished, or answers already kept in the store, means nothing is lost by leaving,
    // so no question is asked.
    if (answers == 0 || answersKept)
        return true;
    return confirm(logoutQuestion(answers));
}

void SeatRules::setIdleInterval(std::chrono::milliseconds interval)
{
    // Negative intervals become 0. activity() then stops the warn timer, so an interval of 0 never
    // ends a session.
    m_interval = std::max(interval, std::chrono::milliseconds(0));
    activity();
}

void SeatRules::setWarningLead(std::chrono::milliseconds lead)
{
    m_lead = std::max(lead, std::chrono::milliseconds(0));
    activity();
}

void SeatRules::activity()
{
    const bool wasWarning = warning();
    m_resetTimer.stop();
    m_tick.stop();
    if (m_interval.count() > 0)
        m_warnTimer.start(std::max(m_interval - m_lead, std::chrono::milliseconds(0)));
    else
        m_warnTimer.stop();
    if (wasWarning)
        Q_EMIT warningCancelled();
}

void SeatRules::startWarning()
{
    // A seat with no login and no result shown has nothing to warn about: it resets without a
    // countdown.
    if (!m_inUse) {
        reset();
        return;
    }
    const auto left = std::min(m_lead, m_interval);
    m_deadline = QDeadlineTimer(left);
    m_resetTimer.start(left);
    m_tick.start();
    Q_EMIT warningStarted(secondsLeft());
}

int SeatRules::secondsLeft() const
{
    if (!warning())
        return 0;
    // Rounds up, so 1200 ms left shows as 2 seconds. The text never reads 0 while time remains.
    return int(std::ceil(m_deadline.remainingTime() / 1000.0));
}

QString SeatRules::warningText(int secondsLeft)
{
    return QStringLiteral("长时间没有操作，%1 秒后将自动退出登录。\n按任意键或点击鼠标可继续使用。").arg(secondsLeft);
}

void SeatRules::reset()
{
    m_tick.stop();
    m_resetTimer.stop();
    m_warnTimer.stop();
    Q_EMIT idleReset();  // the window ends the session, which counts as activity
}

}  // namespace veldantis
