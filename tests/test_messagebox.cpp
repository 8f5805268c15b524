// The real yes/no box, driven by keys as a student at the seat would.

#include "messagebox.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace veldantis;

class TestMessageBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysOnTheQuestion_data();
    void keysOnTheQuestion();
    void keysOnTheQuestionDefaultNo_data();
    void keysOnTheQuestionDefaultNo();
    void detailBehindItsButton();
    void newPasswordIsCopied();
};

void TestMessageBox::keysOnTheQuestion_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    // Only a deliberate 否 takes the answer that throws something away.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
}

void TestMessageBox::keysOnTheQuestion()
{
    QFETCH(int, key);
    QFETCH(bool, answer);
    QString shownTitle;
    // A zero-delay timer fires only once ask() has entered the box's own event loop, so the modal
    // box exists when the lambda runs.
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        shownTitle = box->windowTitle();
        // The key goes to the box itself, as if the student pressed it while the box had focus.
        QTest::keyClick(box, Qt::Key(key));
    });
    // ask() must return the expected answer for the key, and the title argument must appear as the
    // box's window title.
    QCOMPARE(ask(QStringLiteral("上次的测评尚未完成，是否继续？"), QStringLiteral("继续测评")), answer);
    QCOMPARE(shownTitle, QStringLiteral("继续测评"));
}

void TestMessageBox::keysOnTheQuestionDefaultNo_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    // Here 是 gives something up: only a deliberate 是 does.
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    // Key_Y only marks this row; the lambda below clicks the 是 button instead of sending a key.
    QTest::newRow("click on 是") << int(Qt::Key_Y) << true;
}

void TestMessageBox::keysOnTheQuestionDefaultNo()
{
    QFETCH(int, key);
    QFETCH(bool, answer);
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        // The button's text is matched, so the click reaches 是 whatever order the buttons are in.
        if (key == Qt::Key_Y) {
            // 是 by its button, as a student who means it.
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                if (button->text() == QStringLiteral("是"))
                    button->click();
            }
            return;
        }
        // With 否 as the default, both Enter and Escape have to yield false.
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(askDefaultNo(QStringLiteral("测评尚未完成，退出后已答的 3 题将不保留。确定退出吗？"),
                          QStringLiteral("退出登录")),
             answer);
}

// The technical words wait behind Qt's details button; the recorder keeps them.
void TestMessageBox::detailBehindItsButton()
{
    QString detail;
    QTimer::singleShot(0, this, [&] {
        // qobject_cast yields null if the modal widget is not a QMessageBox, and QVERIFY then
        // stops the lambda.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The detail must arrive as QMessageBox's detailed text, the part revealed by its details
        // button, rather than in the headline.
        detail = box->detailedText();
        QTest::keyClick(box, Qt::Key_Return);
    });
    notify(QStringLiteral("无法连接数据库服务器 db，请联系老师"), QStringLiteral("数据库错误"),
           QStringLiteral("Connection refused"));
    QCOMPARE(detail, QStringLiteral("Connection refused"));

    // While the recorder exists, the detail passed to notify() must be kept with the recorded
    // message.
    MessageRecorder recorder;
    notify(QStringLiteral("headline"), QStringLiteral("title"), QStringLiteral("detail"));
    QCOMPARE(recorder.messages.constFirst().detail, QStringLiteral("detail"));
}

// The new password of 重置密码…: shown large, copied by its button, closed by Enter.
void TestMessageBox::newPasswordIsCopied()
{
    // Clearing first means any password found on the clipboard afterwards can only have come from
    // the 复制 button.
    QGuiApplication::clipboard()->clear();
    int pixels = 0;
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        // pixelSize() gives -1 for a font set in points, so this check also requires the label's
        // size to be set in pixels.
        pixels = box->findChild<QLabel*>(QStringLiteral("secret"))->font().pixelSize();
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("复制"))
                button->click();
        QTest::keyClick(box, Qt::Key_Return);
    });
    showSecret(QStringLiteral("张伟 的新密码如下，只显示这一次。"), QStringLiteral("K7hRa3Tn"), QStringLiteral("重置密码"));
    // The password label must be drawn at 30 px or more.
    QVERIFY(pixels >= 30);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("K7hRa3Tn"));
}

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
