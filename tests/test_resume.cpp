// An unfinished test taken up again at the next login, through the real
// window, when the resume setting is on; and nothing kept when it is off.

#include "guitest.h"

using namespace veldantis;
using namespace veldantis::test;

namespace {

const QString STUDENT = QStringLiteral("student");
const QString RESUME_TITLE = QStringLiteral("继续测评");

// 23 answers stand at the end of these presses: questions 5-6, 10-13 and
// 20-21 are stepped back to and answered anew, some with the other answer.
const QString FIRST_SITTING = QStringLiteral("YNYNYN<<NY" "YNYNYNY<<<<YNNY" "YYNYNYNY<<NY" "NY");

struct Outcome {
    QVariantList scoresAndCode;  // C, R, I, E, S, A, Result of the user's row
    qint64 keptAnswers = 0;
};

Outcome outcomeOf(const QString& path)
{
    // value(0) gives an empty list when the user has no row. The count covers every row in
    // "未完成答案", whoever it belongs to.
    RawSql sql(path);
    return {sql.rows(QStringLiteral("SELECT C, R, I, E, S, A, \"Result\" FROM \"用户\" WHERE name = ?"), {STUDENT})
                .value(0),
            sql.value(QStringLiteral("SELECT COUNT(*) FROM \"未完成答案\"")).toLongLong()};
}

// A window over `path`, as the program builds it at start-up.
struct Seat {
    // The store is declared before the window and so is built first, and the window is given it.
    // Resume is set before any login.
    explicit Seat(const QString& path, bool resume) : store(StoreLocation::fromString(path)), window(store)
    {
        window.setResumeEnabled(resume);
    }
    template <typename T = QWidget>
    T* control(const QString& name) { return window.findChild<T*>(name); }
    void click(const QString& name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    void login()
    {
        control<QLineEdit>(QStringLiteral("编辑框1"))->setText(STUDENT);
        control<QLineEdit>(QStringLiteral("编辑框2"))->setText(QStringLiteral("pw"));
        click(QStringLiteral("登陆"));
    }
    void press(QChar step)
    {
        // 'Y' and 'N' click an answer and then "下一题". '<' clicks only "上一题".
        if (step != u'<')
            click(step == u'Y' ? QStringLiteral("是") : QStringLiteral("否"));
        click(step == u'<' ? QStringLiteral("上一题") : QStringLiteral("下一题"));
    }
    void answerUpTo60(const std::array<Answer, QUESTION_COUNT>& answers)
    {
        // The loop starts from the session's current question, so after a resume only the
        // remaining questions are answered.
        for (int n = window.session().questionNo(); n <= QUESTION_COUNT; ++n)
            press(answers[n - 1] == Answer::Yes ? u'Y' : u'N');
    }

    Store store;
    MainWindow window;
};

// The test taken in one sitting with `answers`, in a file of its own.
Outcome uninterrupted(const std::array<Answer, QUESTION_COUNT>& answers)
{
    // A separate fixture with its own file gives the reference result to compare with.
    WindowFixture f;
    f.registerUser(STUDENT);
    for (const Answer a : answers)
        f.answerAndNext(a);
    return outcomeOf(f.databasePath());
}

}  // namespace

class TestResume : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nextLoginAsksAndGoesOnOrStartsAfresh_data();
    void nextLoginAsksAndGoesOnOrStartsAfresh();
    void resumeOffKeepsNothingAndAsksNothing();
    void failedWriteIsToldAndMadeGoodLater();
};

void TestResume::nextLoginAsksAndGoesOnOrStartsAfresh_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("是 goes on at question 24") << true;
    QTest::newRow("否 starts at question 1") << false;
}

void TestResume::nextLoginAsksAndGoesOnOrStartsAfresh()
{
    QFETCH(bool, goOn);
    MessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    // These answers are used for questions 24 to 60 when the test goes on, and for all 60 when it
    // starts afresh.
    const auto rest = answersFor(scoresOf({3, 7, 2, 9, 5, 4}));
    std::array<Answer, QUESTION_COUNT> finalAnswers = rest;
    {
        Seat first(path, true);
        first.click(QStringLiteral("注册"));  // empty boxes: refused, nothing happens
        first.control<QLineEdit>(QStringLiteral("编辑框1"))->setText(STUDENT);
        first.control<QLineEdit>(QStringLiteral("编辑框2"))->setText(QStringLiteral("pw"));
        first.click(QStringLiteral("注册"));
        for (const QChar step : FIRST_SITTING)
            first.press(step);
        QCOMPARE(first.window.session().questionNo(), 24);
        // Questions 1 to 23 take the answers the session kept after the steps back, not the
        // answers first pressed.
        for (int n = 1; n <= 23; ++n)
            finalAnswers[n - 1] = *first.window.session().answerOnRecord(n);
        // Each of the 23 answers standing at this point has its own kept row.
        QCOMPARE(outcomeOf(path).keptAnswers, 23);
    }  // the window is closed in the middle of the test

    messages.clear();
    // This sets the reply the recorder gives to the resume question at the next login.
    messages.setNextAnswer(goOn);
    Seat second(path, true);
    second.login();
    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("登陆成功"), RESUME_TITLE}));
    QCOMPARE(messages.messages.last().kind, MessageRecorder::Kind::Question);
    QCOMPARE(messages.messages.last().text, QStringLiteral("上次的测评尚未完成，已回答 23 题。是否从第 24 题继续？"));

    const Session& session = second.window.session();
    QCOMPARE(session.questionNo(), goOn ? 24 : 1);
    // The question label begins with its number, followed by "、".
    QCOMPARE(second.control<QLabel>(QStringLiteral("题目"))->text().section(u'、', 0, 0),
             QString::number(session.questionNo()));
    // Starting afresh deletes the kept answers, while going on leaves all 23.
    QCOMPARE(outcomeOf(path).keptAnswers, goOn ? 23 : 0);
    if (goOn) {
        Scores restored;
        // Scoring the 23 kept answers from scratch must give the restored session scores.
        for (int n = 1; n <= 23; ++n)
            scoreAnswer(restored, n, finalAnswers[n - 1]);
        QCOMPARE(session.scores(), restored);
        // Stepping back into the restored answers takes back question 23's point.
        second.press(u'<');
        QCOMPARE(session.questionNo(), 23);
        QVERIFY(!session.answerOnRecord(23));
        // The kept row for question 23 is deleted as well.
        QCOMPARE(outcomeOf(path).keptAnswers, 22);
    } else {
        QCOMPARE(session.scores(), Scores());
        // Starting afresh means all 60 answers come from rest.
        finalAnswers = rest;
    }
    second.answerUpTo60(finalAnswers);
    QVERIFY(session.complete());

    const Outcome finished = outcomeOf(path);
    // The kept answers are cleared once the test is complete.
    QCOMPARE(finished.keptAnswers, 0);
    // Taking the test in two sittings must store the same scores and code as one sitting with the
    // same 60 answers.
    QCOMPARE(finished.scoresAndCode, uninterrupted(finalAnswers).scoresAndCode);
}

