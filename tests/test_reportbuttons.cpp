// 保存报告 and 打印 on 详细结果: where they sit, when they work, and saving
// through the file dialog.

#include "detailpage.h"
#include "guitest.h"

#include <QDate>
#include <QGroupBox>

using namespace veldantis;
using namespace veldantis::test;

namespace {

// These labels are also the buttons' object names for f.control(), and SAVE is the title of the
// notice after a save.
const QString SAVE = QStringLiteral("保存报告");
const QString PRINT = QStringLiteral("打印");

bool enabled(const WindowFixture& f, const QString& name)
{
    // Looks the button up by name; the control is expected to exist.
    return f.control<QPushButton>(name)->isEnabled();
}

void finishWith(const WindowFixture& f, const Scores& scores)
{
    // Answers every question with the answers answersFor derives from the scores, then moves on
    // each time, which finishes the test.
    for (const Answer a : answersFor(scores))
        f.answerAndNext(a);
}

}  // namespace

class TestReportButtons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Off before any test, on once this student's test is complete, off
    // again when the next student logs in, on for the first student's
    // earlier test when they log in again.
    void enabledOnlyForACompletedTest()
    {
        MessageRecorder messages;
        WindowFixture f;
        QVERIFY(!enabled(f, SAVE) && !enabled(f, PRINT));
        f.registerUser(QStringLiteral("first"));
        QVERIFY(!enabled(f, SAVE) && !enabled(f, PRINT));
        // {3, 9, 7, 1, 5, 2} gives R 9, I 7 and S 5, the code RIS checked after logging in again.
        finishWith(f, scoresOf({3, 9, 7, 1, 5, 2}));
        QVERIFY(enabled(f, SAVE) && enabled(f, PRINT));
        QCOMPARE(f.window->report()->record.userName, QStringLiteral("first"));

        // Kept to confirm that logging in again loads the same stored result, compared in whole
        // seconds.
        const QDateTime completed = f.window->report()->completedAt;
        QVERIFY(completed.isValid());

        // A new user takes over the window, and the previous user's report must be gone, not just
        // hidden.
        f.registerUser(QStringLiteral("second"));
        QVERIFY(!enabled(f, SAVE) && !enabled(f, PRINT));
        QVERIFY(!f.window->report());

        f.click(QStringLiteral("退出登录"));
        // Logging back in must rebuild the report from stored data, occupations included.
        f.login(QStringLiteral("first"));
        QVERIFY(enabled(f, SAVE) && enabled(f, PRINT));
        QCOMPARE(f.window->report()->record.codeText(), QStringLiteral("RIS"));
        QCOMPARE(f.window->report()->completedAt.toSecsSinceEpoch(), completed.toSecsSinceEpoch());
        QVERIFY(!f.window->report()->occupations.isEmpty());
    }

    // Each button lies inside 分组框10 and meets no other control of the
    // page, with a result's rows in place.
    void buttonsOverlapNoControl()
    {
        MessageRecorder messages;
        WindowFixture f;
        f.registerUser(QStringLiteral("student"));
        finishWith(f, scoresOf({3, 9, 7, 1, 5, 2}));
        // The fourth tab is taken as the detail page holding both buttons.
        QWidget* page = f.window->tabs()->widget(3);
        auto* table = f.control<QGroupBox>(QStringLiteral("分组框10"));
        for (const QString& name : {SAVE, PRINT}) {
            auto* button = f.control<QPushButton>(name);
            QCOMPARE(button->parentWidget(), table);
            QVERIFY(table->rect().contains(button->geometry()));
            // Both rectangles are mapped into page coordinates so widgets with different parents
            // can be compared.
            const QRect onPage(button->mapTo(page, QPoint(0, 0)), button->size());
            for (QWidget* other : page->findChildren<QWidget*>()) {
                // Skips the button itself, its group box, unnamed widgets, Qt's internal qt_
                // children and the button's own children.
                if (other == button || other == table || other->objectName().isEmpty() ||
                    other->objectName().startsWith(QLatin1String("qt_")) || button->isAncestorOf(other))
                    continue;
                const QRect otherOnPage(other->mapTo(page, QPoint(0, 0)), other->size());
                QVERIFY2(!onPage.intersects(otherOnPage),
                         qPrintable(name + QStringLiteral(" meets ") + other->objectName()));
            }
        }
    }

    void save_data()
    {
        QTest::addColumn<QString>("answer");  // the dialog's answer, relative to a temporary folder
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("saved") << QStringLiteral("mine.pdf") << true << QStringList{SAVE};
        // An empty answer stands for a cancelled dialog: no file and no notice.
        QTest::newRow("cancelled") << QString() << false << QStringList();
        QTest::newRow("folder missing") << QStringLiteral("gone/mine.pdf") << false << QStringList{SAVE};
    }
    void save()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(QStringList, notices);
        MessageRecorder messages;
        WindowFixture f;
        f.registerUser(QStringLiteral("李/雷"));
        finishWith(f, scoresOf({3, 9, 7, 1, 5, 2}));
        // Clears what the test left behind, so the first recorded message is the save dialog.
        messages.clear();

        QTemporaryDir target;
        const QString path = answer.isEmpty() ? QString() : target.filePath(answer);
        // The recorder hands this path to the next save dialog as the user's choice.
        messages.setNextSaveFileName(path);
        f.click(SAVE);

        QCOMPARE(messages.messages.first().kind, MessageRecorder::Kind::SaveFile);
        // The suggested name turns "/" into "_" and uses today's date.
        QCOMPARE(messages.messages.first().text,
                 QStringLiteral("霍兰德测评_李_雷_%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate)));
        // Titles after the dialog. A missing folder still gives a notice under SAVE, but no file.
        QCOMPARE(messages.titles().mid(1), notices);
        QCOMPARE(QFileInfo(path).size() > 0, written);
        // The target folder must hold exactly the saved file or nothing; a missing "gone" folder
        // is not created.
        QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), written ? 1 : 0);
        if (written) {
            // Saved means said: the notice names the file and its folder.
            const QString notice = messages.messages.last().text;
            // The notice must quote the file name and its native-separator folder in curly quotes.
            QVERIFY2(notice.contains(QStringLiteral("“mine.pdf”")), qPrintable(notice));
            QVERIFY2(notice.contains(QStringLiteral("“%1”").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()))),
                     qPrintable(notice));
        }
    }
};

QTEST_MAIN(TestReportButtons)
#include "test_reportbuttons.moc"
