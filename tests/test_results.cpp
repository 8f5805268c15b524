// The result pipeline through the real window and a real database file.

#include "barchart.h"
#include "controls.h"
#include "detailpage.h"
#include "fittedtext.h"
#include "guitest.h"

#include <QBarSet>
#include <QChart>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QValueAxis>

using namespace veldantis;
using namespace veldantis::test;

// Registering Scores as a metatype lets it be used as a QTest data column in
// codeShrinksBeforeItScrolls_data.
Q_DECLARE_METATYPE(veldantis::Scores)

namespace {

// A window fixture with "student" already registered, so finishWith completes the test as that
// user.
class ResultFixture : public WindowFixture {
public:
    ResultFixture() { registerUser(QStringLiteral("student")); }

    // Answers each answer from answersFor(scores) in turn through the window, each followed by a
    // press of next.
    void finishWith(const Scores& scores) const
    {
        for (const Answer a : answersFor(scores))
            answerAndNext(a);
    }

    // Returns the first row for the name in id order, or an empty list when there is none, so a
    // test can compare the whole row at once.
    QVariantList storedRow(const QString& name = QStringLiteral("student")) const
    {
        RawSql sql(databasePath());
        const auto rows = sql.rows(
            QStringLiteral("SELECT C, R, I, E, S, A, \"Result\" FROM \"用户\" WHERE name = ? ORDER BY id"),
            {name});
        return rows.isEmpty() ? QVariantList() : rows.first();
    }

    // Occupations as a row-by-row scan of 结果 would list them, under a
    // heading per code when there are several codes.
    QString scannedOccupations(const QStringList& codes) const
    {
        RawSql sql(databasePath());
        const auto rows = sql.rows(QStringLiteral("SELECT \"代码\", \"职业\" FROM \"结果\" ORDER BY id"));
        QStringList lines;
        for (const QString& code : codes) {
            // A heading is added only when there are several codes. A single code lists its rows
            // bare, which matches what the window shows.
            if (codes.size() > 1)
                lines << QStringLiteral("【%1】").arg(code);
            // Rows are taken in id order and matched by exact string equality. Near-misses such as
            // "cri" or " RCI" therefore never match, and a repeated text is listed once for each
            // row.
            for (const QVariantList& row : rows)
                if (row[0].toString() == code)
                    lines << row[1].toString();
        }
        return lines.join(QStringLiteral("\r\n"));
    }

    // The occupations shown, the row's own lines put back together. Each
    // line of a row ends between two names.
    QString shownOccupations() const
    {
        // Separate rows in the label are joined with CRLF. A long row is wrapped onto several
        // lines joined by a bare '\n'.
        QStringList rows = labelText(QStringLiteral("职业")).split(QStringLiteral("\r\n"));
        for (QString& row : rows) {
            const QStringList lines = row.split(QLatin1Char('\n'));
            // Every wrapped line except the last must end with "、", so a wrap falls only between
            // names. Otherwise the returned "split name:" text makes the comparison fail and shows
            // the line where the cut happened.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                if (!lines[i].endsWith(QStringLiteral("、")))
                    return QStringLiteral("split name: ") + lines[i];
            // The wrapped lines are joined back with nothing between them, so the row reads as it
            // was stored.
            row = lines.join(QString());
        }
        return rows.join(QStringLiteral("\r\n"));
    }

    FittedText* box(const QString& labelName) const
    {
        // The FittedText sits two parents above its label, with the viewport between them.
        // qobject_cast gives null if that widget is not a FittedText.
        return qobject_cast<FittedText*>(control<QLabel>(labelName)->parentWidget()->parentWidget());
    }
};

}  // namespace

class TestResults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void distinctScores();
    void tiedScoresListEveryMatchingRow();
    void codeShrinksBeforeItScrolls_data();
    void codeShrinksBeforeItScrolls();
    void sixEqualScoresStayReadable();
    void chartShowsScoresInItsOwnOrder();
    void chartDrawsTheBarsItWasGiven_data();
    void chartDrawsTheBarsItWasGiven();
    void analysisButtonBeforeAnyTest();
    void missingUserRowIsToldAndTouchesNoOtherRow();
    void fileRemovedDuringTheTestIsTold();
    void failedSaveDoesNotHideAFailedLookup();
    void failedSaveIsSavedAgainWithNext();
    void savingAgainFillsInMissingOccupations();
};

