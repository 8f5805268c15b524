// The questionnaire's rules without a window: the scores always follow the
// answers on record, stepping back withdraws a point, question 60 completes.

#include "session.h"

#include <QTest>

using namespace veldantis;

namespace {

// 题n for each question n; scriptsKeepTheInvariant relies on that pattern when it checks the shown
// line as n、题n.
QStringList bank()
{
    QStringList texts;
    for (int n = 1; n <= QUESTION_COUNT; ++n)
        texts << QStringLiteral("题%1").arg(n);
    return texts;
}

// The scores the key gives the answers on record for questions before the current one.
Scores keyedScores(const Session& s)
{
    // Recounted from scratch through scoreAnswer, so comparing with s.scores() checks the running
    // tally against a fresh sum; questions with no answer on record add nothing.
    Scores expected;
    // When complete, every question counts, the last included; otherwise only those before the
    // current one.
    const int last = s.complete() ? QUESTION_COUNT : s.questionNo() - 1;
    for (int n = 1; n <= last; ++n)
        if (const auto answer = s.answerOnRecord(n))
            scoreAnswer(expected, n, *answer);
    return expected;
}

}  // namespace

class TestSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beforeLoginNothingMoves();
    void scriptsKeepTheInvariant_data();
    void scriptsKeepTheInvariant();
    void questionSixtyCompletesOnce();
    void startIsFresh();
    void restoreRecomputesTheScores();
    void timesComeFromTheClock();
};

// Before start() the session refuses confirm with NotLoggedIn, cannot step back, and keeps
// question 1 and zero scores.
void TestSession::beforeLoginNothingMoves()
{
    Session s;
    QCOMPARE(s.questionNo(), 1);
    QVERIFY(s.questionText().isEmpty());
    QCOMPARE(s.confirm(Answer::Yes), Session::Step::NotLoggedIn);
    QVERIFY(!s.stepBack());
    QCOMPARE(s.questionNo(), 1);
    QCOMPARE(s.scores(), Scores{});
}

void TestSession::scriptsKeepTheInvariant_data()
{
    // 'Y'/'N' confirm an answer, '<' steps back, '-' confirms with none chosen.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("questionNo");
    QTest::newRow("forward") << "NYNYYNNYNYNNYY" << 15;
    // YYYY reaches question 5, two steps back reach 3, and NNY ends on 6.
    QTest::newRow("back and change") << "YYYY<<NNY" << 6;
    // NNN reaches 4; three steps back reach 1 and the fourth does nothing, so YY ends on 3.
    QTest::newRow("back past the start") << "NNN<<<<YY" << 3;
    QTest::newRow("back and forth on one") << "Y<Y<Y<N" << 2;
    // A confirm with no answer chosen does not advance: Y reaches 2, - stays, N reaches 3, -
    // stays.
    QTest::newRow("no answer") << "Y-N-" << 3;
    // 20 Y reach 21, 15 steps back reach 6, 10 N reach 16.
    QTest::newRow("deep back") << QString(20, u'Y') + QString(15, u'<') + QString(10, u'N') << 16;
    // 59 N reach 60, two steps back reach 58, YY return to 60; question 60 itself is never
    // confirmed, so the session is not complete.
    QTest::newRow("to the last question") << QString(59, u'N') + QStringLiteral("<<YY") << 60;
}

void TestSession::scriptsKeepTheInvariant()
{
    QFETCH(QString, script);
    QFETCH(int, questionNo);
    Session s;
    s.start(QStringLiteral("student"), bank());
    // The checks run after every step, not only at the end, so a tally that drifts and later
    // recovers is still caught.
    for (const QChar step : script) {
        if (step == u'<')
            s.stepBack();
        else
            s.confirm(step == u'-' ? std::nullopt : std::optional(step == u'Y' ? Answer::Yes : Answer::No));
        QCOMPARE(s.scores(), keyedScores(s));
        QCOMPARE(s.questionLine(), QStringLiteral("%1、题%1").arg(s.questionNo()));
        // Nothing is on record from the current question on.
        for (int n = s.questionNo(); n <= QUESTION_COUNT; ++n)
            QVERIFY(!s.answerOnRecord(n));
    }
    QCOMPARE(s.questionNo(), questionNo);
    QVERIFY(!s.complete());
}

