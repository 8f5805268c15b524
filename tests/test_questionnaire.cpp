// The questionnaire through the real window and a real database file.

#include "controls.h"
#include "guitest.h"

#include <QApplication>
#include <QProgressBar>
#include <QRadioButton>

using namespace veldantis;
using namespace veldantis::test;

namespace {

// A script of presses: 'Y' and 'N' answer and press 下一题, '<' presses 上一题.
// The expected scores follow from the answers that stand confirmed at the end.
struct Walk {
    // Position the script expects the window to be on, counting from 1 like
    // session().questionNo().
    int questionNo = 1;
    // One slot per question; a slot holds an answer only while it stands confirmed, so stepping
    // back empties it again.
    std::array<std::optional<Answer>, QUESTION_COUNT> confirmed{};

    // Mirrors one press. For example "YYYY<<NNY": four Y confirm 1 to 4 and reach 5, the two '<'
    // go back to 3 and clear 4 and 3, N N confirm 3 and 4 as No, and Y confirms 5, ending on
    // question 6. Any step other than '<' or 'Y' counts as No.
    void apply(QChar step)
    {
        if (step == QLatin1Char('<')) {
            if (questionNo > 1)
                confirmed[--questionNo - 1].reset();
            return;
        }
        confirmed[questionNo - 1] = step == QLatin1Char('Y') ? Answer::Yes : Answer::No;
        // On the last question the position stays put, so a later answer there replaces the stored
        // one.
        if (questionNo < QUESTION_COUNT)
            ++questionNo;
    }

    // A type gains one point for each confirmed answer that equals its question's keyed answer in
    // scoringKey(); empty slots and answers against the key add nothing.
    Scores expectedScores() const
    {
        Scores s;
        for (int n = 1; n <= QUESTION_COUNT; ++n) {
            if (confirmed[n - 1] && scoringKey()[n - 1].keyed == *confirmed[n - 1])
                ++s[scoringKey()[n - 1].type];
        }
        return s;
    }
};

// Registers a user on construction; without one the window refuses 下一题 and 上一题, as
// beforeLoginNextAndPreviousDoNotMove shows.
class QuestionFixture : public WindowFixture {
public:
    QuestionFixture() { registerUser(QStringLiteral("student")); }

    // Checks both the session's counter and the 题目 label, which must read the number, then 、, then
    // that question's text.
    void checkPosition(int questionNo) const
    {
        QCOMPARE(window->session().questionNo(), questionNo);
        QCOMPARE(labelText(QStringLiteral("题目")),
                 QString::number(questionNo) + QStringLiteral("、") + questionText(questionNo));
    }

    // The state a fresh question must show: neither 是 nor 否 checked and the 标签11 echo blank.
    bool noAnswerSelected() const
    {
        return !control<QRadioButton>(QStringLiteral("是"))->isChecked() &&
               !control<QRadioButton>(QStringLiteral("否"))->isChecked() &&
               labelText(QStringLiteral("标签11")).isEmpty();
    }
};

}  // namespace

class TestQuestionnaire : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answerIsEchoedAndFocusMovesOn();
    void scriptsKeepScoresRight_data();
    void scriptsKeepScoresRight();
    void nextWithoutAnswerChangesNothing();
    void previousOnQuestionOneChangesNothing();
    void questionSixtyCompletesExactlyOnce();
    void beforeLoginNextAndPreviousDoNotMove();
    void fullPassByKeyboardAlone();
    void progressLineFollowsTheQuestion();
};

// Selecting an answer echoes it in 标签11 and moves focus to 下一题; a second choice replaces both the
// echo and the check, and nothing is scored until 下一题.
void TestQuestionnaire::answerIsEchoedAndFocusMovesOn()
{
    MessageRecorder messages;
    QuestionFixture f;
    f.show();
    f.answer(Answer::Yes);
    QCOMPARE(f.labelText(QStringLiteral("标签11")), QStringLiteral("是"));
    // QTRY_COMPARE retries until the focus arrives or the timeout passes, so a focus change
    // delivered after the click still passes.
    QTRY_COMPARE(QApplication::focusWidget(), f.control(QStringLiteral("下一题")));
    f.answer(Answer::No);
    QCOMPARE(f.labelText(QStringLiteral("标签11")), QStringLiteral("否"));
    QVERIFY(!f.control<QRadioButton>(QStringLiteral("是"))->isChecked());
    QCOMPARE(f.window->session().scores(), Scores{});  // nothing counts before 下一题
    f.next();
    // Question 1 is keyed 否 for S: the last choice is the one that counts.
    QCOMPARE(f.window->session().scores(), scoresOf({0, 0, 0, 0, 1, 0}));
    // After 下一题 the next question shows no leftover selection.
    QVERIFY(f.noAnswerSelected());
    f.checkPosition(2);
    QVERIFY(messages.messages.isEmpty());
}

