#include "mainwindow.h"

#include "controls.h"
#include "detailpage.h"
#include "errortext.h"
#include "focusmark.h"
#include "guidewindow.h"
#include "idlewarning.h"
#include "loginpage.h"
#include "messagebox.h"
#include "personalitypage.h"
#include "programicon.h"
#include "questionpage.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace veldantis {

namespace {

constexpr int PAGE_QUESTIONS = 1;
constexpr int PAGE_DETAILS = 3;
constexpr int DEFAULT_IDLE_MINUTES = 15;

class FixedHeightTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        return {QTabBar::tabSizeHint(index).width(), TAB_STRIP_HEIGHT};
    }
};

}  // namespace

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new FixedHeightTabBar(this));
    setDocumentMode(true);  // no pane frame: page content starts right under the strip
    setUsesScrollButtons(false);
}

void PageTabs::layOutPages()
{
    // QTabWidget places its pages only once it is shown; the layout is
    // fixed, so place them now and every control has its final position.
    tabBar()->setGeometry(0, 0, tabBar()->sizeHint().width(), TAB_STRIP_HEIGHT);
    if (auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        stack->setGeometry(0, TAB_STRIP_HEIGHT, width(), height() - TAB_STRIP_HEIGHT);
        for (int i = 0; i < count(); ++i)
            widget(i)->setGeometry(stack->rect());
    }
}

MainWindow::MainWindow(Store& store, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_store(store)
{
    setWindowTitle(WINDOW_CAPTION);
    setFont(defaultFont());
    setFixedSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    move(WINDOW_LEFT, WINDOW_TOP);

    m_tabs = new PageTabs(this);
    m_tabs->setObjectName(QStringLiteral("选择夹1"));
    m_tabs->setGeometry(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);

    m_loginPage = new LoginPage(m_accounts, m_tabs);
    m_questionPage = new QuestionPage(m_session, m_tabs);
    m_personalityPage = new PersonalityPage(m_tabs);
    m_detailPage = new DetailPage(m_tabs);
    m_tabs->addTab(m_loginPage, QStringLiteral("用户登陆"));
    m_tabs->addTab(m_questionPage, QStringLiteral("职业测评"));
    m_tabs->addTab(m_personalityPage, QStringLiteral("人格特征"));
    m_tabs->addTab(m_detailPage, QStringLiteral("详细结果"));
    m_tabs->setCurrentIndex(0);
    m_tabs->layOutPages();
    m_tabs->setAccessibleName(QStringLiteral("测评页面"));
    m_tabs->tabBar()->setAccessibleName(QStringLiteral("页面标签：用户登陆、职业测评、人格特征、详细结果"));

    connect(m_loginPage, &LoginPage::userEntered, this, &MainWindow::onUserEntered);
    connect(m_questionPage, &QuestionPage::completed, this, &MainWindow::onTestCompleted);
    connect(m_questionPage, &QuestionPage::saveRetryRequested, this, &MainWindow::onSaveRetry);
    connect(m_questionPage, &QuestionPage::answersChanged, this, [this] {
        if (m_resume)
            keepAnswers();
    });
    connect(m_personalityPage, &PersonalityPage::analysisRequested, this,
            [this] { m_tabs->setCurrentIndex(PAGE_DETAILS); });
    connect(m_detailPage, &DetailPage::saveReportRequested, this, &MainWindow::onSaveReport);
    connect(m_detailPage, &DetailPage::printReportRequested, this, &MainWindow::onPrintReport);
    connect(m_personalityPage, &PersonalityPage::logoutRequested, this, &MainWindow::onLogoutRequested);
    connect(m_loginPage, &LoginPage::attemptStarted, this, &MainWindow::onAttemptStarted);
    connect(m_loginPage, &LoginPage::attemptRefused, this, &MainWindow::onAttemptRefused);

    // Page switching from anywhere in the window, as in a browser.
    const auto addPageKey = [this](const QKeySequence& keys, int step) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step] { switchPage(step); });
    };
    addPageKey(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    addPageKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    addPageKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    addPageKey(QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1);
    addPageKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);

    new FocusMark(this);

    m_idleWarning = new IdleWarning(this);
    connect(&m_seat, &SeatRules::warningStarted, m_idleWarning, &IdleWarning::showCountdown);
    connect(&m_seat, &SeatRules::countdown, m_idleWarning, &IdleWarning::showCountdown);
    connect(&m_seat, &SeatRules::warningCancelled, m_idleWarning, &QWidget::hide);
    connect(&m_seat, &SeatRules::idleReset, this, &MainWindow::endSession);
    qApp->installEventFilter(this);
    setIdleMinutes(DEFAULT_IDLE_MINUTES);

    onCreated();
}