void TestResults::distinctScores()
{
    MessageRecorder messages;
    // One second earlier than the current time, which leaves a second of slack under the start
    // time read back from the record.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    ResultFixture f;
    f.finishWith(scoresOf({3, 9, 7, 1, 5, 2}));
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("测试完成")});
    // Page 2 is where the window lands once the last answer is given.
    QCOMPARE(f.currentPage(), 2);

    // The completed test is recorded with the times it began and ended.
    const auto recorded = RawSql(f.databasePath()).rows(QStringLiteral(
        "SELECT \"用户名\", \"R\", \"代码\", \"开始时间\", \"完成时间\" FROM \"测评记录\""));
    QCOMPARE(recorded.size(), 1);
    // Only the user name, the R score (9) and the code are compared here. The times are checked
    // next.
    QCOMPARE(recorded[0].mid(0, 3), (QVariantList{QStringLiteral("student"), 9, QStringLiteral("RIS")}));
    const QDateTime started = QDateTime::fromString(recorded[0][3].toString(), Qt::ISODate);
    const QDateTime completed = QDateTime::fromString(recorded[0][4].toString(), Qt::ISODate);
    QVERIFY2(before <= started && started <= completed && completed <= QDateTime::currentDateTimeUtc(),
             qPrintable(recorded[0][3].toString() + u' ' + recorded[0][4].toString()));

    // Shown rows go from high score to low: R 9, I 7, S 5, C 3 take these fixed tops in that
    // order. E (1) and A (2) are the two lowest and are moved to HIDDEN_TOP.
    const std::pair<const char*, int> tops[] = {{"xsR", 60}, {"yjI", 182}, {"shS", 304}, {"ctC", 426},
                                                {"glE", HIDDEN_TOP}, {"ysA", HIDDEN_TOP}};
    for (const auto& [prefix, top] : tops) {
        // Each row has four controls, named by its prefix followed by 1 to 4.
        for (int column = 1; column <= 4; ++column) {
            const QString name = QString::fromLatin1(prefix) + QString::number(column);
            QVERIFY2(f.control(name)->y() == top, qPrintable(name));
        }
    }
    QCOMPARE(f.control(QStringLiteral("yjI3"))->x(), 275);

    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));
    QCOMPARE(f.storedRow(), (QVariantList{3, 9, 7, 1, 5, 2, QStringLiteral("RIS")}));
    // The shown rows, unwrapped, must equal a plain scan of "结果" for RIS.
    QCOMPARE(f.shownOccupations(), f.scannedOccupations({QStringLiteral("RIS")}));
    QVERIFY(!f.labelText(QStringLiteral("职业")).isEmpty());

    // A short result looks exactly as laid out.
    QCOMPARE(f.control<QLabel>(QStringLiteral("代码"))->font().pixelSize(), 35);
    // Neither box scrolls for a single short result.
    QVERIFY(!f.box(QStringLiteral("代码"))->isScrolling());
    QVERIFY(!f.box(QStringLiteral("职业"))->isScrolling());
    QVERIFY(labelTextFits(f.control<QLabel>(QStringLiteral("代码"))));
}

