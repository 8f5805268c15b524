// How ties, a flat profile and long occupation lists are put into words and lines.

#include "ranking.h"
#include "readable.h"
#include "codewords.h"

#include <QFont>
#include <QFontMetrics>
#include <QSet>
#include <QTest>

using namespace veldantis;

namespace {
// Fills a Scores from values given in C R I E S A order.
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
    void codeInPlainWords();
    void interchangeableLetters_data();
    void interchangeableLetters();
    void reasonsPerOccupationGroup();
};

// A "*" in the tie column leaves the tie text unchecked, so only the flat flag is compared.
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
    // R, I, A and S are shown; the C and E tie at 1 lies below them, so no tie note.
    QTest::newRow("tie below the four shown") << scoresOf({1, 9, 7, 1, 5, 6}) << QString() << false;
    // Scores 4 to 6 differ by at most two, which counts as flat; 4 to 7 in the next row does not.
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
    // A flat profile must give a note that names 辅导老师; any other must give none.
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
    // Two groups give four rows joined by \r\n: a 【code】 heading and its names for each.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], QStringLiteral("【RIA】"));
    QCOMPARE(rows[2], QStringLiteral("【RIS】"));
    const QStringList lines = rows[1].split(QLatin1Char('\n'));
    // Lines break only after a 、: the first stops before 园艺技术员 because it does not fit, and
    // longName, wider than a row, gets a line of its own instead of being split.
    QCOMPARE(lines, (QStringList{QStringLiteral("农艺师、动物饲养员、"), QStringLiteral("园艺技术员、林业技术员、"),
                                 longName + QStringLiteral("、"), QStringLiteral("兽医")}));
    // One code: no heading.
    QCOMPARE(occupationText({groups[1]}, metrics, width), QStringLiteral("护林员"));
}

void TestReadable::codeInPlainWords()
{
    // Clauses are joined by ； and closed by 。, one per letter in the code's order.
    const QString sentences = letterSentences(QStringLiteral("RIS"));
    // One clause per letter, in the code's order, each with its own words.
    const qsizetype r = sentences.indexOf(QStringLiteral("你最突出的是现实型（R）："));
    const qsizetype i = sentences.indexOf(QStringLiteral("；其次是研究型（I）："));
    const qsizetype s = sentences.indexOf(QStringLiteral("；再次是社会型（S）："));
    QVERIFY2(r == 0 && i > r && s > i && sentences.endsWith(QStringLiteral("。")), qPrintable(sentences));
    QCOMPARE(sentences.count(QStringLiteral("；")), 2);
    // Six texts of their own, no two alike.
    QSet<QString> clauses;
    // chopped(1) drops the closing 。 and section keeps the words after ：, so six distinct texts
    // for RIA and SEC mean each letter has words of its own.
    for (const QString code : {QStringLiteral("RIA"), QStringLiteral("SEC")})
        for (const QString& clause : letterSentences(code).chopped(1).split(QStringLiteral("；")))
            clauses.insert(clause.section(QStringLiteral("："), 1));
    QCOMPARE(clauses.size(), 6);
    QCOMPARE(occupationReason(QStringLiteral("RIS")),
             QStringLiteral("这些职业同时用到动手操作（R）、钻研分析（I）和帮助他人（S）。"));
    // A code with a letter outside the six gives an empty text.
    QVERIFY(letterSentences(QStringLiteral("R?S")).isEmpty());
}

// Each row lists phrases the note must contain; an empty list means no note at all.
void TestReadable::interchangeableLetters_data()
{
    QTest::addColumn<Scores>("scores");  // C R I E S A
    QTest::addColumn<QStringList>("said");
    QTest::newRow("one code") << scoresOf({3, 9, 7, 1, 5, 2}) << QStringList();
    QTest::newRow("two at the top swap")
        << scoresOf({8, 8, 5, 3, 2, 1})
        << QStringList{"传统型（C）、现实型（R）得分相同（8分），在代码中可以互换位置", "共有2个代码"};
    QTest::newRow("three for the last place")
        << scoresOf({4, 2, 4, 7, 9, 1})
        << QStringList{"传统型（C）、研究型（I）得分相同（4分），代码中留给它们的1个位置", "共有2个代码"};
    QTest::newRow("all six equal")
        << scoresOf({5, 5, 5, 5, 5, 5}) << QStringList{"六种类型得分全部相同（5分）", "共有120个代码"};
}

void TestReadable::interchangeableLetters()
{
    QFETCH(Scores, scores);
    QFETCH(QStringList, said);
    const QString note = interchangeNote(scores, rankTypes(scores));
    QCOMPARE(note.isEmpty(), said.isEmpty());
    for (const QString& part : said)
        QVERIFY2(note.contains(part), qPrintable(note));
}

// One group gives its bare reason; several give one 【code】-prefixed line for each group that has
// rows, and a group without rows is dropped.
void TestReadable::reasonsPerOccupationGroup()
{
    const CodeOccupations ris{QStringLiteral("RIS"), {QStringLiteral("甲、乙")}};
    const CodeOccupations rsi{QStringLiteral("RSI"), {QStringLiteral("丙")}};
    const CodeOccupations none{QStringLiteral("RIE"), {}};
    QCOMPARE(occupationReasons({ris}), QStringList{occupationReason(QStringLiteral("RIS"))});
    // Several groups: one line each, under its code; a code without rows says nothing.
    QCOMPARE(occupationReasons({ris, none, rsi}),
             (QStringList{QStringLiteral("【RIS】") + occupationReason(QStringLiteral("RIS")),
                          QStringLiteral("【RSI】") + occupationReason(QStringLiteral("RSI"))}));
    QList<CodeOccupations> many(MANY_CODES + 1, rsi);
    // MANY_CODES + 1 copies of one group still yield a single line.
    QCOMPARE(occupationReasons(many).size(), 1);
    QVERIFY(occupationReasons({none}).isEmpty());
}

QTEST_MAIN(TestReadable)
#include "test_readable.moc"
