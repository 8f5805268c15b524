#pragma once

#include "scoringkey.h"

#include <QWidget>

#include <functional>
#include <optional>

class QKeySequence;
class QLabel;
class QPushButton;
class QRadioButton;

namespace veldantis {

class AssessmentDatabase;
struct AppState;

// Page 1, 职业测评: one question at a time, answered 是 or 否.
class QuestionPage : public QWidget {
    Q_OBJECT
public:
    QuestionPage(AppState& state, AssessmentDatabase& database, QWidget* parent = nullptr);

    // Shows question 1 of a fresh assessment. When the question table cannot
    // be read, nothing changes and the returned text says why; else it is empty.
    QString showFirstQuestion();

Q_SIGNALS:
    // Question 60 has been confirmed and scored.
    void completed();

private:
    void onAnswer(Answer answer);
    void onNext();
    void onPrevious();
    void onEnterKey();
    std::optional<Answer> selectedAnswer() const;
    void clearSelection();
    void showCurrentQuestion();
    void addShortcut(const QKeySequence& keys, const std::function<void()>& action);

    AppState& m_state;
    AssessmentDatabase& m_database;
    QLabel* m_question = nullptr;
    QRadioButton* m_yes = nullptr;
    QRadioButton* m_no = nullptr;
    QLabel* m_echo = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
};

}  // namespace veldantis
