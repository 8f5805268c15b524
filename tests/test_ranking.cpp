/*
 * Checks rankTypes against fixed worked examples and against a brute-force recomputation over
 * every score vector with values from -1 to 3. The brute force derives the sorted scores, the
 * candidate three-letter codes, the code text and the four-letter rank order on its own, then
 * returns the first field where rankTypes disagrees, so a failure names both the scores and the
 * wrong field. A last case encodes the code text for six equal scores in GBK and checks its byte
 * length.
 */
#include "ranking.h"

#include <QStringEncoder>
#include <QTest>

#include <algorithm>
#include <climits>

using namespace veldantis;

namespace {

// Separator between codes in codeText, also used to join the brute-force codes.
const QString comma = QStringLiteral("、");

// Space-separated scores for failure texts, e.g. {3, 9, 7, 1, 5, 2} gives "3 9 7 1 5 2".
QString describe(const std::array<int, TYPE_COUNT>& v)
{
    QStringList parts;
    for (int x : v)
        parts << QString::number(x);
    return parts.join(QLatin1Char(' '));
}

// Independent of rankTypes: try every ordered choice of three different
// letters (first letter slowest, each in C R I E S A order) and keep those
// whose scores are the three highest values in order. Returns the first
// disagreement with rankTypes, or an empty text.
QString checkAgainstBruteForce(const Scores& scores)
{
    const HollandResult r = rankTypes(scores);
    const QString where = QStringLiteral("scores %1: ").arg(describe(scores.values));

    // Ascending sort then reverse gives highest first, the order sortedScores must hold.
    std::array<int, TYPE_COUNT> sorted = scores.values;
    std::sort(sorted.begin(), sorted.end());
    std::reverse(sorted.begin(), sorted.end());
    if (r.sortedScores != sorted)
        return where + QStringLiteral("sortedScores %1").arg(describe(r.sortedScores));

    QStringList codes;
    for (HollandType a : ALL_TYPES)
        for (HollandType b : ALL_TYPES)
            for (HollandType c : ALL_TYPES) {
                if (a == b || a == c || b == c)
                    continue;
                // A code qualifies when its letters hold the three highest values in order: with 8
                // 8 5 3 2 1 both CRI and RCI pass, since C and R each equal sorted[0] and
                // sorted[1].
                if (scores[a] == sorted[0] && scores[b] == sorted[1] && scores[c] == sorted[2])
                    codes << QString(typeLetter(a)) + typeLetter(b) + typeLetter(c);
            }
    if (r.candidateCodes != codes)
        return where + QStringLiteral("codes %1, expected %2").arg(r.candidateCodes.join(comma), codes.join(comma));
    // An empty code list fails here, as does a first code that does not open rankOrder.
    if (codes.isEmpty() || codes.first() != r.rankOrder.left(CODE_LENGTH))
        return where + QStringLiteral("first code does not open rankOrder %1").arg(r.rankOrder);
    if (r.codeText != codes.join(comma))
        return where + QStringLiteral("codeText %1").arg(r.codeText);

    // rankOrder: the four highest types, equal scores in C R I E S A order,
    // which is what a stable sort of the types by falling score gives.
    std::array<HollandType, TYPE_COUNT> byScore = ALL_TYPES;
    // The strict greater-than never swaps equal scores, so ties keep ALL_TYPES order: 8 8 5 3 2 1
    // gives CRIE.
    std::stable_sort(byScore.begin(), byScore.end(),
                     [&](HollandType x, HollandType y) { return scores[x] > scores[y]; });
    QString expectedOrder;
    for (int p = 0; p < RANKED_TYPE_COUNT; ++p)
        expectedOrder += typeLetter(byScore[p]);
    if (r.rankOrder != expectedOrder)
        return where + QStringLiteral("rankOrder %1, expected %2").arg(r.rankOrder, expectedOrder);
    return {};
}

}  // namespace

class TestRanking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void everySmallScoreVector();
    void sixEqualScoresInGbk();
};