void TestSession::questionSixtyCompletesOnce()
{
    Session s;
    s.start(QStringLiteral("student"), bank());
    for (int n = 1; n < QUESTION_COUNT; ++n)
        QCOMPARE(s.confirm(scoringKey()[n - 1].keyed), Session::Step::Advanced);
    QCOMPARE(s.confirm(std::nullopt), Session::Step::NoAnswer);
    QCOMPARE(s.confirm(Answer::Yes), Session::Step::Completed);  // question 60 is keyed 是 for E
    QVERIFY(s.complete());
    QCOMPARE(s.questionNo(), 60);
    // Sixty keyed answers give ten for every one of the six types.
    QCOMPARE(s.scores().values, (std::array<int, TYPE_COUNT>{10, 10, 10, 10, 10, 10}));

    // After completion, confirm reports AlreadyComplete and stepBack refuses; position and scores
    // stay put.
    QCOMPARE(s.confirm(Answer::No), Session::Step::AlreadyComplete);
    QVERIFY(!s.stepBack());
    QCOMPARE(s.questionNo(), 60);
    QCOMPARE(s.scores().values, (std::array<int, TYPE_COUNT>{10, 10, 10, 10, 10, 10}));
}

void TestSession::startIsFresh()
{
    Session s;
    s.start(QStringLiteral("first"), bank());
    for (int i = 0; i < 5; ++i)
        s.confirm(Answer::No);
    QStringList other = bank();
    other[0] = QStringLiteral("另一题");
    s.start(QStringLiteral("second"), other);
    QCOMPARE(s.currentUserName(), QStringLiteral("second"));
    QCOMPARE(s.questionNo(), 1);
    QCOMPARE(s.scores(), Scores{});
    QVERIFY(!s.answerOnRecord(1));
    QCOMPARE(s.questionText(), QStringLiteral("另一题"));
}

void TestSession::restoreRecomputesTheScores()
{
    Session s;
    s.start(QStringLiteral("student"), bank());
    s.confirm(Answer::No);
    s.restore({Answer::Yes, Answer::Yes, Answer::No});  // 2 是 scores R, 3 否 scores E
    QCOMPARE(s.questionNo(), 4);
    QCOMPARE(s.answerOnRecord(3), std::optional(Answer::No));
    QCOMPARE(s.scores(), keyedScores(s));
    QCOMPARE(s.scores()[HollandType::R], 1);
    QCOMPARE(s.scores()[HollandType::E], 1);
    QCOMPARE(s.scores()[HollandType::S], 0);  // the answer before the restore is gone

    s.restore(std::vector<Answer>(QUESTION_COUNT, Answer::Yes));  // at most 59 are taken
    QCOMPARE(s.questionNo(), 60);
    // The 60th answer is not taken, so the session waits on question 60 and is not complete.
    QVERIFY(!s.answerOnRecord(60));
    QVERIFY(!s.complete());
    QCOMPARE(s.scores(), keyedScores(s));
}

QTEST_APPLESS_MAIN(TestSession)
// The test begins when question 1 is shown and ends when question 60 is
// confirmed; stepping about in between times nothing, a new start starts over.
void TestSession::timesComeFromTheClock()
{
    QDateTime now(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC);
    Session s;
    // The lambda holds now by reference, so each change to now below moves the session's clock.
    s.setClock([&now] { return now; });
    s.start(QStringLiteral("student"), bank());
    const QDateTime began = now;
    QCOMPARE(s.startedAt(), began);
    QVERIFY(!s.completedAt().isValid());
    for (int n = 1; n < QUESTION_COUNT; ++n) {
        now = now.addSecs(10);
        s.confirm(Answer::No);
    }
    now = now.addSecs(10);
    // At 600 seconds in, stepping back from 60 and confirming 59 again must not stamp a
    // completion.
    QVERIFY(s.stepBack());
    s.confirm(Answer::No);
    QVERIFY(!s.completedAt().isValid());
    now = now.addSecs(10);
    // Confirming 60 at 610 seconds stamps completedAt with exactly that time; startedAt is
    // untouched.
    QCOMPARE(s.confirm(Answer::No), Session::Step::Completed);
    const QDateTime ended = now;
    QCOMPARE(s.startedAt(), began);
    QCOMPARE(s.completedAt(), ended);
    now = now.addSecs(10);
    // A confirm after completion leaves completedAt at 610 seconds, not 620.
    QCOMPARE(s.confirm(Answer::No), Session::Step::AlreadyComplete);
    QCOMPARE(s.completedAt(), ended);

    // Restarting at 620 seconds takes that as the new start and clears the completion.
    s.start(QStringLiteral("student"), bank());
    QCOMPARE(s.startedAt(), now);
    QVERIFY(!s.completedAt().isValid());
}

#include "test_session.moc"
