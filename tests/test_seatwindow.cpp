// A student's session at a shared seat, as the window shows it: the latest
// result after login, the question before a logout drops answers, the idle
// countdown, the guide where no browser opens it.

#include "fittedtext.h"
#include "guidewindow.h"
#include "seatcheck.h"

#include <QScrollBar>
#include <QTextBrowser>

using namespace veldantis;
using namespace veldantis::test;

class TestSeatWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void idleWarningShowsAndKeyCancels();
    void latestResultAfterLogin();
    void logoutMidTestAsksFirst();
    void guideInAWindowWhenNoBrowser();
};

void TestSeatWindow::idleWarningShowsAndKeyCancels()
{
    MessageRecorder messages;
    WindowFixture f;
    f.show();
    f.registerUser(QStringLiteral("first"));
    f.answerAndNext(Answer::Yes);
    auto* warning = f.control<QLabel>(QStringLiteral("空闲提醒"));
    QVERIFY(warning && !warning->isVisible());
    f.window->seat().setWarningLead(std::chrono::seconds(30));
    f.window->setIdleInterval(std::chrono::seconds(31));
    QTRY_VERIFY_WITH_TIMEOUT(warning->isVisible(), 3000);
    QVERIFY2(warning->text().contains(QStringLiteral("秒后将自动退出登录")), qPrintable(warning->text()));
    QCOMPARE(warning->accessibleName(), warning->text());
    // Any key cancels it; the test goes on where it was.
    QTest::keyClick(f.window.get(), Qt::Key_Shift);
    QVERIFY(!warning->isVisible());
    QCOMPARE(f.window->session().questionNo(), 2);

    // Left alone, the seat is reset and the countdown goes with it.
    f.window->seat().setWarningLead(std::chrono::milliseconds(300));
    f.window->setIdleInterval(std::chrono::milliseconds(400));
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->session().loggedIn(), 5000);
    verifyCleanSeat(f);
    QVERIFY(!warning->isVisible());
    f.window->setIdleMinutes(0);
}


void TestSeatWindow::latestResultAfterLogin()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("first"));
    finishTest(f, scoresOf({3, 9, 7, 1, 5, 2}));
    f.click(QStringLiteral("退出登录"));
    verifyCleanSeat(f);

    // Back the next day: both result pages show the result with its date,
    // the questionnaire starts afresh.
    f.login(QStringLiteral("first"));
    QCOMPARE(f.currentPage(), 1);
    QCOMPARE(f.window->session().questionNo(), 1);
    QVERIFY(!f.window->session().complete());
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));
    QVERIFY(!f.labelText(QStringLiteral("职业")).isEmpty());
    QVERIFY(!f.control<BarChart>(QStringLiteral("柱状"))->isEmpty());
    QCOMPARE(f.control(QStringLiteral("xsR1"))->y(), ROW_TOP);
    const QString note = f.control<QLabel>(QStringLiteral("结果提示"))->text();
    QVERIFY2(note.startsWith(QStringLiteral("上次测评：20")), qPrintable(note));
    const QString explanation = f.labelText(QStringLiteral("标签13"));
    QVERIFY(explanation.startsWith(note.section(QStringLiteral("\r\n"), 0, 0)));
    QVERIFY(explanation.contains(QStringLiteral("你最突出的是现实型（R）：")));
    // It fits its box or scrolls it, whole lines at a time.
    auto* box = f.control<FittedText>(QStringLiteral("标签13框"));
    QVERIFY(box->isScrolling() || labelTextFits(box->label()));

    // A test completed now takes its place, rows and all.
    finishTest(f, scoresOf({1, 2, 3, 9, 8, 7}));
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("ESA"));
    QVERIFY(f.control<QLabel>(QStringLiteral("结果提示"))->text().startsWith(QStringLiteral("本次测评：")));
    QCOMPARE(f.control(QStringLiteral("xsR1"))->y(), HIDDEN_TOP);
    QCOMPARE(f.control(QStringLiteral("glE1"))->y(), ROW_TOP);

    // The next student sees none of it, whether they log in or not.
    f.window->tabs()->setCurrentIndex(0);
    f.login(QStringLiteral("first"), QStringLiteral("wrong"));
    QVERIFY(f.labelText(QStringLiteral("代码")).isEmpty());
    QVERIFY(f.control<QLabel>(QStringLiteral("结果提示"))->text().isEmpty());
    f.window->endSession();
    f.registerUser(QStringLiteral("second"));
    QVERIFY(f.labelText(QStringLiteral("代码")).isEmpty());
    QVERIFY(!f.labelText(QStringLiteral("标签13")).contains(QStringLiteral("上次测评")));
}


void TestSeatWindow::logoutMidTestAsksFirst()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("first"));
    for (int n = 0; n < 3; ++n)
        f.answerAndNext(Answer::No);
    f.window->tabs()->setCurrentIndex(2);
    messages.setNextAnswer(false);
    f.click(QStringLiteral("退出登录"));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, MessageRecorder::Kind::QuestionDefaultNo);
    QCOMPARE(messages.messages[0].text, QStringLiteral("测评尚未完成，退出后已答的 3 题将不保留。确定退出吗？"));
    QCOMPARE(f.window->session().questionNo(), 4);  // 否: nothing changes
    QCOMPARE(f.currentPage(), 2);

    messages.setNextAnswer(true);
    f.click(QStringLiteral("退出登录"));
    verifyCleanSeat(f);
}


void TestSeatWindow::guideInAWindowWhenNoBrowser()
{
    MessageRecorder opener;
    opener.openUrlSucceeds = false;  // no browser, no launcher
    WindowFixture f;
    f.window->tabs()->setCurrentIndex(2);
    f.show();
    f.click(QStringLiteral("指南链接"));
    QCOMPARE(opener.urls.size(), 1);
    auto* guide = f.window->findChild<GuideWindow*>();
    QVERIFY(guide);
    QTRY_VERIFY(guide->isVisible());
    QVERIFY(guide->isWindow());
    QTextBrowser* browser = guide->browser();
    QVERIFY2(browser->toPlainText().contains(QStringLiteral("霍兰德")), qPrintable(browser->toPlainText().left(200)));
    // Scrolls by keyboard, closes by Escape; a second click does not stack windows.
    QVERIFY(browser->verticalScrollBar()->maximum() > 0);
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_PageDown);
    QVERIFY(browser->verticalScrollBar()->value() > 0);
    f.click(QStringLiteral("指南链接"));
    QCOMPARE(f.window->findChildren<GuideWindow*>().size(), 1);
    QTest::keyClick(guide, Qt::Key_Escape);
    QTRY_VERIFY(f.window->findChildren<GuideWindow*>().isEmpty());

    // With a browser nothing of ours opens.
    opener.openUrlSucceeds = true;
    f.click(QStringLiteral("指南链接"));
    QCOMPARE(opener.urls.size(), 3);
    QVERIFY(f.window->findChildren<GuideWindow*>().isEmpty());
}


QTEST_MAIN(TestSeatWindow)
#include "test_seatwindow.moc"