// For rows with 60 or 120 codes only the start and end of codeText are listed, plus letters no
// code may contain.
void TestRanking::workedExamples_data()
{
    QTest::addColumn<QList<int>>("scores");  // C R I E S A
    QTest::addColumn<QList<int>>("sorted");
    QTest::addColumn<QString>("rankOrder");
    QTest::addColumn<QString>("tiers");      // tier1/tier2/tier3
    QTest::addColumn<int>("codeCount");
    QTest::addColumn<QString>("codeText");   // the whole text, or its beginning when codeEnd is set
    QTest::addColumn<QString>("codeEnd");
    QTest::addColumn<QString>("absent");     // letters no code may contain

    const QString all = QStringLiteral("CRIESA");
    QTest::newRow("all different")
        << QList<int>{3, 9, 7, 1, 5, 2} << QList<int>{9, 7, 5, 3, 2, 1} << "RISC" << "R/I/S"
        << 1 << "RIS" << "" << "";
    QTest::newRow("tie for first")
        << QList<int>{8, 8, 5, 3, 2, 1} << QList<int>{8, 8, 5, 3, 2, 1} << "CRIE" << "CR/CR/I"
        << 2 << "CRI、RCI" << "" << "";
    QTest::newRow("tie for second")
        << QList<int>{1, 9, 2, 3, 6, 6} << QList<int>{9, 6, 6, 3, 2, 1} << "RSAE" << "R/SA/SA"
        << 2 << "RSA、RAS" << "" << "";
    QTest::newRow("tie for third")
        << QList<int>{4, 2, 4, 7, 9, 1} << QList<int>{9, 7, 4, 4, 2, 1} << "SECI" << "S/E/CI"
        << 2 << "SEC、SEI" << "" << "";
    QTest::newRow("three tied for first")
        << QList<int>{2, 6, 6, 6, 1, 0} << QList<int>{6, 6, 6, 2, 1, 0} << "RIEC" << "RIE/RIE/RIE"
        << 6 << "RIE、REI、IRE、IER、ERI、EIR" << "" << "";
    QTest::newRow("tie below third")
        << QList<int>{9, 7, 5, 3, 3, 0} << QList<int>{9, 7, 5, 3, 3, 0} << "CRIE" << "C/R/I"
        << 1 << "CRI" << "" << "";
    QTest::newRow("R and A first, I third")
        << QList<int>{0, 9, 5, 0, 0, 9} << QList<int>{9, 9, 5, 0, 0, 0} << "RAIC" << "RA/RA/I"
        << 2 << "RAI、ARI" << "" << "";
    // C at -1 and five zeros put five tied types in every tier, giving 5·4·3 = 60 codes and none
    // with C.
    QTest::newRow("negative score")
        << QList<int>{-1, 0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0, -1} << "RIES" << "RIESA/RIESA/RIESA"
        << 60 << "RIE、RIS、RIA、REI、" << "、ASE" << "C";
    // Six equal scores give 6·5·4 = 120 codes.
    QTest::newRow("six equal")
        << QList<int>{5, 5, 5, 5, 5, 5} << QList<int>{5, 5, 5, 5, 5, 5} << "CRIE" << all + '/' + all + '/' + all
        << 120 << "CRI、CRE、CRS、CRA、CIR、CIE、" << "ASC、ASR、ASI、ASE" << "";
    QTest::newRow("six zeros")
        << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0, 0} << "CRIE" << all + '/' + all + '/' + all
        << 120 << "CRI、CRE、CRS、" << "、ASE" << "";
    // Extreme values must rank like any others: the two INT_MAX take the first two places, the two
    // zeros compete for third, giving 2·2 = 4 codes, and R and S at INT_MIN never appear.
    QTest::newRow("extreme values")
        << QList<int>{INT_MAX, INT_MIN, INT_MAX, 0, INT_MIN, 0}
        << QList<int>{INT_MAX, INT_MAX, 0, 0, INT_MIN, INT_MIN} << "CIEA" << "CI/CI/EA"
        << 4 << "CIE、CIA、ICE、ICA" << "" << "RS";
}

void TestRanking::workedExamples()
{
    QFETCH(QList<int>, scores);
    QFETCH(QList<int>, sorted);
    QFETCH(QString, rankOrder);
    QFETCH(QString, tiers);
    QFETCH(int, codeCount);
    QFETCH(QString, codeText);
    QFETCH(QString, codeEnd);
    QFETCH(QString, absent);

    // The six-argument overload, fed in C R I E S A order.
    const HollandResult r = rankTypes(scores[0], scores[1], scores[2], scores[3], scores[4], scores[5]);

    QCOMPARE(QList<int>(r.sortedScores.begin(), r.sortedScores.end()), sorted);
    QCOMPARE(r.rankOrder, rankOrder);
    QCOMPARE(QStringList({r.tier1, r.tier2, r.tier3}).join(QLatin1Char('/')), tiers);
    QCOMPARE(r.candidateCodes.size(), codeCount);
    // n codes of CODE_LENGTH letters joined by single 、 take n·(CODE_LENGTH + 1) − 1 characters;
    // 120 three-letter codes give 479.
    QCOMPARE(r.codeText.size(), codeCount * (CODE_LENGTH + 1) - 1);
    if (codeEnd.isEmpty()) {
        QCOMPARE(r.codeText, codeText);
    } else {
        QVERIFY2(r.codeText.startsWith(codeText), qPrintable(r.codeText));
        QVERIFY2(r.codeText.endsWith(codeEnd), qPrintable(r.codeText));
    }
    for (QChar letter : absent)
        QVERIFY2(!r.codeText.contains(letter), qPrintable(r.codeText));
    // A separator appears exactly when there is more than one code.
    QCOMPARE(r.codeText.contains(comma), codeCount > 1);
}

void TestRanking::everySmallScoreVector()
{
    // Every vector with each score in -1..3: all tie patterns, a negative
    // value among them.
    constexpr int low = -1, high = 3, span = high - low + 1;
    // span is 5, so total is 5^6 = 15625 vectors.
    int total = 1;
    for (int i = 0; i < TYPE_COUNT; ++i)
        total *= span;

    for (int n = 0; n < total; ++n) {
        Scores scores;
        // Digit i of n in base span, shifted by low, becomes score i: n = 0 gives all -1 and n =
        // total − 1 gives all 3.
        for (int i = 0, rest = n; i < TYPE_COUNT; ++i, rest /= span)
            scores.values[i] = low + rest % span;
        const QString failure = checkAgainstBruteForce(scores);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

void TestRanking::sixEqualScoresInGbk()
{
    const HollandResult r = rankTypes(Scores{});
    // 479 characters are 120 three-letter codes and 119 separators.
    QCOMPARE(r.codeText.size(), 479);

    QStringEncoder gbk("GBK");
    QVERIFY2(gbk.isValid(), "this Qt has no GBK codec");
    const QByteArray bytes = gbk.encode(r.codeText);
    QVERIFY(!gbk.hasError());
    // Each letter takes one GBK byte and each 、 two, so 360 + 2·119 = 598.
    QCOMPARE(bytes.size(), 598);
    QVERIFY(bytes.startsWith(QByteArray("CRI\xA1\xA2" "CRE")));  // 、 is A1 A2 in GBK
}

QTEST_APPLESS_MAIN(TestRanking)
#include "test_ranking.moc"
