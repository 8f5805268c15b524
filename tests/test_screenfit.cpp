// The scale the window is drawn at so that all of it shows on the screen.

#include "messagebox.h"
#include "screenfit.h"

#include <QDesktopServices>
#include <QUrl>

#include <QTest>

using namespace veldantis;

namespace {

// The window as the program places it: 800 x 600 outer size at (50, 50).
const QSize WINDOW_EXTENT(850, 650);

// Stands in for the browser: notes QT_SCALE_FACTOR as a program started at
// that moment would get it ("(unset)" when there is none).
class Browser : public QObject
{
    Q_OBJECT

public:
    QList<QByteArray> scaleFactors;

public Q_SLOTS:
    void open(const QUrl&)
    {
        scaleFactors << (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR")
                                                                        : QByteArray("(unset)"));
    }
};

}  // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaleFitsTheWindow_data();
    void scaleFitsTheWindow();
    void browserGetsTheUsersScale_data();
    void browserGetsTheUsersScale();
};

void TestScreenFit::scaleFitsTheWindow_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("deviceScale");
    QTest::addColumn<double>("expected");
    QTest::newRow("1920x1080 at 100%: unchanged") << QRect(0, 0, 1920, 1080) << 1.0 << 1.0;
    QTest::newRow("1920x1080 at 150%: fits as it is") << QRect(0, 0, 1920, 1080) << 1.5 << 1.5;
    QTest::newRow("1920x1080 at 200%") << QRect(0, 0, 1920, 1080) << 2.0 << 1.65;
    QTest::newRow("1920x1080 at 200%, panel at the bottom") << QRect(0, 0, 1920, 1040) << 2.0 << 1.6;
    QTest::newRow("1920x1080 at 200%, panel at the top") << QRect(0, 40, 1920, 1040) << 2.0 << 1.65;
    QTest::newRow("1280x1024 at 200%: the width decides") << QRect(0, 0, 1280, 1024) << 2.0 << 1.5;
    QTest::newRow("2560x1440 at 175%: fits as it is") << QRect(0, 0, 2560, 1440) << 1.75 << 1.75;
    QTest::newRow("an exact fit stays") << QRect(0, 0, 1700, 1300) << 2.5 << 2.0;
    QTest::newRow("never below unscaled") << QRect(0, 0, 1024, 600) << 2.0 << 1.0;
    QTest::newRow("a small screen at 100% is left alone") << QRect(0, 0, 1024, 600) << 1.0 << 1.0;
    QTest::newRow("no screen area known") << QRect() << 2.0 << 2.0;
}

void TestScreenFit::scaleFitsTheWindow()
{
    QFETCH(QRect, available);
    QFETCH(double, deviceScale);
    QFETCH(double, expected);
    const double scale = fittingScale(WINDOW_EXTENT, available, deviceScale);
    QVERIFY2(qFuzzyCompare(scale, expected), qPrintable(QString::number(scale)));
    // Whatever scale comes out, a lowered one leaves the whole window on the free area.
    if (scale < deviceScale && scale > 1.0) {
        QVERIFY(WINDOW_EXTENT.width() * scale <= available.x() + available.width());
        QVERIFY(WINDOW_EXTENT.height() * scale <= available.y() + available.height());
    }
}

// Started again at a lower scale, the program draws its window with its own
// QT_SCALE_FACTOR; the guide's browser gets the user's (or none), and the
// program keeps its own afterwards.
void TestScreenFit::browserGetsTheUsersScale_data()
{
    QTest::addColumn<QByteArray>("user");      // QT_SCALE_FACTOR as the user started us; empty: unset
    QTest::addColumn<bool>("startedAgain");
    QTest::addColumn<QByteArray>("browser");
    QTest::newRow("none of the user's") << QByteArray() << true << QByteArray("(unset)");
    QTest::newRow("the user's own") << QByteArray("1.25") << true << QByteArray("1.25");
    QTest::newRow("not started again") << QByteArray("1.25") << false << QByteArray("1.25");
}

void TestScreenFit::browserGetsTheUsersScale()
{
    QFETCH(QByteArray, user);
    QFETCH(bool, startedAgain);
    QFETCH(QByteArray, browser);
    qunsetenv("VELDANTIS_FITTED_SCALE");
    qunsetenv("VELDANTIS_USER_SCALE_FACTOR");
    if (user.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", user);
    if (startedAgain)
        setFittedScaleEnvironment(0.825, 1.65);
    const QByteArray ours = qgetenv("QT_SCALE_FACTOR");
    QCOMPARE(startedAtFittedScale(), startedAgain);

    Browser opener;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener, "open");
    openUrl(QUrl(QStringLiteral("https://example.org/guide")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(opener.scaleFactors, QList<QByteArray>{browser});
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), startedAgain ? QByteArray("0.825") : user);
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), ours);
    QCOMPARE(startedAtFittedScale(), startedAgain);
    qunsetenv("VELDANTIS_FITTED_SCALE");
    qunsetenv("VELDANTIS_USER_SCALE_FACTOR");
    qunsetenv("QT_SCALE_FACTOR");
}

QTEST_MAIN(TestScreenFit)
#include "test_screenfit.moc"
