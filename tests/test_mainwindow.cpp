// The window as laid out: geometry in the tab control's coordinates, stacking,
// fonts, the state right after start-up.

#include "detailpage.h"
#include "guitest.h"
#include "typography.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

using namespace veldantis;
using namespace veldantis::test;

namespace {

// Lists by object name every control the window is expected to hold: 52 written out and 24 built
// below, 76 in all, which everyControlExistsOnce checks. startUpState relies on the built names
// coming last.
const QStringList ALL_NAMES = [] {
    QStringList names = {
        "分组框1", "图片框2", "标签2", "标签1", "图片框1", "分组框2", "图片框4", "图片框3", "分组框3",
        "标签7", "标签3", "编辑框1", "标签4", "编辑框2", "注册", "登陆",
        "分组框4", "标签8", "分组框5", "题目", "是", "否", "标签10", "标签11", "上一题", "下一题",
        "图片框5", "图片框6",
        "分组框6", "分组框7", "标签12", "代码", "标签13", "分组框8", "标签15", "职业", "分组框9", "柱状",
        "标签20", "标签21", "标签22", "标签23", "标签24", "标签25", "标签26", "结果分析", "图片框7",
        "分组框10", "标签43", "标签17", "标签18", "标签19"};
    // Each of the six prefixes gets columns 1 to 4, in this order: "xsR1", "xsR2", …, "ctC4".
    for (const char* prefix : {"xsR", "yjI", "ysA", "shS", "glE", "ctC"})
        for (int column = 1; column <= 4; ++column)
            names << QString::fromLatin1(prefix) + QString::number(column);
    return names;
}();

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowFrame();
    void everyControlExistsOnce();
    void geometryInTabCoordinates_data();
    void geometryInTabCoordinates();
    void controlsStayInsideTheirParents();
    void overlapsStackAsLaidOut();
    void fontsResolveToChineseFaces_data();
    void fontsResolveToChineseFaces();
    void paragraphIndentIsTwoCharacters_data();
    void paragraphIndentIsTwoCharacters();
    void startUpState();
    void passwordIsMaskedWithAsterisks();
    void focusOrder();
};

void TestMainWindow::windowFrame()
{
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Veldantis（霍兰德职业兴趣SDS测试）"));
    QCOMPARE(f.window->size(), QSize(800, 600));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());  // not resizable
    QCOMPARE(f.window->pos(), QPoint(50, 50));
    // The maximize hint must be absent while the minimize hint stays, so the fixed 800×600 window
    // can still be minimized.
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.window->windowFlags() & Qt::WindowMinimizeButtonHint);
    f.show();  // the icon comes with the first showing
    // QTRY_VERIFY polls for a while, because the icon is set only once the window has been shown.
    QTRY_VERIFY(!f.window->windowIcon().isNull());

    auto* tabs = f.control<QTabWidget>(QStringLiteral("选择夹1"));
    QVERIFY(tabs);
    // The tab control fills the whole 800×600 window from its top-left corner, so tab coordinates
    // and window coordinates coincide.
    QCOMPARE(tabs->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(tabs->count(), 4);
    const QStringList captions = {"用户登陆", "职业测评", "人格特征", "详细结果"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(tabs->tabText(i), captions[i]);
        // Page content starts right under a 20 px strip, with no pane border.
        QCOMPARE(tabs->widget(i)->mapTo(tabs, QPoint(0, 0)), QPoint(0, 20));
    }
    QCOMPARE(tabs->tabBar()->height(), 20);
    QCOMPARE(tabs->currentIndex(), 0);

    // Shown, the tab control keeps the same places.
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(f.window->size(), QSize(800, 600));
    QCOMPARE(tabs->tabBar()->height(), 20);
    for (int i = 0; i < 4; ++i) {
        tabs->setCurrentIndex(i);
        QCOMPARE(tabs->widget(i)->mapTo(tabs, QPoint(0, 0)), QPoint(0, 20));
        // 580 is the 600 px height minus the 20 px tab strip checked above.
        QCOMPARE(tabs->widget(i)->size(), QSize(800, 580));
    }

    // Escape must not close the window in the middle of a test.
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    // Sending the key to the window itself and checking visibility afterwards shows the key was
    // not taken as a close request.
    QVERIFY(f.window->isVisible());
}

