// A school seat: the banner setting, the end of a session (退出登录, a
// refused login after a result, an idle seat), the keyboard alone, and what a
// screen reader finds in the window.

#include "barchart.h"
#include "detailpage.h"
#include "fittedtext.h"
#include "focusmark.h"
#include "guitest.h"
#include "seatcheck.h"
#include "session.h"
#include "typetable.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

using namespace veldantis;
using namespace veldantis::test;

namespace {

// Every accessible element under `iface`, depth first.
void collect(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out)
{
    // The element itself is added before its children, so `out` lists every parent ahead of all
    // that lies beneath it; a child index for which child() returns null is skipped.
    out << iface;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            collect(child, out);
}

// Walks the whole accessible tree of the window and returns one line per problem found, so an
// empty list means the current page passes; the checks are unnamed focusable or image elements,
// parked rows left visible to screen readers, and a chart whose description does not read out its
// bars.
QStringList accessibilityProblems(const WindowFixture& f)
{
    QList<QAccessibleInterface*> all;
    collect(QAccessible::queryAccessibleInterface(f.window.get()), all);
    QStringList problems;
    // Set once the element named 柱状 is met, so that after the walk a chart missing from the tree
    // can be reported.
    bool chartSeen = false;
    for (QAccessibleInterface* iface : std::as_const(all)) {
        // An interface with no object behind it gets an empty object name, which keeps the
        // messages below formatted.
        const QString objectName = iface->object() ? iface->object()->objectName() : QString();
        const QString name = iface->text(QAccessible::Name);
        const bool focusable = iface->state().focusable;
        const bool image = iface->role() == QAccessible::Graphic || iface->role() == QAccessible::Animation;
        // Trimmed first, so a name made only of spaces counts as no name.
        if ((focusable || image) && name.trimmed().isEmpty())
            problems << QStringLiteral("unnamed %1 element %2").arg(image ? "image" : "focusable", objectName);
        // Only widgets whose object name has four characters, a digit last and an uppercase letter
        // third are checked for the parked position.
        if (objectName.size() == 4 && objectName.at(3).isDigit() && objectName.at(2).isUpper()) {
            auto* w = qobject_cast<QWidget*>(iface->object());
            // A hidden widget stays among its parent's accessible children,
            // marked invisible: screen readers pass over it.
            if (w && w->y() == HIDDEN_TOP && !iface->state().invisible)
                problems << QStringLiteral("parked row %1 in the tree").arg(objectName);
        }
        if (objectName == QStringLiteral("柱状")) {
            chartSeen = true;
            const auto* chart = qobject_cast<BarChart*>(iface->object());
            const QString description = iface->text(QAccessible::Description);
            // For a chart that holds values, each of the BAR_COUNT bars must appear in the
            // description as its typeTable label, a space, its value and 分: a bar labelled X with
            // value 7 must read "X 7分"; an empty chart skips the loop.
            for (int bar = 0; bar < BarChart::BAR_COUNT && !chart->isEmpty(); ++bar) {
                const QString said = QStringLiteral("%1 %2分").arg(typeTable()[bar].barLabelText).arg(chart->value(bar));
                if (!description.contains(said))
                    problems << QStringLiteral("chart description lacks %1: %2").arg(said, description);
            }
            // Checked even for an empty chart, which still needs some description.
            if (description.isEmpty())
                problems << QStringLiteral("chart without a description");
        }
    }
    // Only while page 2 is current is a chart absent from the tree reported; on the other pages
    // its absence is not a problem.
    if (!chartSeen && f.currentPage() == 2)
        problems << QStringLiteral("chart not in the tree");
    return problems;
}

}  // namespace

// Drives a whole WindowFixture through a seat's life: the banner setting, where added controls
// sit, the three ways a session ends, use by keyboard alone and what the accessible tree holds.
class TestSeat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bannerSetting_data();
    void bannerSetting();
    void addedControlsOverlapNothing();
    void logoutLeavesACleanSeat();
    void refusedLoginAfterAResultClearsIt_data();
    void refusedLoginAfterAResultClearsIt();
    void refusedLoginWithoutAResultKeepsTheName();
    void idleSeatIsReset();
    void keyboardAloneFromStartToResult();
    void accessibilityTree();
    void focusMarkSurroundsTheFocus();
};

