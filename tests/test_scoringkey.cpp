#include "scoringkey.h"

#include <QTest>

#include <climits>

using namespace veldantis;

Q_DECLARE_METATYPE(veldantis::Answer)
Q_DECLARE_METATYPE(std::optional<veldantis::HollandType>)

namespace {

// The key written out a second time, by type, the way the item writers keep
// it. The program holds it by question number; the two must agree.
struct TypeLists {
    HollandType type;
    QList<int> yes;
    QList<int> no;
};

const QList<TypeLists>& keyByType()
{
    static const QList<TypeLists> lists = {
        {HollandType::C, {7, 19, 29, 39, 41, 51, 57}, {5, 18, 40}},
        {HollandType::R, {2, 13, 22, 36, 43}, {14, 23, 44, 47, 48}},
        {HollandType::I, {6, 8, 20, 30, 31, 42}, {21, 55, 56, 58}},
        {HollandType::E, {11, 24, 28, 35, 38, 46, 60}, {3, 16, 25}},
        {HollandType::S, {26, 37, 52, 59}, {1, 12, 15, 27, 45, 53}},
        {HollandType::A, {4, 9, 10, 17, 33, 34, 49, 50, 54}, {32}},
    };
    return lists;
}

QList<Answer> keyedAnswers(bool againstKey)
{
    QList<Answer> answers(QUESTION_COUNT, Answer::Yes);
    for (const TypeLists& t : keyByType())
        for (int n : t.no)
            answers[n - 1] = Answer::No;
    if (againstKey)
        for (Answer& a : answers)
            a = a == Answer::Yes ? Answer::No : Answer::Yes;
    return answers;
}

}  // namespace

class TestScoringKey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void letters();
    void keyAgreesWithTypeLists();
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
    QVERIFY(!typeFromLetter(QLatin1Char('c')));
    QVERIFY(!typeFromLetter(QLatin1Char('X')));
    QVERIFY(!typeFromLetter(QChar()));
}

void TestScoringKey::keyAgreesWithTypeLists()
{
    QList<int> seen(QUESTION_COUNT + 1, 0);
    int yesKeyed = 0;
    for (const TypeLists& t : keyByType()) {
        QCOMPARE(t.yes.size() + t.no.size(), 10);
        yesKeyed += t.yes.size();
        for (int n : t.yes) {
            ++seen[n];
            QCOMPARE(scoredType(n, Answer::Yes), std::optional(t.type));
            QVERIFY(!scoredType(n, Answer::No));
            QCOMPARE(scoringKey()[n - 1].type, t.type);
            QCOMPARE(scoringKey()[n - 1].keyed, Answer::Yes);
        }
        for (int n : t.no) {
            ++seen[n];
            QCOMPARE(scoredType(n, Answer::No), std::optional(t.type));
            QVERIFY(!scoredType(n, Answer::Yes));
            QCOMPARE(scoringKey()[n - 1].type, t.type);
            QCOMPARE(scoringKey()[n - 1].keyed, Answer::No);
        }
    }
    QCOMPARE(yesKeyed, 38);
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        QVERIFY2(seen[n] == 1, qPrintable(QStringLiteral("question %1 listed %2 times").arg(n).arg(seen[n])));
}

void TestScoringKey::answerSets_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QList<int>>("expected");  // C R I E S A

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
    start.values = {-3, 0, 2, 10, 11, INT_MAX - 1};
    Scores scores = start;
    scoreAnswer(scores, questionNo, answer);
    Scores wanted = start;
    if (expected)
        ++wanted[*expected];
    QCOMPARE(scores, wanted);
}

QTEST_APPLESS_MAIN(TestScoringKey)
#include "test_scoringkey.moc"