void TestMainWindow::everyControlExistsOnce()
{
    WindowFixture f;
    // Guards the list itself: a name dropped from or added to ALL_NAMES changes this count before
    // the lookups below can pass by accident.
    QCOMPARE(ALL_NAMES.size(), 76);
    for (const QString& name : ALL_NAMES) {
        // findChildren searches the whole tree under the window, so a name must occur exactly once
        // across all pages and groups, not just once under its parent.
        const QList<QWidget*> found = f.window->findChildren<QWidget*>(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
    }
    QSet<QString> seen;
    // The second pass covers every named widget, including those not in ALL_NAMES, so no two
    // widgets anywhere share a name.
    for (const QWidget* w : f.window->findChildren<QWidget*>()) {
        // Unnamed widgets and names starting with "qt_" are skipped because Qt names its own
        // internal widgets that way and may create several of them.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(!seen.contains(w->objectName()), qPrintable(w->objectName()));
        seen.insert(w->objectName());
    }
}

void TestMainWindow::geometryInTabCoordinates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");  // left, top, width, height in 选择夹1
    // Each expected rectangle is given in 选择夹1 coordinates, so a control's place is checked the
    // same way however deeply it is nested; 图片框2 sits inside 分组框1 yet is listed at (7, 27).
    QTest::newRow("group on page 0") << "分组框1" << QRect(6, 20, 784, 352);
    QTest::newRow("picture in group") << "图片框2" << QRect(7, 27, 118, 148);
    QTest::newRow("picture over group") << "图片框1" << QRect(562, 175, 224, 192);
    QTest::newRow("nested group") << "分组框3" << QRect(563, 367, 226, 198);
    QTest::newRow("name box") << "编辑框1" << QRect(656, 455, 120, 28);
    QTest::newRow("password box") << "编辑框2" << QRect(656, 489, 120, 28);
    QTest::newRow("login button") << "登陆" << QRect(685, 524, 92, 28);
    QTest::newRow("instructions") << "标签8" << QRect(3, 27, 786, 199);
    QTest::newRow("question") << "题目" << QRect(19, 240, 672, 64);
    QTest::newRow("radio yes") << "是" << QRect(487, 306, 80, 24);
    QTest::newRow("radio no") << "否" << QRect(577, 305, 70, 24);
    QTest::newRow("answer echo") << "标签11" << QRect(623, 338, 54, 56);
    QTest::newRow("next") << "下一题" << QRect(569, 403, 88, 30);
    QTest::newRow("title picture") << "图片框6" << QRect(375, 457, 400, 96);
    QTest::newRow("code") << "代码" << QRect(163, 41, 173, 34);
    QTest::newRow("occupations") << "职业" << QRect(520, 75, 256, 112);
    QTest::newRow("chart") << "柱状" << QRect(29, 206, 686, 275);
    QTest::newRow("chart caption") << "标签20" << QRect(728, 245, 40, 232);
    QTest::newRow("first bar name") << "标签21" << QRect(80, 473, 72, 24);
    QTest::newRow("last bar name") << "标签26" << QRect(544, 473, 72, 24);
    QTest::newRow("analysis") << "结果分析" << QRect(688, 473, 88, 30);
    QTest::newRow("banner") << "图片框7" << QRect(8, 515, 776, 44);
    QTest::newRow("table title") << "标签43" << QRect(201, 29, 382, 24);
    QTest::newRow("header") << "标签19" << QRect(530, 57, 254, 24);
    // The type cells have tops of 1020, far below the 600 px tab control, which is where parked
    // controls are expected to be.
    QTest::newRow("letter cell") << "ctC1" << QRect(10, 1020, 16, 114);
    QTest::newRow("majors cell") << "glE4" << QRect(531, 1020, 254, 114);
}

void TestMainWindow::geometryInTabCoordinates()
{
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    WindowFixture f;
    auto* tabs = f.control(QStringLiteral("选择夹1"));
    QWidget* w = f.control(name);
    QVERIFY(w);
    // The rectangle is the control's own origin mapped into the tab control plus its size;
    // comparing w->geometry() directly would give coordinates relative to the immediate parent
    // instead.
    QCOMPARE(QRect(w->mapTo(tabs, QPoint(0, 0)), w->size()), expected);
}

void TestMainWindow::controlsStayInsideTheirParents()
{
    WindowFixture f;
    auto* tabs = f.control(QStringLiteral("选择夹1"));
    for (const QString& name : ALL_NAMES) {
        QWidget* w = f.control(name);
        // Parked controls are skipped because their tops lie deliberately outside every parent.
        const bool parked = w->y() >= HIDDEN_TOP;
        if (parked)
            continue;
        QWidget* parent = w->parentWidget();
        // A child's geometry is in its parent's coordinates, so the parent's rectangle must start
        // at (0, 0), not at the parent's own position.
        QVERIFY2(QRect(QPoint(0, 0), parent->size()).contains(w->geometry()), qPrintable(name));
        // The control's bottom edge is mapped into tab coordinates and must not pass 566, whatever
        // its nesting.
        const int bottom = w->mapTo(tabs, QPoint(0, w->height())).y();
        QVERIFY2(bottom <= 566, qPrintable(name));
    }
}