void TestResults::tiedScoresListEveryMatchingRow()
{
    MessageRecorder messages;
    ResultFixture f;
    {
        RawSql sql(f.databasePath());
        // The text of the existing RCI row, reused below so that RCI has two rows with the same
        // text.
        const QString rci = sql.value(QStringLiteral("SELECT \"职业\" FROM \"结果\" WHERE \"代码\" = 'RCI'")).toString();
        const QString insert = QStringLiteral("INSERT INTO \"结果\"(\"代码\", \"职业\") VALUES (?, ?)");
        QVERIFY(sql.exec(insert, {QStringLiteral("CRI"), QStringLiteral("第二行CRI")}));
        QVERIFY(sql.exec(insert, {QStringLiteral("RCI"), rci}));  // a repeated text stays
        // Near-misses by case and by a leading or trailing space, including a lower-case "rci",
        // which must never appear.
        for (const char* near : {"cri", "CRI ", " RCI", "rci"})
            QVERIFY(sql.exec(insert, {QString::fromLatin1(near), QStringLiteral("不应出现")}));
    }
    f.finishWith(scoresOf({8, 8, 5, 3, 2, 1}));
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("CRI、RCI"));
    QCOMPARE(f.storedRow().last().toString(), QStringLiteral("CRI、RCI"));

    const QString occupations = f.shownOccupations();
    QCOMPARE(occupations, f.scannedOccupations({QStringLiteral("CRI"), QStringLiteral("RCI")}));
    const QStringList lines = occupations.split(QStringLiteral("\r\n"));
    // Six lines: the CRI heading, CRI's own row, the planted CRI row, the RCI heading, RCI's row
    // and its repeat.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("【CRI】"));
    QCOMPARE(lines[2], QStringLiteral("第二行CRI"));
    QCOMPARE(lines[3], QStringLiteral("【RCI】"));
    QCOMPARE(lines[4], lines[5]);
    QVERIFY(!occupations.contains(QStringLiteral("不应出现")));
    // The text starts with the first heading and has no CRLF in front of it.
    QVERIFY(!occupations.startsWith(QLatin1Char('\r')));

}

void TestResults::codeShrinksBeforeItScrolls_data()
{
    // codes counts the "、"-separated codes. shrinks means the code font went below 35 px, and
    // scrolls means the code box scrolls.
    QTest::addColumn<Scores>("scores");
    QTest::addColumn<int>("codes");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one code") << scoresOf({3, 9, 7, 1, 5, 2}) << 1 << false << false;
    QTest::newRow("two codes") << scoresOf({8, 8, 5, 3, 2, 1}) << 2 << true << false;
    QTest::newRow("six codes") << scoresOf({2, 6, 6, 6, 1, 0}) << 6 << true << false;
    // R, I, E, S and A tie at 1 above C's 0, which gives 5 × 4 × 3 = 60 codes. Only this case is
    // long enough to scroll.
    QTest::newRow("sixty codes") << scoresOf({0, 1, 1, 1, 1, 1}) << 60 << true << true;
}

void TestResults::codeShrinksBeforeItScrolls()
{
    QFETCH(Scores, scores);
    QFETCH(int, codes);
    QFETCH(bool, shrinks);
    QFETCH(bool, scrolls);
    MessageRecorder messages;
    ResultFixture f;
    f.finishWith(scores);
    auto* code = f.control<QLabel>(QStringLiteral("代码"));
    QCOMPARE(code->text().split(QStringLiteral("、")).size(), codes);
    QCOMPARE(code->font().pixelSize() < 35, shrinks);
    // However far the font shrinks, it never goes below 12 px.
    QVERIFY(code->font().pixelSize() >= 12);
    QCOMPARE(f.box(QStringLiteral("代码"))->isScrolling(), scrolls);
    QVERIFY(labelTextFits(code));
}

void TestResults::sixEqualScoresStayReadable()
{
    MessageRecorder messages;
    ResultFixture f;
    f.finishWith(scoresOf({5, 5, 5, 5, 5, 5}));
    const QString codeText = f.labelText(QStringLiteral("代码"));
    // 120 codes of three letters plus 119 separators: 360 + 119 = 479 characters.
    QCOMPARE(codeText.size(), 479);
    QVERIFY(codeText.startsWith(QStringLiteral("CRI、CRE、CRS、")));
    QVERIFY(codeText.endsWith(QStringLiteral("ASI、ASE")));
    // The stored Result holds the whole code text, not a shortened one.
    QCOMPARE(f.storedRow().last().toString(), codeText);

    // Every code and occupation can be read within the laid-out rectangles.
    for (const char* name : {"代码", "职业"}) {
        FittedText* box = f.box(QString::fromUtf8(name));
        QLabel* label = box->label();
        QVERIFY2(box->isScrolling(), name);
        QVERIFY2(labelTextFits(label), name);  // all of it lies in the scrolled label
        // The label is no wider than the viewport, so the box scrolls only vertically.
        QVERIFY(label->width() <= box->viewport()->width());
        // The scroll range is exactly the part of the label below the viewport, with no extra
        // space.
        QCOMPARE(box->verticalScrollBar()->maximum(), label->height() - box->viewport()->height());
        QVERIFY(label->font().pixelSize() >= 10);
        // Only whole lines show: no glyph is cut by the box's lower edge.
        const QImage shownPart = box->viewport()->grab().toImage();
        // The last pixel row of the viewport fails the check wherever a pixel has red of at least
        // 200 together with green of at most 100.
        for (int x = 0; x < shownPart.width(); ++x)
            QVERIFY2(shownPart.pixelColor(x, shownPart.height() - 1).red() < 200
                         || shownPart.pixelColor(x, shownPart.height() - 1).green() > 100,
                     name);
    }
    // The boxes keep their laid-out geometry even though their text needs to scroll.
    QCOMPARE(f.box(QStringLiteral("代码"))->geometry(), QRect(155, 14, 173, 34));
    QCOMPARE(f.box(QStringLiteral("职业"))->geometry(), QRect(13, 48, 256, 112));
    // 120 codes, each with its heading and its one row.
    const QString shown = f.shownOccupations();
    // 120 headings and 120 rows make 240 lines, joined by 239 CRLFs.
    QCOMPARE(shown.count(QStringLiteral("\r\n")), 239);
    QCOMPARE(shown.count(QStringLiteral("【")), 120);
    QVERIFY(f.control<QLabel>(QStringLiteral("代码"))->font().pixelSize() >= 12);
}