void TestSeat::bannerSetting_data()
{
    QTest::addColumn<bool>("bannerLink");
    QTest::addColumn<int>("pagesOnHover");
    // pagesOnHover is how many URLs the mouse sweep across the banner may open: one for the whole
    // sweep with the link on, none with it off.
    QTest::newRow("on: hover opens") << true << 1;
    QTest::newRow("off: hover opens nothing") << false << 0;
}

void TestSeat::bannerSetting()
{
    QFETCH(bool, bannerLink);
    QFETCH(int, pagesOnHover);
    WindowFixture f;
    MessageRecorder opener;
    f.window->setBannerLink(bannerLink);
    // Page 2 is made current before showing, so the banner under test is on screen.
    f.window->tabs()->setCurrentIndex(2);
    f.show();
    auto* banner = f.control<QLabel>(QStringLiteral("图片框7"));
    QWindow* window = f.window->windowHandle();
    // The pointer starts 40 pixels above the banner, so the sweep below enters it from outside.
    QTest::mouseMove(window, banner->mapTo(f.window.get(), QPoint(banner->width() / 2, -40)));
    // Moves in 77-pixel steps along y = 22 across the banner's width; many moves inside it must
    // still open at most one page.
    for (int x = 5; x < banner->width(); x += 77)
        QTest::mouseMove(window, banner->mapTo(f.window.get(), QPoint(x, 22)));
    QCOMPARE(opener.urls.size(), pagesOnHover);

    // On purpose, either way: a click on the banner, the link by mouse and by keyboard.
    QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(100, 22));
    // A deliberate click opens a page whatever the setting.
    QCOMPARE(opener.urls.size(), pagesOnHover + 1);
    auto* link = f.control<QPushButton>(QStringLiteral("指南链接"));
    QVERIFY(link->isVisible());
    QVERIFY(link->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(link, Qt::LeftButton);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    // The mouse click and the Space key on the link each add one, so three more than the hover
    // count.
    QCOMPARE(opener.urls.size(), pagesOnHover + 3);
    // Hover, banner click and link all open the same URL.
    for (const QUrl& url : std::as_const(opener.urls))
        QCOMPARE(url, opener.urls.first());
}

void TestSeat::addedControlsOverlapNothing()
{
    // The controls added to the laid-out pages lie in free space: no other
    // control of their page overlaps them.
    WindowFixture f;
    for (const char* added : {"退出登录", "指南链接", "结果提示框", "答题进度", "进度条"}) {
        QWidget* control = f.control(QString::fromUtf8(added));
        QVERIFY2(control, added);
        QWidget* page = control->parentWidget();
        // Climbs from the control's parent to the widget the tab widget lists as a page, so `mine`
        // is in page coordinates even when the control sits inside a group box.
        while (f.window->tabs()->indexOf(page) < 0)
            page = page->parentWidget();
        const QRect mine(control->mapTo(page, QPoint(0, 0)), control->size());
        // The control must lie wholly inside its page.
        QVERIFY2(page->rect().contains(mine), added);
        for (QWidget* other : page->findChildren<QWidget*>()) {
            // Skipped: the control itself, its own ancestors and descendants, group boxes, widgets
            // hidden within the page, Qt's internal qt_ widgets, widgets without a parent and
            // unnamed ones.
            if (other == control || control->isAncestorOf(other) || other->isAncestorOf(control) ||
                qobject_cast<QGroupBox*>(other) || !other->isVisibleTo(page) ||
                other->objectName().startsWith(QLatin1String("qt_")) || other->parentWidget() == nullptr ||
                other->objectName().isEmpty())
                continue;
            const QRect theirs(other->mapTo(page, QPoint(0, 0)), other->size());
            // Rectangles that only share an edge do not intersect, so controls may touch.
            QVERIFY2(!mine.intersects(theirs), qPrintable(QStringLiteral("%1 overlaps %2").arg(added, other->objectName())));
        }
    }
}