void TestResume::resumeOffKeepsNothingAndAsksNothing()
{
    MessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    {
        Seat first(path, false);
        first.control<QLineEdit>(QStringLiteral("编辑框1"))->setText(STUDENT);
        first.control<QLineEdit>(QStringLiteral("编辑框2"))->setText(QStringLiteral("pw"));
        first.click(QStringLiteral("注册"));
        for (int n = 1; n <= 23; ++n)
            first.press(u'Y');
        // With resume off, 23 answers leave nothing in "未完成答案".
        QCOMPARE(outcomeOf(path).keptAnswers, 0);
    }
    // Answers kept while the setting was on are not offered while it is off.
    {
        RawSql sql(path);
        // A kept answer is planted directly in the file to check that it is not offered.
        QVERIFY(sql.exec(QStringLiteral("INSERT INTO \"未完成答案\" (name, \"题号\", \"答案\") VALUES (?, 1, '是')"),
                         {STUDENT}));
    }
    messages.clear();
    Seat second(path, false);
    second.login();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("登陆成功")});
    QCOMPARE(second.window.session().questionNo(), 1);
    second.press(u'N');
    // The count stays at one after question 1 is answered with resume off.
    QCOMPARE(outcomeOf(path).keptAnswers, 1);
}

void TestResume::failedWriteIsToldAndMadeGoodLater()
{
    MessageRecorder messages;
    WindowFixture f;
    f.window->setResumeEnabled(true);
    f.registerUser(STUDENT);
    f.answerAndNext(Answer::Yes);
    RawSql sql(f.databasePath());
    // Every insert into "未完成答案" now aborts with "disk full", starting with question 2.
    QVERIFY(sql.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"未完成答案\" "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    messages.clear();
    f.answerAndNext(Answer::No);
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("保存失败")});
    QVERIFY(messages.messages.first().detail.contains(QStringLiteral("disk full")));
    QCOMPARE(f.window->session().questionNo(), 3);  // the student goes on
    // The answer stays in the session even though writing it failed.
    QCOMPARE(f.window->session().answerOnRecord(2), std::optional(Answer::No));

    // One notice: after it, a quiet line on the page while it lasts.
    auto* status = f.window->findChild<QLabel*>(QStringLiteral("保存状态"));
    auto* progress = f.window->findChild<QLabel*>(QStringLiteral("答题进度"));
    QVERIFY(status && !status->isHidden());
    // It takes the progress line's place, whole, and nothing else's.
    QVERIFY(progress && progress->isHidden());
    // The status takes exactly the geometry of the progress line, and its text fits within that
    // width.
    QCOMPARE(status->geometry(), progress->geometry());
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
    // Three more failed writes raise no further message box, and the status stays shown.
    for (int n = 0; n < 3; ++n)
        f.answerAndNext(Answer::Yes);
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("保存失败")});
    QVERIFY(!status->isHidden());

    QVERIFY(sql.exec(QStringLiteral("DROP TRIGGER refuse")));
    messages.clear();
    f.answerAndNext(Answer::Yes);
    QVERIFY(messages.messages.isEmpty());
    QVERIFY(status->isHidden());
    QVERIFY(!progress->isHidden());
    // Once the trigger is dropped, the next write brings the file fully up to date: questions 2 to
    // 5, which failed earlier, are there along with 1 and 6.
    QCOMPARE(sql.rows(QStringLiteral("SELECT \"题号\", \"答案\" FROM \"未完成答案\" ORDER BY \"题号\"")),
             (QList<QVariantList>{{1, QStringLiteral("是")},
                                  {2, QStringLiteral("否")},
                                  {3, QStringLiteral("是")},
                                  {4, QStringLiteral("是")},
                                  {5, QStringLiteral("是")},
                                  {6, QStringLiteral("是")}}));
}

QTEST_MAIN(TestResume)
#include "test_resume.moc"
