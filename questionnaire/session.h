#pragma once

#include "scoringkey.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace veldantis {

// One student's pass through the questionnaire, without any widget. The
// scores always equal the scoring key applied to the answers on record for
// questions 1 .. questionNo() - 1: stepping back to a question takes back
// the point its earlier answer gave.
class Session {
public:
    enum class Step {
        Advanced,         // the next question is current
        Completed,        // question 60 was confirmed: the test is complete
        NotLoggedIn,      // nothing changes
        AlreadyComplete,  // nothing changes
        NoAnswer,         // nothing changes
    };

    using Clock = std::function<QDateTime()>;
    // The clock that times the test; the system's UTC time unless replaced.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // A fresh assessment for `userName` over the question bank `questions`
    // (at least QUESTION_COUNT texts, question n at index n - 1). Question 1
    // is shown now: the test's start time.
    void start(const QString& userName, const QStringList& questions);
    // Confirms `answer` to the current question and moves on.
    Step confirm(std::optional<Answer> answer);
    // Back to the previous question, whose answer no longer counts. False,
    // and nothing changes, before login, once complete or on question 1.
    bool stepBack();
    // Takes `answers` as the answers to questions 1 .. N (at most
    // QUESTION_COUNT - 1 of them are used) and makes question N + 1 current.
    void restore(const std::vector<Answer>& answers);

    const QString& currentUserName() const { return m_userName; }
    int questionNo() const { return m_questionNo; }
    QString questionText() const;  // empty before login
    // The question as its label shows it: "<n>、<text>".
    QString questionLine() const;
    // Where the student stands: "第 <n> 题 / 共 60 题", on the last question
    // with the word that 下一题 now submits; empty before login.
    QString progressLine() const;
    // Answers on record that a logout without keeping them would lose: 0
    // before login and once the test is complete (its result is stored).
    int unfinishedAnswers() const;
    const Scores& scores() const { return m_scores; }
    bool loggedIn() const { return m_loggedIn; }
    bool complete() const { return m_complete; }
    QDateTime startedAt() const { return m_startedAt; }
    QDateTime completedAt() const { return m_completedAt; }  // invalid until complete
    std::optional<Answer> answerOnRecord(int questionNo) const;

private:
    void record(int questionNo, Answer answer);
    void withdraw(int questionNo);

    QString m_userName;
    QStringList m_questions;
    int m_questionNo = 1;
    Scores m_scores;
    std::array<std::optional<Answer>, QUESTION_COUNT> m_answers{};
    bool m_loggedIn = false;
    bool m_complete = false;
    Clock m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    QDateTime m_startedAt;
    QDateTime m_completedAt;
};

}  // namespace veldantis
