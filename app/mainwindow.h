#pragma once

#include "accountservice.h"
#include "answerkeeper.h"
#include "report.h"
#include "resultrecord.h"
#include "seatrules.h"
#include "session.h"

#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <chrono>

namespace veldantis {

class DetailPage;
class IdleWarning;
class LoginPage;
class PersonalityPage;
class QuestionPage;
class Store;

inline const QString WINDOW_CAPTION = QStringLiteral("Veldantis（霍兰德职业兴趣SDS测试）");
inline constexpr int WINDOW_WIDTH = 800;
inline constexpr int WINDOW_HEIGHT = 600;
inline constexpr int WINDOW_LEFT = 50;
inline constexpr int WINDOW_TOP = 50;

// 选择夹1: four pages under a tab strip exactly TAB_STRIP_HEIGHT high.
class PageTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget* parent = nullptr);
    void layOutPages();
};

// The one window of the program.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The store stays with the caller and outlives the window.
    explicit MainWindow(Store& store, QWidget* parent = nullptr);

    const Session& session() const { return m_session; }

    // Keeps every answer in the store as it is given and offers to go on
    // with an unfinished test at login. Off unless the configuration says so.
    void setResumeEnabled(bool on) { m_resume = on; }
    // Roster mode: students log in by 学号 and claim the roster's accounts.
    void setRosterMode(bool on);
    QTabWidget* tabs() const { return m_tabs; }

    // What follows the 60th answer, without its notices: the result pages
    // show `record` and the store saves it.
    ResultStorage presentResult(const ResultRecord& record);
    // The report of the test completed since the last login, if any.
    const std::optional<ReportInput>& report() const { return m_report; }

    // Whether passing over the banner opens the guide (a click always does).
    void setBannerLink(bool on);
    // After this long without a key or pointer action in the window, the
    // seat returns to a clean login page; 0 never.
    void setIdleMinutes(int minutes);
    void setIdleInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds idleInterval() const { return m_seat.idleInterval(); }
    bool idleTimerRunning() const { return m_seat.idleTimerRunning(); }
    // The seat's rules: the result shown, the idle warning.
    SeatRules& seat() { return m_seat; }

    // Ends the student's session: page 0 with empty boxes, the result pages
    // as before any test and a fresh session. 退出登录 and the idle seat.
    void endSession();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCreated();
    void onUserEntered(const QString& userName);
    void onTestCompleted();
    void onSaveRetry();
    void keepUnsaved(const ResultRecord& record, const StoreError& saveError);
    void offerToResume(const QString& userName);
    StoreError keepAnswers();
    void answersKeptAgain();
    void onAttemptStarted();
    void onAttemptRefused();
    void clearResultPages();
    void switchPage(int step);
    void onLogoutRequested();
    void showSeatResult();
    void updateSeatInUse();
    void fitFrameToOuterSize();
    void onSaveReport();
    void onPrintReport();

    Store& m_store;
    AccountService m_accounts{m_store};
    Session m_session;
    AnswerKeeper m_keeper{m_store};
    bool m_resume = false;
    bool m_keepingFailed = false;  // the last attempt to keep the answers failed
    PageTabs* m_tabs = nullptr;
    LoginPage* m_loginPage = nullptr;
    QuestionPage* m_questionPage = nullptr;
    PersonalityPage* m_personalityPage = nullptr;
    DetailPage* m_detailPage = nullptr;
    std::optional<ReportInput> m_report;
    // The shown result while the store has not taken it, and whether its
    // occupations could not all be read.
    std::optional<ResultRecord> m_unsaved;
    bool m_occupationsIncomplete = false;
    SeatRules m_seat{m_store};
    IdleWarning* m_idleWarning = nullptr;
    // Whether the store holds every answer on record (resume on, last save good).
    bool m_answersKept = false;
    bool m_seatClearedByAttempt = false;
    bool m_iconSet = false;
};

}  // namespace veldantis