void MainWindow::onCreated()
{
    m_detailPage->clearResult();
    // The first thing a student types is the name.
    m_loginPage->nameEdit()->setFocus();
}

void MainWindow::setBannerLink(bool on)
{
    m_personalityPage->setBannerOpensOnHover(on);
}

void MainWindow::setIdleMinutes(int minutes)
{
    setIdleInterval(std::chrono::minutes(std::max(minutes, 0)));
}

void MainWindow::setIdleInterval(std::chrono::milliseconds interval)
{
    m_seat.setIdleInterval(interval);
}

void MainWindow::updateSeatInUse()
{
    m_seat.setInUse(m_session.loggedIn() || m_seat.shown().has_value());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Any key or pointer action in this window, or in a window it opened,
    // counts as someone at the seat.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            if (widget == this) {
                m_seat.activity();
                break;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::switchPage(int step)
{
    const int count = m_tabs->count();
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
    // The focus follows into the page, so Tab goes on from there.
    QWidget* page = m_tabs->currentWidget();
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        if (!page->isAncestorOf(w) && w->isAncestorOf(page))
            break;
    }
}

void MainWindow::clearResultPages()
{
    m_personalityPage->clearResult();
    m_detailPage->clearResult();
    m_report.reset();
    m_seat.clearShown();
    m_detailPage->setReportAvailable(false);
    m_unsaved.reset();
    m_occupationsIncomplete = false;
    m_questionPage->setSaveRetryPending(false);
}

void MainWindow::onLogoutRequested()
{
    const auto confirm = [](const QString& question) {
        return askDefaultNo(question, QStringLiteral("退出登录"));
    };
    if (m_seat.mayLogOut(m_session, m_resume && m_answersKept, confirm))
        endSession();
}

void MainWindow::endSession()
{
    m_idleWarning->hide();
    for (GuideWindow* guide : findChildren<GuideWindow*>())
        guide->close();  // the next student starts from the login page alone
    m_session = Session();
    m_answersKept = false;
    m_seatClearedByAttempt = false;
    m_keepingFailed = false;
    m_questionPage->setKeepingStatus(QString());
    m_loginPage->clearCredentials();
    m_questionPage->showLoggedOut();
    clearResultPages();
    m_tabs->setCurrentIndex(0);
    m_loginPage->nameEdit()->setFocus(Qt::OtherFocusReason);
    updateSeatInUse();
    m_seat.activity();
}

void MainWindow::onAttemptStarted()
{
    // A shown result belongs to the session that produced it: whoever tries
    // to log in next, with success or not, does not see it.
    m_seatClearedByAttempt = m_session.complete();
    if (m_seatClearedByAttempt) {
        m_session = Session();
        m_questionPage->showLoggedOut();
        clearResultPages();
    } else if (m_seat.shown()) {
        // An earlier result shown beside a test under way: the test stays.
        clearResultPages();
    }
    updateSeatInUse();
}

void MainWindow::onAttemptRefused()
{
    if (m_seatClearedByAttempt)
        m_loginPage->clearCredentials();
    m_seatClearedByAttempt = false;
}

