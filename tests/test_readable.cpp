// How ties, a flat profile and long occupation lists are put into words and lines.

#include "ranking.h"
#include "readable.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

using namespace veldantis;

namespace {
Scores scoresOf(std::initializer_list<int> criesa)
{
    Scores s;
    std::copy(criesa.begin(), criesa.end(), s.values.begin());
    return s;
}
}  // namespace

class TestReadable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void notes_data();
    void notes();
    void rowsBreakOnlyBetweenNames();
};

void TestReadable::notes_data()
{
    QTest::addColumn<Scores>("scores");  // C R I E S A
    QTest::addColumn<QString>("tie");
    QTest::addColumn<bool>("flat");
    QTest::newRow("all different") << scoresOf({3, 9, 7, 1, 5, 2}) << QString() << false;
    QTest::newRow("two at the top")
        << scoresOf({8, 8, 5, 3, 2, 1})
        << QStringLiteral("得分相同：现实型R、传统型C同为8分，这些类型的先后顺序是任意的。") << false;
    // The fourth shown ties with a type that is not shown: both are named.
    QTest::newRow("fourth ties with fifth")
        << scoresOf({1, 9, 7, 4, 4, 6})
        << QStringLiteral("得分相同：社会型S、管理型E同为4分，这些类型的先后顺序是任意的。") << false;
    QTest::newRow("tie below the four shown") << scoresOf({1, 9, 7, 1, 5, 6}) << QString() << false;
    QTest::newRow("spread of two is flat") << scoresOf({4, 5, 6, 4, 5, 6}) << QString("*") << true;
    QTest::newRow("spread of three is not") << scoresOf({4, 5, 7, 4, 5, 6}) << QString("*") << false;
    QTest::newRow("six equal") << scoresOf({5, 5, 5, 5, 5, 5}) << QString("*") << true;
}

void TestReadable::notes()
{
    QFETCH(Scores, scores);
    QFETCH(QString, tie);
    QFETCH(bool, flat);
    const QString tieText = tieNote(scores, rankTypes(scores));
    if (tie != QLatin1String("*"))
        QCOMPARE(tieText, tie);
    QCOMPARE(!flatNote(scores).isEmpty(), flat);
    if (flat)
        QVERIFY(flatNote(scores).contains(QStringLiteral("辅导老师")));
}

void TestReadable::rowsBreakOnlyBetweenNames()
{
    QFont font;
    font.setPixelSize(10);
    const QFontMetrics metrics(font);
    const QString longName = QStringLiteral("动物饲养员动物饲养员动物饲养员动物饲养员动物饲养员");
    const QList<CodeOccupations> groups{
        {QStringLiteral("RIA"), {QStringLiteral("农艺师、动物饲养员、园艺技术员、林业技术员、") + longName + QStringLiteral("、兽医")}},
        {QStringLiteral("RIS"), {QStringLiteral("护林员")}},
    };
    // Twelve characters: a row of them fits exactly, one more does not.
    const int width = metrics.horizontalAdvance(QStringLiteral("农艺师、动物饲养员、园艺"));
    const QString text = occupationText(groups, metrics, width);
    const QStringList rows = text.split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], QStringLiteral("【RIA】"));
    QCOMPARE(rows[2], QStringLiteral("【RIS】"));
    const QStringList lines = rows[1].split(QLatin1Char('\n'));
    QCOMPARE(lines, (QStringList{QStringLiteral("农艺师、动物饲养员、"), QStringLiteral("园艺技术员、林业技术员、"),
                                 longName + QStringLiteral("、"), QStringLiteral("兽医")}));
    // One code: no heading.
    QCOMPARE(occupationText({groups[1]}, metrics, width), QStringLiteral("护林员"));
}

QTEST_MAIN(TestReadable)
#include "test_readable.moc"
