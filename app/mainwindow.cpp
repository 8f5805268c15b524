#include "mainwindow.h"

#include "controls.h"
#include "detailpage.h"
#include "errortext.h"
#include "loginpage.h"
#include "messagebox.h"
#include "personalitypage.h"
#include "questionpage.h"
#include "store.h"
#include "typography.h"

#include <QGuiApplication>
#include <QIcon>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

namespace veldantis {

namespace {

constexpr int PAGE_QUESTIONS = 1;
constexpr int PAGE_PERSONALITY = 2;
constexpr int PAGE_DETAILS = 3;

class FixedHeightTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        return {QTabBar::tabSizeHint(index).width(), TAB_STRIP_HEIGHT};
    }
};

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 72, 96, 128, 256})
        icon.addFile(QStringLiteral(":/icon/veldantis-%1.png").arg(size), QSize(size, size));
    return icon;
}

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

    connect(m_loginPage, &LoginPage::userEntered, this, &MainWindow::onUserEntered);
    connect(m_questionPage, &QuestionPage::completed, this, &MainWindow::onTestCompleted);
    connect(m_personalityPage, &PersonalityPage::analysisRequested, this,
            [this] { m_tabs->setCurrentIndex(PAGE_DETAILS); });

    onCreated();
}

void MainWindow::onCreated()
{
    m_detailPage->clearResult();
}

void MainWindow::onUserEntered(const QString& userName)
{
    const StoreResult<QStringList> questions = m_store.questions();
    if (!questions) {
        notify(describe(questions.error), DATABASE_ERROR_TITLE);
        return;
    }
    m_session.start(userName, *questions);
    m_questionPage->showSessionStart();
    m_tabs->setCurrentIndex(PAGE_QUESTIONS);
    m_personalityPage->clearResult();
    m_detailPage->clearResult();
}

ResultStorage MainWindow::presentResult(const ResultRecord& record)
{
    m_detailPage->showResult(record);
    m_tabs->setCurrentIndex(PAGE_PERSONALITY);
    const ResultStorage storage = storeResult(m_store, record);
    m_personalityPage->showResult(record, storage.occupations);
    return storage;
}

void MainWindow::onTestCompleted()
{
    notify(QStringLiteral("测试完成，确定查看测试结果"), QStringLiteral("测试完成"));
    const ResultStorage storage =
        presentResult(ResultRecord::fromScores(m_session.currentUserName(), m_session.scores()));
    if (storage.saveError.failed()) {
        notify(QStringLiteral("本次测评结果未能保存到数据库，请告知老师。\n原因：") + describe(storage.saveError),
               QStringLiteral("保存失败"));
    } else if (storage.lookupError.failed()) {
        notify(QStringLiteral("无法读取匹配的职业。\n原因：") + describe(storage.lookupError),
               DATABASE_ERROR_TITLE);
    }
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