// Walk turns each row into expected scores. "deep back" reaches 21, steps back to 6, then answers
// 6 to 15 and ends on 16; "to the last question" answers 1 to 59, steps back to 58, then confirms
// 58 and 59 and ends on 60; "back to the start" shows a fourth '<' on question 1 doing nothing.
void TestQuestionnaire::scriptsKeepScoresRight_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("forward") << "NYNYYNNYNYNNYY";
    QTest::newRow("back and change") << "YYYY<<NNY";
    QTest::newRow("back to the start") << "NNN<<<<YY";
    QTest::newRow("back and forth on one") << "Y<Y<Y<N";
    QTest::newRow("deep back") << QString(20, QLatin1Char('Y')) + QString(15, QLatin1Char('<')) +
                                      QString(10, QLatin1Char('N'));
    QTest::newRow("to the last question") << QString(59, QLatin1Char('N')) + QStringLiteral("<<YY");
}

// After every step the session's scores, position and blank answer controls must agree with Walk,
// and no message may appear in the whole run.
void TestQuestionnaire::scriptsKeepScoresRight()
{
    QFETCH(QString, script);
    MessageRecorder messages;
    QuestionFixture f;
    Walk walk;
    for (const QChar step : script) {
        if (step == QLatin1Char('<')) {
            // Question 1 is skipped because 上一题 does not move there, so the selection would stay
            // on screen and noAnswerSelected would fail.
            if (walk.questionNo > 1)
                f.answer(Answer::Yes);  // a selection left on screen must not count either
            f.previous();
        } else {
            f.answerAndNext(step == QLatin1Char('Y') ? Answer::Yes : Answer::No);
        }
        walk.apply(step);
        QCOMPARE(f.window->session().scores(), walk.expectedScores());
        f.checkPosition(walk.questionNo);
        QVERIFY(f.noAnswerSelected());
        // No type's score may leave the range 0 to 10 at any step.
        for (const int score : f.window->session().scores().values)
            QVERIFY(score >= 0 && score <= 10);
    }
    QVERIFY(messages.messages.isEmpty());
}

// 下一题 on question 8 without a selection raises one 没有答题 message and leaves scores and position as
// they were.
void TestQuestionnaire::nextWithoutAnswerChangesNothing()
{
    MessageRecorder messages;
    QuestionFixture f;
    // i % 2 gives No, Yes, No, … for questions 1 to 7, ending on question 8.
    for (int i = 0; i < 7; ++i)
        f.answerAndNext(i % 2 ? Answer::Yes : Answer::No);
    const Scores scores = f.window->session().scores();
    f.next();
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("请选择答案后，再进行下一题！"));
    QCOMPARE(messages.messages[0].title, QStringLiteral("没有答题"));
    QCOMPARE(f.window->session().scores(), scores);
    f.checkPosition(8);
}

// On question 1, 上一题 twice neither moves nor clears the selected 否, and nothing is scored.
void TestQuestionnaire::previousOnQuestionOneChangesNothing()
{
    MessageRecorder messages;
    QuestionFixture f;
    f.answer(Answer::No);
    f.previous();
    f.previous();
    f.checkPosition(1);
    QVERIFY(f.control<QRadioButton>(QStringLiteral("否"))->isChecked());
    QCOMPARE(f.labelText(QStringLiteral("标签11")), QStringLiteral("否"));
    QCOMPARE(f.window->session().scores(), Scores{});
    QVERIFY(messages.messages.isEmpty());
}

