/*
 * Keeps each question's confirmed answer in a fixed array and keeps a caller-owned Scores in step
 * with it. confirm withdraws any earlier answer's point before it scores and stores the new one,
 * so a question never counts twice. All three methods ignore numbers outside 1 .. QUESTION_COUNT.
 */
#include "answerlog.h"

namespace veldantis {

namespace {
bool inRange(int questionNo)
{
    return questionNo >= 1 && questionNo <= QUESTION_COUNT;
}
}  // namespace

void AnswerLog::confirm(Scores& scores, int questionNo, Answer answer)
{
    if (!inRange(questionNo))
        return;
    withdraw(scores, questionNo);  // a question counts once, whatever happened before
    scoreAnswer(scores, questionNo, answer);
    m_answers[questionNo - 1] = answer;
}

void AnswerLog::withdraw(Scores& scores, int questionNo)
{
    if (!inRange(questionNo))
        return;
    auto& slot = m_answers[questionNo - 1];
    if (!slot)
        return;
    // Only a keyed answer gave a point, so only a keyed one takes one back. For example, question
    // 1 is keyed S on 否, so a stored 是 subtracts nothing.
    if (const auto type = scoredType(questionNo, *slot))
        --scores[*type];
    slot.reset();
}

std::optional<Answer> AnswerLog::confirmed(int questionNo) const
{
    if (!inRange(questionNo))
        return std::nullopt;
    return m_answers[questionNo - 1];
}

}  // namespace veldantis
