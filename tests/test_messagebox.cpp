// The real yes/no box, driven by keys as a student at the seat would.

#include "messagebox.h"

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
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        shownTitle = box->windowTitle();
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(ask(QStringLiteral("上次的测评尚未完成，是否继续？"), QStringLiteral("继续测评")), answer);
    QCOMPARE(shownTitle, QStringLiteral("继续测评"));
}

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