// Questions 1 to 59 raise no message; only the press on 60 completes the test, shows 测试完成 once,
// keeps the position at 60 and switches to page 2.
void TestQuestionnaire::questionSixtyCompletesExactlyOnce()
{
    MessageRecorder messages;
    QuestionFixture f;
    const auto answers = answersFor(scoresOf({2, 4, 6, 8, 10, 0}));
    for (int n = 1; n < QUESTION_COUNT; ++n)
        f.answerAndNext(answers[n - 1]);
    f.checkPosition(60);
    QVERIFY(messages.messages.isEmpty());

    f.answerAndNext(answers[59]);  // question 60 is keyed 是 for E
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("测试完成")});
    QCOMPARE(f.window->session().questionNo(), 60);
    QCOMPARE(f.window->session().scores(), scoresOf({2, 4, 6, 8, 10, 0}));
    QCOMPARE(f.currentPage(), 2);

    // Further presses change nothing: no second scoring, pipeline or write.
    RawSql sql(f.databasePath());
    // A marker in every Result column reveals whether any later press writes a result again.
    QVERIFY(sql.exec(QStringLiteral("UPDATE \"用户\" SET \"Result\" = 'marker'")));
    f.window->tabs()->setCurrentIndex(1);
    messages.clear();
    f.next();
    f.previous();
    f.answerAndNext(Answer::Yes);
    // After completion the three press sequences yield exactly two 测评已完成 messages, and position,
    // scores and the marker stay unchanged.
    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("测评已完成"), QStringLiteral("测评已完成")}));
    QCOMPARE(messages.messages[0].text, QStringLiteral("本次测评已经完成，如需重新测评，请重新登陆。"));
    QCOMPARE(f.window->session().questionNo(), 60);
    QCOMPARE(f.window->session().scores(), scoresOf({2, 4, 6, 8, 10, 0}));
    QCOMPARE(sql.value(QStringLiteral("SELECT \"Result\" FROM \"用户\"")).toString(), QStringLiteral("marker"));
}

// Without a login, answering still echoes in 标签11, but 下一题 and 上一题 together raise a single 尚未登陆
// message and leave the 题目 hint in place.
void TestQuestionnaire::beforeLoginNextAndPreviousDoNotMove()
{
    MessageRecorder messages;
    WindowFixture f;
    const QString hint = f.labelText(QStringLiteral("题目"));
    f.window->tabs()->setCurrentIndex(1);
    f.answer(Answer::Yes);
    QCOMPARE(f.labelText(QStringLiteral("标签11")), QStringLiteral("是"));
    f.next();
    f.previous();
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("请先登陆或注册，再开始测评！"));
    QCOMPARE(messages.messages[0].title, QStringLiteral("尚未登陆"));
    QCOMPARE(f.window->session().questionNo(), 1);
    QCOMPARE(f.window->session().scores(), Scores{});
    QCOMPARE(f.labelText(QStringLiteral("题目")), hint);
    // No database file exists afterwards, so nothing was written before login.
    QVERIFY(!QFile::exists(f.databasePath()));
}

