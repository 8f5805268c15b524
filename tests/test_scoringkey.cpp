/*
 * Checks the scoring key against its fixed expectations. Type letters must round-trip in CRIESA
 * order, and the key must agree item by item with the seed question bank. Whole answer sets must
 * give known totals per type. A single answer must add one point to at most one type. Item numbers
 * outside 1 to QUESTION_COUNT must score nothing, even at the int limits.
 */
#include "scoringkey.h"
#include "seedfixture.h"

#include <QTest>

#include <climits>

using namespace veldantis;

// Lets Answer and optional types be stored in QTest data columns.
Q_DECLARE_METATYPE(veldantis::Answer)
Q_DECLARE_METATYPE(std::optional<veldantis::HollandType>)

namespace {

QList<Answer> keyedAnswers(bool againstKey)
{
    QList<Answer> answers;
    for (const KeyEntry& e : scoringKey())
        answers << (againstKey == (e.keyed == Answer::Yes) ? Answer::No : Answer::Yes);
    return answers;
}

}  // namespace

class TestScoringKey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void letters();
    void keyAgreesWithTheQuestionBank();
    void answerSets_data();
    void answerSets();
    void singleAnswers_data();
    void singleAnswers();
};

void TestScoringKey::letters()
{
    QString all;
    for (HollandType t : ALL_TYPES) {
        all += typeLetter(t);
        QCOMPARE(typeFromLetter(typeLetter(t)), t);
    }
    QCOMPARE(all, QStringLiteral("CRIESA"));
    // Lookup is case-sensitive: lowercase 'c' is refused, as are an unknown letter and a null
    // QChar.
    QVERIFY(!typeFromLetter(QLatin1Char('c')));
    QVERIFY(!typeFromLetter(QLatin1Char('X')));
    QVERIFY(!typeFromLetter(QChar()));
}

// The question bank's file names each item's type and keyed answer for
// the item writers; the program's key must say the same.
void TestScoringKey::keyAgreesWithTheQuestionBank()
{
    const QList<test::QuestionSeed> questions = test::seedQuestions();
    QCOMPARE(questions.size(), QUESTION_COUNT);
    for (int i = 0; i < QUESTION_COUNT; ++i) {
        const test::QuestionSeed& q = questions.at(i);
        const QByteArray where = "question " + QByteArray::number(i + 1);
        QVERIFY2(q.number == i + 1, where.constData());
        QVERIFY2(q.type.size() == 1 && typeFromLetter(q.type.at(0)) == scoringKey()[i].type, where.constData());
        QVERIFY2(q.keyed == (scoringKey()[i].keyed == Answer::Yes ? u"是" : u"否"), where.constData());
    }
}

void TestScoringKey::answerSets_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QList<int>>("expected");  // C R I E S A

    // Each type has ten items, so every 是 total plus its 否 total makes ten: 7+3, 5+5, 6+4, 7+3,
    // 4+6, 9+1.
    QTest::newRow("all 是") << QList<Answer>(QUESTION_COUNT, Answer::Yes) << QList<int>{7, 5, 6, 7, 4, 9};
    QTest::newRow("all 否") << QList<Answer>(QUESTION_COUNT, Answer::No) << QList<int>{3, 5, 4, 3, 6, 1};
    QTest::newRow("all keyed") << keyedAnswers(false) << QList<int>{10, 10, 10, 10, 10, 10};
    QTest::newRow("all against") << keyedAnswers(true) << QList<int>{0, 0, 0, 0, 0, 0};
}

void TestScoringKey::answerSets()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(QList<int>, expected);

    Scores scores;
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        scoreAnswer(scores, n, answers[n - 1]);
    QCOMPARE(QList<int>(scores.values.begin(), scores.values.end()), expected);
}

void TestScoringKey::singleAnswers_data()
{
    QTest::addColumn<int>("questionNo");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<std::optional<HollandType>>("expected");

    const std::optional<HollandType> none;
    QTest::newRow("32 否: the one 否-keyed A item") << 32 << Answer::No << std::optional(HollandType::A);
    QTest::newRow("32 是") << 32 << Answer::Yes << none;
    QTest::newRow("60 是: the last item") << 60 << Answer::Yes << std::optional(HollandType::E);
    QTest::newRow("1 否: the first item") << 1 << Answer::No << std::optional(HollandType::S);
    // Zero, one past the last item, negatives and the int extremes must each score nothing.
    for (int n : {0, 61, -1, INT_MIN, INT_MAX}) {
        QTest::addRow("%d 是", n) << n << Answer::Yes << none;
        QTest::addRow("%d 否", n) << n << Answer::No << none;
    }
}

void TestScoringKey::singleAnswers()
{
    QFETCH(int, questionNo);
    QFETCH(Answer, answer);
    QFETCH(std::optional<HollandType>, expected);

    QCOMPARE(scoredType(questionNo, answer), expected);

    Scores start;
    // Starting scores include negatives, values over ten and INT_MAX − 1. This shows a scored
    // answer adds exactly one, reaching INT_MAX at most, and that only the expected type changes.
    start.values = {-3, 0, 2, 10, 11, INT_MAX - 1};
    Scores scores = start;
    scoreAnswer(scores, questionNo, answer);
    Scores wanted = start;
    if (expected)
        ++wanted[*expected];
    QCOMPARE(scores, wanted);
}

QTEST_GUILESS_MAIN(TestScoringKey)
#include "test_scoringkey.moc"
