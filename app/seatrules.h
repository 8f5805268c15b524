#pragma once

#include "resultrecord.h"
#include "storeerror.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace veldantis {

class Session;
class Store;

// The rules of a shared seat, without any widget: which result the result
// pages show, whether 退出登录 may go ahead, and when an idle seat is warned
// and reset. The window shows what this decides.
class SeatRules : public QObject {
    Q_OBJECT
public:
    explicit SeatRules(Store& store, QObject* parent = nullptr);

    // ---- The result on the result pages ------------------------------
    struct ShownResult {
        ResultRecord record;
        QList<CodeOccupations> occupations;
        bool fromEarlierLogin = false;  // a test completed before this login
    };
    // At login: the student's latest completed test becomes the shown
    // result; without one nothing is shown. On a failed read nothing is shown
    // and the error is returned.
    StoreError showLatestOf(const QString& userName);
    // A test completed in this session replaces whatever was shown. Either
    // way a student on the roster is shown with 姓名, 班级 and 学号.
    void showNew(const ResultRecord& record, const QList<CodeOccupations>& occupations);
    // Logout, the idle reset and the next student's login attempt.
    void clearShown() { m_shown.reset(); }
    const std::optional<ShownResult>& shown() const { return m_shown; }
    // "上次测评：YYYY-MM-DD HH:MM" (local time) for an earlier test, "本次测评：…"
    // for one of this session; empty when nothing is shown or the time is unknown.
    QString dateLine() const;

    // ---- 退出登录 ---------------------------------------------------------
    // The question asked before a logout would drop `answers` answers.
    static QString logoutQuestion(int answers);
    // Whether the session may end now. Answers in memory that the store does
    // not keep (`answersKept` false) are lost by a logout: `confirm` is asked
    // logoutQuestion() and decides. Otherwise it goes ahead without a word.
    bool mayLogOut(const Session& session, bool answersKept,
                   const std::function<bool(const QString&)>& confirm) const;

    // ---- The idle seat ---------------------------------------------------
    // After `interval` without activity the seat is reset; `warningLead`
    // before that a warning counts the seconds down. 0: never reset.
    void setIdleInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds idleInterval() const { return m_interval; }
    void setWarningLead(std::chrono::milliseconds lead);
    // Whether someone works at the seat: logged in or a result shown. An
    // unused seat is reset without a warning, as there is nothing to lose.
    void setInUse(bool inUse) { m_inUse = inUse; }
    // A key or a click: the wait starts again and a warning is cancelled.
    void activity();
    bool idleTimerRunning() const { return m_warnTimer.isActive() || m_resetTimer.isActive(); }
    bool warning() const { return m_resetTimer.isActive(); }
    int secondsLeft() const;

    static QString warningText(int secondsLeft);

Q_SIGNALS:
    void warningStarted(int secondsLeft);
    void countdown(int secondsLeft);  // once a second while warning
    void warningCancelled();
    void idleReset();

private:
    void startWarning();
    void reset();

    Store& m_store;
    std::optional<ShownResult> m_shown;

    std::chrono::milliseconds m_interval{0};
    std::chrono::milliseconds m_lead{std::chrono::seconds(60)};
    bool m_inUse = false;
    QTimer m_warnTimer;
    QTimer m_resetTimer;
    QTimer m_tick;
    QDeadlineTimer m_deadline;
};

}  // namespace veldantis