void TestResults::chartShowsScoresInItsOwnOrder()
{
    MessageRecorder messages;
    ResultFixture f;
    f.finishWith(scoresOf({1, 2, 3, 4, 5, 6}));  // C R I E S A
    auto* chart = f.control<BarChart>(QStringLiteral("柱状"));
    const double values[] = {2, 3, 6, 5, 4, 1};  // R I A S E C
    const QColor colors[] = {{255, 0, 0}, {255, 128, 0}, {0, 128, 0}, {0, 96, 192}, {0, 0, 255}, {144, 0, 255}};
    // Scores C 1, R 2, I 3, E 4, S 5, A 6 read out in chart order give 2, 3, 6, 5, 4, 1. For
    // example, bar 2 is A with 6, and bar 5 is C with 1.
    for (int bar = 0; bar < 6; ++bar) {
        QCOMPARE(chart->value(bar), values[bar]);
        QCOMPARE(chart->color(bar), colors[bar]);
    }
    // Each bar stands centred over the label that names it.
    for (int bar = 0; bar < 6; ++bar) {
        // The labels under the chart are named "标签21" to "标签26", one for each bar.
        QWidget* label = f.control(QStringLiteral("标签2%1").arg(bar + 1));
        const int labelCentre = label->x() + label->width() / 2;
        const int barCentre = chart->x() + int(chart->barCentre(bar).x());
        // A bar may sit up to 5 px from its label's centre.
        QVERIFY2(std::abs(labelCentre - barCentre) <= 5, qPrintable(label->objectName()));
    }
}

void TestResults::chartDrawsTheBarsItWasGiven_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("bars set before the chart is first shown") << false;
    QTest::newRow("bars set while it is shown") << true;
}

void TestResults::chartDrawsTheBarsItWasGiven()
{
    // The chart is built when first shown; bars set before then must be drawn
    // just like bars set after.
    QFETCH(bool, shownFirst);
    BarChart chart;
    // The chart is sized before it is shown, in both data rows.
    chart.resize(686, 275);
    if (shownFirst) {
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
    }
    const double values[] = {2, 14, 6, 0, 4, 1};
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};
    // Each bar is selected with setCurrentBar before its colour and value are set.
    for (int bar = 0; bar < 6; ++bar) {
        chart.setCurrentBar(bar);
        chart.setCurrentColor(colors[bar]);
        chart.setCurrentValue(values[bar]);
    }
    if (!shownFirst) {
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
    }

    // The chart holds a single stacked series with six sets. Set n carries its value at index n,
    // which is the only index checked.
    auto* series = qobject_cast<QStackedBarSeries*>(chart.chart()->series().value(0));
    QVERIFY(series);
    const QList<QBarSet*> sets = series->barSets();
    QCOMPARE(sets.size(), 6);
    for (int bar = 0; bar < 6; ++bar) {
        QCOMPARE(sets[bar]->at(bar), values[bar]);
        QCOMPARE(sets[bar]->color(), colors[bar]);
    }
    auto* axis = qobject_cast<QValueAxis*>(chart.chart()->axes(Qt::Vertical).value(0));
    QVERIFY(axis);
    // The vertical axis tops out at the largest value given, 14.
    QCOMPARE(axis->max(), 14.0);
}