void TestMainWindow::overlapsStackAsLaidOut()
{
    WindowFixture f;
    // 图片框1 lies over the lower right of 分组框1.
    QWidget* radar = f.control(QStringLiteral("图片框1"));
    QWidget* page0 = radar->parentWidget();
    // childAt returns the visible widget on top at a point, so getting 图片框1 at its centre shows it
    // is stacked above 分组框1, which covers the same spot.
    QCOMPARE(page0->childAt(radar->geometry().center()), radar);
    // A second probe 3 px inside the top-left corner checks the overlap near the edge as well, not
    // only in the middle.
    QCOMPARE(page0->childAt(radar->geometry().topLeft() + QPoint(3, 3)), radar);

    // The bar names and 结果分析 lie over the chart's lower edge.
    QWidget* chartBox = f.control(QStringLiteral("分组框9"));
    for (const char* name : {"标签21", "标签24", "标签26", "结果分析"}) {
        QWidget* w = f.control(QString::fromUtf8(name));
        // Both geometries are taken as given, each in its own parent's coordinates, and only their
        // intersection is probed; an empty intersection would mean the control no longer reaches
        // over the chart.
        const QRect overlap = w->geometry() & f.control(QStringLiteral("柱状"))->geometry();
        QVERIFY(!overlap.isEmpty());
        // The centre of the overlap is looked up in 分组框9, and the widget found there must be the
        // label or button rather than 柱状.
        QCOMPARE(chartBox->childAt(overlap.center()), w);
    }
}

namespace {

// The family whose glyphs draw `text` in `font` (one run expected).
QString drawingFamily(const QFont& font, const QString& text)
{
    // Laying the text out as one unbounded line makes Qt choose a font for every character,
    // including any fallback, exactly as it would when painting.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Text split across faces gives several glyph runs, and then an empty name is returned, which
    // matches no family in the lists below, so mixed fallback fails the check.
    return runs.size() == 1 ? runs.first().rawFont().familyName() : QString();
}

bool containsFamily(const QStringList& families, const QString& family)
{
    // Family names are compared ignoring case, so a reported "simsun" still matches "SimSun".
    return families.contains(family, Qt::CaseInsensitive);
}

}  // namespace

void TestMainWindow::fontsResolveToChineseFaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("latin");
    // Each list holds the faces accepted for the CJK text of one style; any one of them may be the
    // face that is installed.
    const QStringList song = {"AR PL UMing CN", "宋体", "SimSun"};
    const QStringList hei = {"WenQuanYi Zen Hei", "黑体", "SimHei"};
    const QStringList kai = {"AR PL KaitiM GB", "AR PL UKai CN", "楷体_GB2312", "KaiTi_GB2312"};
    // Where the real Chinese faces are installed their own Latin letters are used.
    const QStringList songLatin = {"Veldantis Latin Song", "宋体", "SimSun"};
    const QStringList sans = {"Liberation Sans", "DejaVu Sans", "黑体", "SimHei"};
    const QStringList kaiLatin = {"Veldantis Latin Kai", "楷体_GB2312", "KaiTi_GB2312"};
    QTest::newRow("edit box 宋体 14") << "编辑框1" << 14 << false << song << songLatin;
    QTest::newRow("question 宋体 20") << "题目" << 20 << false << song << songLatin;
    QTest::newRow("caption default 宋体 12") << "标签3" << 12 << false << song << songLatin;
    QTest::newRow("type cell default") << "xsR2" << 12 << false << song << songLatin;
    QTest::newRow("echo 黑体 35") << "标签11" << 35 << false << hei << sans;
    QTest::newRow("occupations 黑体 10 bold") << "职业" << 10 << true << hei << sans;
    QTest::newRow("analysis 黑体 14 bold") << "结果分析" << 14 << true << hei << sans;
    QTest::newRow("hint 楷体 14") << "标签7" << 14 << false << kai << kaiLatin;
    QTest::newRow("biography 楷体 16") << "标签2" << 16 << false << kai << kaiLatin;
    QTest::newRow("radio 楷体 24") << "是" << 24 << false << kai << kaiLatin;
    QTest::newRow("chart caption 楷体 29 bold") << "标签20" << 29 << true << kai << kaiLatin;
}

