/*
 * Holds one student's pass through the questionnaire. start resets everything for a user, confirm
 * and stepBack move the current question forward and back, and restore rebuilds the answers from a
 * stored list. Every change to an answer goes through record and withdraw, which keep the scores
 * equal to the keyed answers on record. The replaceable clock supplies the start and completion
 * times.
 */
#include "session.h"

#include <algorithm>

namespace veldantis {

namespace {
bool inRange(int questionNo)
{
    return questionNo >= 1 && questionNo <= QUESTION_COUNT;
}
}  // namespace

void Session::start(const QString& userName, const QStringList& questions)
{
    m_userName = userName;
    m_questions = questions;
    m_questionNo = 1;
    m_scores = {};
    m_answers = {};
    m_loggedIn = true;
    m_complete = false;
    m_startedAt = m_clock();
    m_completedAt = QDateTime();
}

Session::Step Session::confirm(std::optional<Answer> answer)
{
    if (!m_loggedIn)
        return Step::NotLoggedIn;
    if (m_complete)
        return Step::AlreadyComplete;
    if (!answer)
        return Step::NoAnswer;
    record(m_questionNo, *answer);
    // Question 60 is recorded before the test completes. m_questionNo stays at 60, so questionLine
    // still names the last question.
    if (m_questionNo >= QUESTION_COUNT) {
        m_complete = true;
        m_completedAt = m_clock();
        return Step::Completed;
    }
    ++m_questionNo;
    return Step::Advanced;
}

bool Session::stepBack()
{
    if (!m_loggedIn || m_complete || m_questionNo <= 1)
        return false;
    // The question being left has no answer on record, since only confirm records one and it then
    // moves past it. So only the question stepped back to needs withdrawing.
    --m_questionNo;
    // The question is open again: its earlier answer no longer counts.
    withdraw(m_questionNo);
    return true;
}

void Session::restore(const std::vector<Answer>& answers)
{
    m_scores = {};
    m_answers = {};
    m_complete = false;
    // At most 59 answers are used, so a restored session is never complete: question 60 must still
    // be confirmed, which sets the completion time. For example, 12 answers make question 13
    // current; 70 answers stop at 59 and make question 60 current.
    const int given = int(std::min<size_t>(answers.size(), QUESTION_COUNT - 1));
    for (int n = 1; n <= given; ++n)
        record(n, answers[n - 1]);
    m_questionNo = given + 1;
}

QString Session::questionText() const
{
    // value() gives an empty string when the bank holds fewer texts than the question number.
    return m_loggedIn ? m_questions.value(m_questionNo - 1) : QString();
}

QString Session::questionLine() const
{
    return QString::number(m_questionNo) + QStringLiteral("、") + questionText();
}

QString Session::progressLine() const
{
    if (!m_loggedIn)
        return QString();
    if (m_complete)
        return QStringLiteral("已答完全部 %1 题，测评已完成").arg(QUESTION_COUNT);
    QString line = QStringLiteral("第 %1 题 / 共 %2 题").arg(m_questionNo).arg(QUESTION_COUNT);
    if (m_questionNo == QUESTION_COUNT)
        line += QStringLiteral("　最后一题：按“下一题”提交");
    return line;
}

int Session::unfinishedAnswers() const
{
    if (!m_loggedIn || m_complete)
        return 0;
    return int(std::count_if(m_answers.begin(), m_answers.end(), [](const auto& a) { return a.has_value(); }));
}

std::optional<Answer> Session::answerOnRecord(int questionNo) const
{
    return inRange(questionNo) ? m_answers[questionNo - 1] : std::nullopt;
}

void Session::record(int questionNo, Answer answer)
{
    withdraw(questionNo);  // a question counts once, whatever happened before
    scoreAnswer(m_scores, questionNo, answer);
    m_answers[questionNo - 1] = answer;
}

void Session::withdraw(int questionNo)
{
    // There is no range check here. Every caller passes only numbers in 1 .. QUESTION_COUNT.
    auto& slot = m_answers[questionNo - 1];
    if (!slot)
        return;
    if (const auto type = scoredType(questionNo, *slot))
        --m_scores[*type];
    slot.reset();
}

}  // namespace veldantis
