/*
 * Checks that a settings file with bad keys still applies: each key takes its valid value, its
 * default or a clamped value, and one 配置文件错误 box lists every bad key as the file path, its line
 * and the key name.
 */
#include "guitest.h"
#include "seatsettings.h"
#include "translations.h"

#include <QFile>
#include <QtTest>

using namespace veldantis;
using namespace veldantis::test;
using namespace std::chrono_literals;

// A seat whose configuration has mistakes starts all the same: each bad key
// keeps its default, and one box in Chinese lists every problem.
class TestSeatSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badKeysKeepTheirDefaults_data();
    void badKeysKeepTheirDefaults();
};

void TestSeatSettings::badKeysKeepTheirDefaults_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("lines");  // the lines named in the one box
    // The idle interval the window must end up with.
    QTest::addColumn<std::chrono::milliseconds>("idle");

    QTest::newRow("a good file: no box") << QByteArray("idleMinutes=5\n") << QStringList()
                                         << std::chrono::milliseconds(5min);
    QTest::newRow("two bad keys, one box")
        << QByteArray("[General]\nidleMinutes=abc\nresume=yes\n") << QStringList{":2: idleMinutes", ":3: resume"}
        << std::chrono::milliseconds(15min);
    // 35792 minutes is 2,147,520,000 ms, above the 2,147,483,647 a signed 32-bit millisecond
    // interval holds; 35791 minutes, 2,147,460,000 ms, still fits.
    QTest::newRow("idleMinutes beyond the timer: clamped, never a 12-second logout")
        << QByteArray("idleMinutes=35792\n") << QStringList{":1: idleMinutes"} << std::chrono::milliseconds(35791min);
}

void TestSeatSettings::badKeysKeepTheirDefaults()
{
    QFETCH(QByteArray, config);
    QFETCH(QStringList, lines);
    QFETCH(std::chrono::milliseconds, idle);

    const CommandTranslations chinese(true);  // as the window always speaks
    WindowFixture f;
    const QString file = f.dir.filePath(QStringLiteral("veldantis.conf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(config);
    out.close();

    MessageRecorder recorder;
    // Settings read from the file are applied while the recorder catches any box shown.
    applySettings(*f.window, readSettings({file}));
    QCOMPARE(f.window->idleInterval(), idle);
    // The idle timer runs in every row, whether the value was good, defaulted or clamped.
    QVERIFY(f.window->idleTimerRunning());
    if (lines.isEmpty()) {
        QCOMPARE(recorder.messages.size(), 0);
        return;
    }
    QCOMPARE(recorder.titles(), QStringList{QStringLiteral("配置文件错误")});
    const QString text = recorder.messages.constFirst().text;
    QVERIFY2(text.startsWith(QStringLiteral("配置文件有误，下列设置已改用默认值")), qPrintable(text));
    for (const QString& line : lines)
        QVERIFY2(text.contains(file + line), qPrintable(text));
}

QTEST_MAIN(TestSeatSettings)
#include "test_seatsettings.moc"