// Answers all 60 questions by keys only, so every answer key and both Enter keys are each used on
// half the questions.
void TestQuestionnaire::fullPassByKeyboardAlone()
{
    MessageRecorder messages;
    QuestionFixture f;
    f.show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const auto answers = answersFor(scoresOf({10, 0, 5, 5, 3, 7}));
    const int yesKeys[] = {Qt::Key_1, Qt::Key_Y};
    const int noKeys[] = {Qt::Key_2, Qt::Key_N};
    const int enterKeys[] = {Qt::Key_Return, Qt::Key_Enter};
    for (int n = 1; n <= QUESTION_COUNT; ++n) {
        const bool yes = answers[n - 1] == Answer::Yes;
        // Odd n uses Key_Y or Key_N, even n uses Key_1 or Key_2.
        QTest::keyClick(f.window.get(), Qt::Key(yes ? yesKeys[n % 2] : noKeys[n % 2]));
        QCOMPARE(f.labelText(QStringLiteral("标签11")), yes ? QStringLiteral("是") : QStringLiteral("否"));
        // Odd n sends Key_Enter with KeypadModifier, the keypad's Enter; even n sends Return.
        QTest::keyClick(f.window.get(), Qt::Key(enterKeys[n % 2]), n % 2 ? Qt::KeypadModifier : Qt::NoModifier);
        // Question 60 completes the test instead of advancing, so only earlier presses are checked
        // for a move.
        if (n < QUESTION_COUNT)
            QCOMPARE(f.window->session().questionNo(), n + 1);
    }
    QCOMPARE(f.window->session().scores(), scoresOf({10, 0, 5, 5, 3, 7}));
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("测试完成")});

    // The keys belong to the questionnaire only while its page is shown.
    f.window->tabs()->setCurrentIndex(0);
    // On tab 0 the typed letters, digits and Return stay text in 编辑框1 and neither answer nor
    // submit, so the title list is still the single 测试完成.
    auto* name = f.control<QLineEdit>(QStringLiteral("编辑框1"));
    name->clear();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Yun12"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(name->text(), QStringLiteral("Yun12"));
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("测试完成")});

    // Return means 下一题 even on a focused 上一题; Space presses the button.
    f.registerUser(QStringLiteral("again"));
    // A new user starts on question 1: Y and Return reach 2, N selects there, Return on the
    // focused 上一题 advances to 3 with focus left on it, and Space then presses 上一题 back to 2.
    QTest::keyClick(f.window.get(), Qt::Key_Y);
    QTest::keyClick(f.window.get(), Qt::Key_Return);
    QTest::keyClick(f.window.get(), Qt::Key_N);
    f.control(QStringLiteral("上一题"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    f.checkPosition(3);
    QVERIFY(f.control(QStringLiteral("上一题"))->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    f.checkPosition(2);
}

// The progress line is empty before login, then reads 第 n 题 / 共 60 题 with the bar at n - 1, and
// both clear when the session ends.
void TestQuestionnaire::progressLineFollowsTheQuestion()
{
    MessageRecorder messages;
    WindowFixture f;
    auto* line = f.control<QLabel>(QStringLiteral("答题进度"));
    auto* bar = f.control<QProgressBar>(QStringLiteral("进度条"));
    QVERIFY(line && bar);
    QVERIFY(line->text().isEmpty());
    f.registerUser(QStringLiteral("student"));

    // The bar counts questions passed, so question 31 expects 30; the line's accessible name must
    // equal its text and the text must fit its label.
    const auto expectAt = [&](int questionNo, const QString& text, int done) {
        QCOMPARE(f.window->session().questionNo(), questionNo);
        QCOMPARE(line->text(), text);
        QCOMPARE(line->accessibleName(), text);  // what a screen reader says
        QVERIFY2(labelTextFits(line), qPrintable(text));
        QCOMPARE(bar->value(), done);
        QCOMPARE(bar->accessibleName(), QStringLiteral("答题进度"));
    };
    expectAt(1, QStringLiteral("第 1 题 / 共 60 题"), 0);
    // Thirty Yes answers move from question 1 to 31.
    for (int n = 1; n < 31; ++n)
        f.answerAndNext(Answer::Yes);
    expectAt(31, QStringLiteral("第 31 题 / 共 60 题"), 30);
    f.previous();  // a step back takes the bar back too
    expectAt(30, QStringLiteral("第 30 题 / 共 60 题"), 29);
    // Answering 30 to 59 with No reaches 60, whose line adds the hint that 下一题 submits.
    for (int n = 30; n < 60; ++n)
        f.answerAndNext(Answer::No);
    expectAt(60, QStringLiteral("第 60 题 / 共 60 题　最后一题：按“下一题”提交"), 59);
    f.window->tabs()->setCurrentIndex(1);
    f.answerAndNext(Answer::No);
    QVERIFY(f.window->session().complete());
    // Completion fills the bar to 60 and drops the last-question hint.
    QCOMPARE(bar->value(), 60);
    QVERIFY(!line->text().contains(QStringLiteral("最后一题")));
    f.window->endSession();
    // endSession empties the line and resets the bar to 0.
    QVERIFY(line->text().isEmpty());
    QCOMPARE(bar->value(), 0);
}

QTEST_MAIN(TestQuestionnaire)
#include "test_questionnaire.moc"