void TestMainWindow::fontsResolveToChineseFaces()
{
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QStringList, families);
    QFETCH(QStringList, latin);
    WindowFixture f;
    QWidget* w = f.control(name);
    // QFontInfo reports the font actually matched on this system, so the size and weight checked
    // are what is drawn, not merely what was requested.
    const QFontInfo info(w->font());
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
    // Chinese is drawn with the CJK face's glyphs, not boxes.
    const QString chinese = drawingFamily(w->font(), QStringLiteral("测试结果"));
    // The Chinese sample must come out in a single run from one of the accepted CJK faces.
    QVERIFY2(containsFamily(families, chinese), qPrintable(chinese));
    // Latin letters, a typed pinyin name among them, with a Latin face's.
    for (const QString& word : {QStringLiteral("zhaoliu"), QStringLiteral("Self-Directed")}) {
        // Each Latin word must also come out in a single run, from one of the faces in the row's
        // Latin list.
        const QString letters = drawingFamily(w->font(), word);
        QVERIFY2(containsFamily(latin, letters), qPrintable(word + QLatin1Char(' ') + letters));
    }
}

void TestMainWindow::paragraphIndentIsTwoCharacters_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::newRow("instructions 宋体 20") << FACE_SONG << 20;
    QTest::newRow("introduction 楷体 16") << FACE_KAI << 16;
}

void TestMainWindow::paragraphIndentIsTwoCharacters()
{
    // Paragraphs open with four ASCII spaces: the spaces stay with the CJK
    // face, half a character wide, also where Latin letters take another face.
    QFETCH(QString, face);
    QFETCH(int, pixels);
    // layoutFont(face, pixels) is measured directly rather than a control's font, so the check
    // holds for whatever text the indent is used in.
    const QFontMetricsF metrics(layoutFont(face, pixels));
    // Whatever the face's CJK advance turns out to be, four spaces must equal two characters,
    // which makes each space half a character wide.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("    ")), metrics.horizontalAdvance(QStringLiteral("人格")));
}

void TestMainWindow::startUpState()
{
    WindowFixture f;
    const Session& state = f.window->session();
    // A fresh session starts at question 1 with default scores and no user.
    QCOMPARE(state.questionNo(), 1);
    QCOMPARE(state.scores(), Scores{});
    QVERIFY(state.currentUserName().isEmpty());
    QVERIFY(state.questionText().isEmpty());
    // All 24 type-row labels parked, also those laid out at visible tops.
    for (const QString& name : ALL_NAMES.mid(ALL_NAMES.size() - 24))
        QVERIFY2(f.control(name)->y() == HIDDEN_TOP, qPrintable(name));
    QCOMPARE(f.control<QLabel>(QStringLiteral("yjI3"))->x(), 275);  // only the top moved
    // The prompt text includes a trailing CR LF, so the comparison must include it too.
    QCOMPARE(f.labelText(QStringLiteral("题目")),
             QStringLiteral("温馨提示：登陆后才能显示测试题目，进行测评！\r\n"));
    QVERIFY(f.labelText(QStringLiteral("标签11")).isEmpty());
    QVERIFY(f.labelText(QStringLiteral("代码")).isEmpty());
    QVERIFY(f.labelText(QStringLiteral("职业")).isEmpty());
    // Nothing touches the database before the first login or registration.
    QVERIFY(!QFile::exists(f.databasePath()));
    // Destroying the window runs its teardown, and the database file must still not appear
    // afterwards.
    f.window.reset();
    QVERIFY(!QFile::exists(f.databasePath()));
}

void TestMainWindow::passwordIsMaskedWithAsterisks()
{
    WindowFixture f;
    auto* password = f.control<QLineEdit>(QStringLiteral("编辑框2"));
    // The space is typed too, to show that it is masked like the letters.
    QTest::keyClicks(password, QStringLiteral("ab c"));
    QCOMPARE(password->text(), QStringLiteral("ab c"));
    // One asterisk per character, the space included, while text() keeps the real input.
    QCOMPARE(password->displayText(), QStringLiteral("****"));
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框1"))->echoMode(), QLineEdit::Normal);
}

void TestMainWindow::focusOrder()
{
    WindowFixture f;
    // Walks the focus chain from w and skips widgets whose policy lacks the TabFocus bit, which
    // Tab would pass over as well.
    const auto nextFocusable = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // One chain per page: the login controls and the question controls. Only neighbours within a
    // chain are compared, so nothing is claimed about the step from one chain to the next.
    const QStringList chains[] = {{"编辑框1", "编辑框2", "登陆", "注册"}, {"是", "否", "下一题", "上一题"}};
    for (const QStringList& chain : chains) {
        for (int i = 0; i + 1 < chain.size(); ++i)
            QCOMPARE(nextFocusable(f.control(chain[i])), f.control(chain[i + 1]));
    }
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
