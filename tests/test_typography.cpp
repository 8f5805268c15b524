// The faces the text is drawn with: the 楷体 faces come from their outlines
// with grey edges, whatever the system's fontconfig says about antialiasing
// and embedded bitmaps.

#include "typography.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <memory>

using namespace veldantis;

namespace {

// A school's desktop that draws every face in black and white from its
// embedded bitmaps; added before the program's own rules, as the system's are.
const char HOSTILE_SYSTEM_RULE[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>)";

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// What fontconfig hands Qt for `family`: the matched face with the rules applied.
Pattern matchFamily(const QString& family)
{
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

QString matchedFamily(const FcPattern* match)
{
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

// Distinct shades in `text` drawn black on white: two in black and white,
// many with grey edges.
int shadesOf(const QFont& font, const QString& text)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, image.width(), image.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    QSet<QRgb> shades;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            shades.insert(image.pixel(x, y));
    }
    return int(shades.size());
}

}  // namespace

class TestTypography : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void kaiFacesMatchAsOutlines_data();
    void kaiFacesMatchAsOutlines();
    void kaiTextIsDrawnWithGreyEdges_data();
    void kaiTextIsDrawnWithGreyEdges();
};

void TestTypography::initTestCase()
{
    QVERIFY(FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                           reinterpret_cast<const FcChar8*>(HOSTILE_SYSTEM_RULE), FcTrue));
    installFontSubstitutions();
}

void TestTypography::kaiFacesMatchAsOutlines_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("Latin letters") << QStringLiteral("Veldantis Latin Kai");
    QTest::newRow("KaitiM GB") << QStringLiteral("AR PL KaitiM GB");
    QTest::newRow("UKai behind it") << QStringLiteral("AR PL UKai CN");
}

void TestTypography::kaiFacesMatchAsOutlines()
{
    QFETCH(QString, family);
    const Pattern match = matchFamily(family);
    QVERIFY(match);
    if (matchedFamily(match.get()) != family)
        QSKIP(qPrintable(family + QStringLiteral(" is not installed")));
    FcBool antialias = FcFalse;
    FcBool embeddedBitmap = FcTrue;
    QCOMPARE(FcPatternGetBool(match.get(), FC_ANTIALIAS, 0, &antialias), FcResultMatch);
    QCOMPARE(FcPatternGetBool(match.get(), FC_EMBEDDED_BITMAP, 0, &embeddedBitmap), FcResultMatch);
    QVERIFY(antialias);
    QVERIFY(!embeddedBitmap);
}

void TestTypography::kaiTextIsDrawnWithGreyEdges_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("greyEdges");
    // 宋体 keeps the system's black and white: the rule above is in force.
    QTest::newRow("宋体 12, the system's way") << FACE_SONG << 12 << false;
    QTest::newRow("楷体 14, the hint box") << FACE_KAI << 14 << true;
    QTest::newRow("楷体 24, 是 and 否") << FACE_KAI << 24 << true;
}

void TestTypography::kaiTextIsDrawnWithGreyEdges()
{
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, greyEdges);
    const int shades = shadesOf(layoutFont(face, pixels), QStringLiteral("提示：输入用户信息 是 否 SDS"));
    QVERIFY2((shades > 2) == greyEdges, qPrintable(QString::number(shades)));
}

QTEST_MAIN(TestTypography)
#include "test_typography.moc"