void TestResults::analysisButtonBeforeAnyTest()
{
    MessageRecorder messages;
    WindowFixture f;
    // Tab 2 is selected and the analysis button pressed with no test taken, which leads to page 3.
    f.window->tabs()->setCurrentIndex(2);
    f.click(QStringLiteral("结果分析"));
    QCOMPARE(f.currentPage(), 3);
    for (auto* label : f.control(QStringLiteral("分组框10"))->findChildren<QLabel*>()) {
        // Labels above ROW_TOP are headers. Every other label must sit at HIDDEN_TOP, because with
        // no result no row is shown.
        const bool header = label->y() < ROW_TOP;
        QVERIFY2(header || label->y() == HIDDEN_TOP, qPrintable(label->objectName()));
    }
    // No message box is shown when there is no result yet.
    QVERIFY(messages.messages.isEmpty());
}

void TestResults::missingUserRowIsToldAndTouchesNoOtherRow()
{
    MessageRecorder messages;
    ResultFixture f;
    {
        RawSql sql(f.databasePath());
        // Another user's row is added and the student's row removed, so the save has no row to
        // write to. The other row must come out unchanged.
        QVERIFY(sql.exec(QStringLiteral("INSERT INTO \"用户\"(name, password, C, \"Result\") VALUES ('other', 'x', 4, 'SEC')")));
        QVERIFY(sql.exec(QStringLiteral("DELETE FROM \"用户\" WHERE name = 'student'")));
    }
    f.finishWith(scoresOf({3, 9, 7, 1, 5, 2}));
    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("测试完成"), QStringLiteral("保存失败")}));
    // The detail of the save failure names the user whose row was missing.
    QVERIFY(messages.messages[1].detail.contains(QStringLiteral("student")));
    // The pages show the result all the same.
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));
    QCOMPARE(f.currentPage(), 2);
    // The first result row is still laid out at ROW_TOP.
    QCOMPARE(f.control(QStringLiteral("xsR1"))->y(), ROW_TOP);
    RawSql sql(f.databasePath());
    // The other row keeps C 4, a null R and "SEC": the failed save wrote to no row at all.
    QCOMPARE(sql.rows(QStringLiteral("SELECT name, C, R IS NULL, \"Result\" FROM \"用户\"")),
             (QList<QVariantList>{{QStringLiteral("other"), 4, 1, QStringLiteral("SEC")}}));
}

void TestResults::fileRemovedDuringTheTestIsTold()
{
    MessageRecorder messages;
    ResultFixture f;
    // The database file is removed after registration and before the answers are given.
    QVERIFY(QFile::remove(f.databasePath()));
    f.finishWith(scoresOf({3, 9, 7, 1, 5, 2}));
    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("测试完成"), QStringLiteral("保存失败")}));
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));
}

void TestResults::failedSaveDoesNotHideAFailedLookup()
{
    MessageRecorder messages;
    ResultFixture f;
    {
        RawSql sql(f.databasePath());
        QVERIFY(sql.exec(QStringLiteral("DELETE FROM \"用户\" WHERE name = 'student'")));
        // The user row and the occupations table are both gone, so both the save and the lookup
        // fail.
        QVERIFY(sql.exec(QStringLiteral("DROP TABLE \"结果\"")));
    }
    f.finishWith(scoresOf({3, 9, 7, 1, 5, 2}));
    // The lookup failure is reported in its own message, after the save failure, rather than being
    // hidden by it.
    QCOMPARE(messages.titles(),
             (QStringList{QStringLiteral("测试完成"), QStringLiteral("保存失败"), QStringLiteral("数据库错误")}));
    QVERIFY(messages.messages[2].text.startsWith(QStringLiteral("无法读取匹配的职业。")));
}

