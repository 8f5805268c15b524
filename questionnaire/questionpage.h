#pragma once

#include "scoringkey.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QKeySequence;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace veldantis {

class Session;

// The progress line and its bar, in the free strip of 分组框5 between the
// buttons and the title picture.
inline const QRect PROGRESS_LINE_GEOMETRY{373, 208, 292, 22};
inline const QRect PROGRESS_BAR_GEOMETRY{671, 215, 102, 8};

// Page 1, 职业测评: one question at a time, answered 是 or 否.
class QuestionPage : public QWidget {
    Q_OBJECT
public:
    explicit QuestionPage(Session& session, QWidget* parent = nullptr);

    // Shows the session's current question with no answer chosen: after
    // Session::start or Session::restore.
    void showSessionStart();
    // Back to the page as it is before anyone logs in.
    void showLoggedOut();
    // While set, 下一题 on the completed test asks for its result to be
    // saved again instead of saying the test is over.
    void setSaveRetryPending(bool pending) { m_saveRetryPending = pending; }
    bool saveRetryPending() const { return m_saveRetryPending; }
    // A quiet line in place of the progress line while the answers are not
    // being kept (the store cannot be written); an empty text takes it away.
    void setKeepingStatus(const QString& text);

Q_SIGNALS:
    // The answers on record changed (下一题 before question 60, or 上一题);
    // sent before the new question shows.
    void answersChanged();
    // Question 60 has been confirmed and scored.
    void completed();
    // 下一题 on the completed test while its result is not yet saved.
    void saveRetryRequested();

private:
    void onAnswer(Answer answer);
    void onNext();
    void onPrevious();
    void onEnterKey();
    std::optional<Answer> selectedAnswer() const;
    void clearSelection();
    void showCurrentQuestion();
    void showProgress();
    void describeAnswers(const QString& question);
    void addShortcut(const QKeySequence& keys, const std::function<void()>& action);

    Session& m_session;
    QLabel* m_question = nullptr;
    QRadioButton* m_yes = nullptr;
    QRadioButton* m_no = nullptr;
    QLabel* m_echo = nullptr;
    QLabel* m_progress = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_keepingStatus = nullptr;  // made the first time it is needed
    bool m_saveRetryPending = false;
};

}  // namespace veldantis