void TestSeat::logoutLeavesACleanSeat()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("first"));
    finishTest(f, scoresOf({5, 5, 5, 5, 5, 5}));
    // A result is on page 2 before logging out, so the clean-seat check has something to have
    // cleared.
    QVERIFY(!f.control<QLabel>(QStringLiteral("结果提示"))->text().isEmpty());
    QCOMPARE(f.currentPage(), 2);
    f.click(QStringLiteral("退出登录"));
    verifyCleanSeat(f);
    // The name field must hold the focus unless the window is not active.
    QVERIFY(f.control(QStringLiteral("编辑框1"))->hasFocus() || !f.window->isActiveWindow());

    // The next student starts from nothing.
    f.registerUser(QStringLiteral("second"));
    QCOMPARE(f.window->session().currentUserName(), QStringLiteral("second"));
    // The second student starts at question 1, none of the first's answers carried over.
    QCOMPARE(f.window->session().questionNo(), 1);
}

void TestSeat::refusedLoginAfterAResultClearsIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // Three refused logins: a wrong password, a name taken on registering, and an empty password.
    QTest::newRow("wrong password") << "登陆" << "first" << "wrong";
    QTest::newRow("name taken") << "注册" << "first" << "other";
    QTest::newRow("empty password") << "登陆" << "first" << "";
}

void TestSeat::refusedLoginAfterAResultClearsIt()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, password);
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("first"));
    finishTest(f, scoresOf({3, 9, 7, 1, 5, 2}));
    // These scores give RIS, so a result is on screen when the refused login comes.
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));
    // Back to page 0, where the credentials are typed.
    f.window->tabs()->setCurrentIndex(0);
    f.typeCredentials(name, password);
    // Cleared here so only the refusal's message is counted below.
    messages.clear();
    f.click(button);
    QCOMPARE(messages.messages.size(), 1);  // the refusal, told as before
    verifyCleanSeat(f);
}

void TestSeat::refusedLoginWithoutAResultKeepsTheName()
{
    // Mid-test nothing is shown yet: a mistyped password keeps the name typed.
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("first"));
    f.login(QStringLiteral("first"), QStringLiteral("wrong"));
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框1"))->text(), QStringLiteral("first"));
    // registerUser left `first` logged in, and the refused login does not end that session.
    QVERIFY(f.window->session().loggedIn());
}

void TestSeat::idleSeatIsReset()
{
    MessageRecorder messages;
    WindowFixture f;
    // The default idle interval is 15 minutes, and the timer runs from the start.
    QCOMPARE(f.window->idleInterval(), std::chrono::milliseconds(std::chrono::minutes(15)));
    QVERIFY(f.window->idleTimerRunning());
    // Zero minutes stops the idle timer altogether.
    f.window->setIdleMinutes(0);
    QVERIFY(!f.window->idleTimerRunning());

    f.registerUser(QStringLiteral("first"));
    finishTest(f, scoresOf({3, 9, 7, 1, 5, 2}));
    QVERIFY(!f.window->idleTimerRunning());  // 0: the seat stays as it is
    QVERIFY(f.window->session().complete());

    // A 1 ms interval set while the result is shown resets the seat almost at once; QTRY_VERIFY
    // polls until the session is no longer complete.
    f.window->setIdleInterval(std::chrono::milliseconds(1));
    QTRY_VERIFY(!f.window->session().complete());
    verifyCleanSeat(f);
}