void TestResults::failedSaveIsSavedAgainWithNext()
{
    MessageRecorder messages;
    ResultFixture f;
    // This trigger aborts every update of "用户" with the text "disk locked", which makes the save
    // fail.
    const auto refuse = QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"用户\" "
                                       "BEGIN SELECT RAISE(ABORT, 'disk locked'); END");
    QVERIFY(RawSql(f.databasePath()).exec(refuse));
    f.finishWith(scoresOf({3, 9, 7, 1, 5, 2}));
    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("测试完成"), QStringLiteral("保存失败")}));
    QVERIFY(messages.messages[1].detail.contains(QStringLiteral("disk locked")));  // behind 显示详细信息
    QVERIFY(messages.messages[1].text.contains(QStringLiteral("再按“下一题”重新保存")));

    const auto recorded = [&f] {
        return RawSql(f.databasePath()).rows(QStringLiteral("SELECT \"代码\" FROM \"测评记录\""));
    };
    // Pressed again while the fault lasts: the failure is told again and nothing is stored.
    f.window->tabs()->setCurrentIndex(1);
    messages.clear();
    f.next();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("保存失败")});
    // C and Result are still null, so the retry wrote nothing.
    QCOMPARE(RawSql(f.databasePath())
                 .rows(QStringLiteral("SELECT C IS NULL, \"Result\" IS NULL FROM \"用户\" WHERE name = 'student'")),
             (QList<QVariantList>{{1, 1}}));
    // No completed-test record is written while the save keeps failing.
    QVERIFY(recorded().isEmpty());

    QVERIFY(RawSql(f.databasePath()).exec(QStringLiteral("DROP TRIGGER refuse")));
    messages.clear();
    f.next();
    // With the trigger gone, the retry succeeds and reports success.
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("保存成功")});
    QCOMPARE(messages.messages[0].text, QStringLiteral("测评结果已保存"));
    QCOMPARE(f.storedRow(), (QVariantList{3, 9, 7, 1, 5, 2, QStringLiteral("RIS")}));
    // The record is written once the save succeeds.
    QCOMPARE(recorded(), (QList<QVariantList>{{QStringLiteral("RIS")}}));
    // The pages stay as they were.
    QCOMPARE(f.currentPage(), 1);
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));

    // Saved once: from now on the test is simply over.
    messages.clear();
    // After a successful save, next only says the test is over and adds no second record.
    f.next();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("测评已完成")});
    QCOMPARE(recorded().size(), 1);
}

void TestResults::savingAgainFillsInMissingOccupations()
{
    MessageRecorder messages;
    ResultFixture f;
    {
        RawSql sql(f.databasePath());
        QVERIFY(sql.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"用户\" "
                                        "BEGIN SELECT RAISE(ABORT, 'disk locked'); END")));
        // Renaming the occupations table away makes the lookup fail, while the trigger makes the
        // save fail.
        QVERIFY(sql.exec(QStringLiteral("ALTER TABLE \"结果\" RENAME TO \"结果_away\"")));
    }
    f.finishWith(scoresOf({3, 9, 7, 1, 5, 2}));
    QCOMPARE(messages.titles(),
             (QStringList{QStringLiteral("测试完成"), QStringLiteral("保存失败"), QStringLiteral("数据库错误")}));
    // A failed lookup leaves the occupations label empty.
    QCOMPARE(f.labelText(QStringLiteral("职业")), QString());
    {
        RawSql sql(f.databasePath());
        QVERIFY(sql.exec(QStringLiteral("DROP TRIGGER refuse")));
        QVERIFY(sql.exec(QStringLiteral("ALTER TABLE \"结果_away\" RENAME TO \"结果\"")));
    }
    messages.clear();
    // Pressing next again retries the lookup as well as the save, so the missing occupations are
    // filled in.
    f.next();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("保存成功")});
    QVERIFY(!f.labelText(QStringLiteral("职业")).isEmpty());
    QCOMPARE(f.shownOccupations(), f.scannedOccupations({QStringLiteral("RIS")}));
    QVERIFY(f.window->report());
    // The report holds one occupation group for the single code RIS.
    QCOMPARE(f.window->report()->occupations.size(), 1);
    QCOMPARE(f.window->report()->occupations[0].rows.join(QStringLiteral("\r\n")),
             f.scannedOccupations({QStringLiteral("RIS")}));
    QCOMPARE(f.currentPage(), 2);
}

QTEST_MAIN(TestResults)
#include "test_results.moc"