void MainWindow::onUserEntered(const QString& userName)
{
    const StoreResult<QStringList> questions = m_store.questions();
    if (!questions) {
        notify(describe(questions.error), DATABASE_ERROR_TITLE);
        return;
    }
    m_seatClearedByAttempt = false;
    m_session.start(userName, *questions);
    m_answersKept = false;
    if (m_resume)
        offerToResume(userName);
    m_questionPage->showSessionStart();
    m_tabs->setCurrentIndex(PAGE_QUESTIONS);
    clearResultPages();
    // The student's latest completed test stays theirs: both result pages
    // show it until a new one replaces it or the session ends.
    if (const StoreError e = m_seat.showLatestOf(userName); e.failed())
        notify(QStringLiteral("无法读取你上次的测评结果，可以照常答题。\n原因：") + describe(e), DATABASE_ERROR_TITLE);
    showSeatResult();
    updateSeatInUse();
}

void MainWindow::offerToResume(const QString& userName)
{
    const StoreResult<std::vector<Answer>> stored = m_keeper.load(userName);
    if (!stored) {
        // The test starts afresh; the first answer kept replaces what is stored.
        notify(describe(stored.error), DATABASE_ERROR_TITLE);
        return;
    }
    const int answered = int(stored->size());
    if (answered == 0) {
        m_answersKept = keepAnswers().ok();  // answers out of order, if any, are not kept
        return;
    }
    const bool goOn = ask(QStringLiteral("上次的测评尚未完成，已回答 %1 题。是否从第 %2 题继续？")
                              .arg(answered)
                              .arg(answered + 1),
                          QStringLiteral("继续测评"));
    if (goOn)
        m_session.restore(*stored);
    m_answersKept = keepAnswers().ok();  // 否 discards the stored answers
}

StoreError MainWindow::keepAnswers()
{
    const StoreError e = m_keeper.save(m_session);
    m_answersKept = e.ok();
    if (e.ok()) {
        answersKeptAgain();
        return e;
    }
    // One notice; after it a quiet line on the page until a write succeeds,
    // not a box at every answer.
    if (!m_keepingFailed)
        notify(QStringLiteral("答案暂时没有保存到数据库，可以继续答题，下次保存时会一并补上。\n原因：")
                   + describe(e),
               QStringLiteral("保存失败"));
    m_keepingFailed = true;
    m_questionPage->setKeepingStatus(QStringLiteral("答案暂未保存到数据库，保存成功后此提示消失"));
    return e;
}

void MainWindow::setRosterMode(bool on)
{
    m_accounts.setRosterMode(on);
    m_loginPage->showRosterMode();
}

// A write went through: the saved result took the kept answers with it.
void MainWindow::answersKeptAgain()
{
    if (m_keepingFailed)
        m_questionPage->setKeepingStatus(QString());
    m_keepingFailed = false;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The icon's nine sizes are decoded once the window is on screen, not
    // before it first appears.
    if (!m_iconSet) {
        m_iconSet = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(programIcon()); });
    }
    // The frame is known only once the window manager has framed the window.
    QTimer::singleShot(0, this, &MainWindow::fitFrameToOuterSize);
    QTimer::singleShot(500, this, &MainWindow::fitFrameToOuterSize);
}

void MainWindow::fitFrameToOuterSize()
{
    // Frame and title bar together with the client area make the outer size.
    // Platforms without a window manager draw no frame: the client area is
    // the whole window there.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const int frameWidth = outer.width() - inner.width();
    const int frameHeight = outer.height() - inner.height();
    if (frameWidth <= 0 && frameHeight <= 0)
        return;
    setFixedSize(WINDOW_WIDTH - frameWidth, WINDOW_HEIGHT - frameHeight);
    move(WINDOW_LEFT, WINDOW_TOP);
}

}  // namespace veldantis