void TestSeat::keyboardAloneFromStartToResult()
{
    MessageRecorder messages;
    WindowFixture f;
    f.show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // After activation the focus starts in the name field.
    QCOMPARE(QApplication::focusWidget(), f.control(QStringLiteral("编辑框1")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kb"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pw"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // 登陆
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // 新用户注册
    QCOMPARE(QApplication::focusWidget(), f.control(QStringLiteral("注册")));
    // Space presses the focused 注册 button, registering "kb" with "pw" and moving to page 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.currentPage(), 1);
    // Each answer is typed as Y or N, then Return confirms it and moves on.
    for (const Answer a : answersFor(scoresOf({3, 9, 7, 1, 5, 2}))) {
        QTest::keyClick(QApplication::focusWidget(), a == Answer::Yes ? Qt::Key_Y : Qt::Key_N);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(f.currentPage(), 2);
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));

    // Pages by Ctrl+Tab / Ctrl+PgDn and back, the focus inside the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab goes from page 2 to 3, and Ctrl+PageDown from 3 wraps round to 0.
    QCOMPARE(f.currentPage(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(f.currentPage(), 0);
    // Changing pages also puts the focus inside the new page.
    QVERIFY(f.window->tabs()->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    // Ctrl+PageUp wraps from 0 back to 3, then steps to 2.
    QCOMPARE(f.currentPage(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(f.currentPage(), 2);

    // 退出登录 by keyboard.
    auto* logout = f.control(QStringLiteral("退出登录"));
    // At most 20 Tabs; if the focus has not reached 退出登录 by then, the comparison below fails.
    for (int i = 0; i < 20 && QApplication::focusWidget() != logout; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), logout);
    QTest::keyClick(logout, Qt::Key_Space);
    verifyCleanSeat(f);
    // After logging out, the focus is back in the name field for the next student.
    QCOMPARE(QApplication::focusWidget(), f.control(QStringLiteral("编辑框1")));
}

void TestSeat::accessibilityTree()
{
    MessageRecorder messages;
    WindowFixture f;
    f.show();
    // Checks all four pages in the given state, naming state and page in any failure.
    const auto check = [&](const char* state) {
        for (int page = 0; page < 4; ++page) {
            f.window->tabs()->setCurrentIndex(page);
            const QStringList problems = accessibilityProblems(f);
            QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1, page %2:\n").arg(state).arg(page) +
                                                    problems.join(QLatin1Char('\n'))));
        }
    };
    check("before login");
    f.registerUser(QStringLiteral("reader"));
    // One answer given, so the questionnaire page is in use.
    f.answer(Answer::Yes);
    check("in the questionnaire");
    // The answers tell which question they answer.
    auto* yes = f.control<QRadioButton>(QStringLiteral("是"));
    // The 是 answer's description is the question text shown.
    QCOMPARE(yes->accessibleDescription(), f.labelText(QStringLiteral("题目")));
    f.next();
    // After moving on, the description follows to question 2, prefixed "2、".
    QCOMPARE(yes->accessibleDescription(), QStringLiteral("2、") + f.questionText(2));
    f.window->endSession();
    f.registerUser(QStringLiteral("reader2"));
    // Two scores of 8 lead, so the result checked is a tied one.
    finishTest(f, scoresOf({8, 8, 5, 3, 2, 1}));
    check("with a tied result");
}

void TestSeat::focusMarkSurroundsTheFocus()
{
    WindowFixture f;
    f.show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* mark = f.window->findChild<FocusMark*>();
    QVERIFY(mark);
    QWidget* name = f.control(QStringLiteral("编辑框1"));
    QCOMPARE(mark->widget(), name);
    const QRect around(mark->mapTo(f.window.get(), QPoint(0, 0)), mark->size());
    const QRect box(name->mapTo(f.window.get(), QPoint(0, 0)), name->size());
    // The mark frames the focused widget with FOCUS_MARK_WIDTH on every side: a 100 x 20 box at
    // (10, 10) with a width of 3 gives 106 x 26 at (7, 7).
    QCOMPARE(around, box.adjusted(-FOCUS_MARK_WIDTH, -FOCUS_MARK_WIDTH, FOCUS_MARK_WIDTH, FOCUS_MARK_WIDTH));
    QTest::keyClick(name, Qt::Key_Tab);
    // Tab moves the focus, and the mark follows it to 编辑框2.
    QCOMPARE(mark->widget(), f.control(QStringLiteral("编辑框2")));
}

QTEST_MAIN(TestSeat)
#include "test_seat.moc"
