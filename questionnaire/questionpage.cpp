/*
 * Builds the 职业测评 page at fixed geometry and turns clicks and keys into Session calls. Choosing 是
 * or 否 only echoes the choice and moves focus to 下一题. 下一题 passes the checked radio button to
 * Session::confirm and acts on the step it returns. After each change of question, the page clears
 * the selection, shows the new question and progress, and emits answersChanged or completed.
 * Screen readers are kept up to date through accessible names, descriptions and update events.
 */
#include "questionpage.h"

#include "content.h"
#include "controls.h"
#include "messagebox.h"
#include "session.h"
#include "typography.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace veldantis {

namespace {
const QString ANSWER_YES = QStringLiteral("是");
const QString ANSWER_NO = QStringLiteral("否");
// The question label shows this until login, and showLoggedOut puts it back.
const QString LOGGED_OUT_PROMPT = QStringLiteral("温馨提示：登陆后才能显示测试题目，进行测评！\r\n");
}  // namespace

QuestionPage::QuestionPage(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    auto* instructionsBox = makeGroupBox(this, QStringLiteral("分组框4"), onPage(2, 20, 790, 208));
    makeLabel(instructionsBox, QStringLiteral("标签8"), {1, 7, 786, 199},
              assetText(QStringLiteral("instructions")),
              {layoutFont(FACE_SONG, 20), BLUE, Frame::Raised, Qt::AlignLeft | Qt::AlignVCenter, true});

    auto* questionBox = makeGroupBox(this, QStringLiteral("分组框5"), onPage(2, 226, 788, 338));
    const QFont song20 = layoutFont(FACE_SONG, 20);
    m_question = makeLabel(questionBox, QStringLiteral("题目"), {17, 14, 672, 64},
                           LOGGED_OUT_PROMPT, {song20, BLACK});
    const QFont kai24 = layoutFont(FACE_KAI, 24);
    m_yes = makeRadio(questionBox, QStringLiteral("是"), {485, 80, 80, 24}, ANSWER_YES, kai24, BLUE);
    m_no = makeRadio(questionBox, QStringLiteral("否"), {575, 79, 70, 24}, ANSWER_NO, kai24, BLUE);
    makeLabel(questionBox, QStringLiteral("标签10"), {437, 112, 158, 56},
              QStringLiteral("您选择的答案是：\r\n"), {song20, BLACK});
    m_echo = makeLabel(questionBox, QStringLiteral("标签11"), {621, 112, 54, 56}, QString(),
                       {layoutFont(FACE_HEI, 35), RED});
    m_previous = makeButton(questionBox, QStringLiteral("上一题"), {469, 177, 88, 30},
                            QStringLiteral("上一题"), defaultFont());
    m_next = makeButton(questionBox, QStringLiteral("下一题"), {567, 177, 88, 30},
                        QStringLiteral("下一题"), defaultFont());
    makePicture(questionBox, QStringLiteral("图片框5"), {20, 89, 338, 240}, PICTURE_CARTOON, Frame::Line)
        ->setAccessibleName(QStringLiteral("插图：孩子问爸爸报什么专业好"));
    makePicture(questionBox, QStringLiteral("图片框6"), {373, 231, 400, 96}, PICTURE_TITLE, Frame::Line)
        ->setAccessibleName(QStringLiteral("标题图：穿西装的人与测评标题"));
    m_progress = makeLabel(questionBox, QStringLiteral("答题进度"), PROGRESS_LINE_GEOMETRY, QString(),
                           {defaultFont(), BLUE});
    m_progressBar = new QProgressBar(questionBox);
    m_progressBar->setObjectName(QStringLiteral("进度条"));
    m_progressBar->setGeometry(PROGRESS_BAR_GEOMETRY);
    m_progressBar->setRange(0, QUESTION_COUNT);
    m_progressBar->setTextVisible(false);
    m_progressBar->setAccessibleName(QStringLiteral("答题进度"));
    m_yes->setAccessibleName(QStringLiteral("是"));
    m_no->setAccessibleName(QStringLiteral("否"));
    m_previous->setAccessibleDescription(QStringLiteral("回到上一题重新作答"));
    m_next->setAccessibleDescription(QStringLiteral("确认答案并进入下一题；在本页任何位置按回车键也是下一题"));

    // Tab goes 是, 否, 下一题, 上一题, so moving forward reaches 下一题 straight after the answer.
    setTabOrder(m_yes, m_no);
    setTabOrder(m_no, m_next);
    setTabOrder(m_next, m_previous);

    // clicked fires on a user click or click(), but not on the setChecked calls in clearSelection,
    // so clearing the choice never echoes an answer.
    connect(m_yes, &QRadioButton::clicked, this, [this] { onAnswer(Answer::Yes); });
    connect(m_no, &QRadioButton::clicked, this, [this] { onAnswer(Answer::No); });
    connect(m_next, &QPushButton::clicked, this, &QuestionPage::onNext);
    connect(m_previous, &QPushButton::clicked, this, &QuestionPage::onPrevious);

    // Sixty answers by keyboard: 1/Y for 是, 2/N for 否, Return for 下一题
    // wherever the focus is; Space presses the focused button.
    const auto chooseYes = [this] { m_yes->click(); };
    const auto chooseNo = [this] { m_no->click(); };
    // Shortcuts go through click(), so a key acts like a mouse click: the radio button becomes
    // checked and onAnswer echoes it.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_1), QKeySequence(Qt::KeypadModifier | Qt::Key_1),
                                     QKeySequence(Qt::Key_Y)})
        addShortcut(keys, chooseYes);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_2), QKeySequence(Qt::KeypadModifier | Qt::Key_2),
                                     QKeySequence(Qt::Key_N)})
        addShortcut(keys, chooseNo);
    // All three keys go to onEnterKey, which clicks 下一题, so onNext runs once through the button's
    // clicked signal, the same as for the mouse.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                     QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)})
        addShortcut(keys, [this] { onEnterKey(); });
}

void QuestionPage::setKeepingStatus(const QString& text)
{
    // An empty text before the label exists needs no label, so the label is created only for the
    // first non-empty text.
    if (!m_keepingStatus) {
        if (text.isEmpty())
            return;
        // In the progress line's strip: while the answers are not kept this
        // says so in its place, and the bar beside it goes on showing progress.
        m_keepingStatus = makeLabel(m_next->parentWidget(), QStringLiteral("保存状态"), PROGRESS_LINE_GEOMETRY,
                                    QString(), {defaultFont(), RED});
    }
    m_keepingStatus->setText(text);
    m_keepingStatus->setAccessibleName(text);
    // The two labels share one geometry, so exactly one of them is visible at a time.
    m_keepingStatus->setVisible(!text.isEmpty());
    m_progress->setVisible(text.isEmpty());
}

void QuestionPage::addShortcut(const QKeySequence& keys, const std::function<void()>& action)
{
    // Window-wide, but only while this page is the one shown.
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    // action is captured by value, so the temporary lambdas passed in from the constructor stay
    // valid after this call returns.
    connect(shortcut, &QShortcut::activated, this, [this, action] {
        if (isVisible())
            action();
    });
}

void QuestionPage::showSessionStart()
{
    // The selection is cleared first, so no answer is preselected on the next question, even one
    // the student answered before stepping back.
    clearSelection();
    m_echo->clear();
    showCurrentQuestion();
}

void QuestionPage::onAnswer(Answer answer)
{
    m_echo->setText(answer == Answer::Yes ? ANSWER_YES : ANSWER_NO);
    m_next->setFocus();
}

void QuestionPage::onNext()
{
    // The session decides what happens and this page only reports it. Of the five steps, only
    // Completed and Advanced changed the answers on record.
    switch (m_session.confirm(selectedAnswer())) {
    case Session::Step::NotLoggedIn:
        notify(QStringLiteral("请先登陆或注册，再开始测评！"), QStringLiteral("尚未登陆"));
        return;
    case Session::Step::AlreadyComplete:
        // The flag is set from outside through setSaveRetryPending. It is read only here, after
        // the session has already refused a new answer.
        if (m_saveRetryPending) {
            Q_EMIT saveRetryRequested();
            return;
        }
        notify(QStringLiteral("本次测评已经完成，如需重新测评，请重新登陆。"), QStringLiteral("测评已完成"));
        return;
    case Session::Step::NoAnswer:
        notify(QStringLiteral("请选择答案后，再进行下一题！"), QStringLiteral("没有答题"));
        return;
    case Session::Step::Completed:
        // The page stays on question 60 with its answer still selected. Only the progress changes,
        // to the completed line and a full bar.
        showProgress();
        Q_EMIT completed();
        return;
    case Session::Step::Advanced:
        // This is emitted before showSessionStart, so receivers see the new record while the old
        // question is still on screen.
        Q_EMIT answersChanged();
        showSessionStart();
        return;
    }
}

void QuestionPage::onPrevious()
{
    // stepBack refuses before login, once the test is complete, and on question 1. In those cases
    // nothing is emitted and the selection stays.
    if (m_session.stepBack()) {
        Q_EMIT answersChanged();
        showSessionStart();
    }
}

void QuestionPage::onEnterKey()
{
    m_next->click();
}

void QuestionPage::showLoggedOut()
{
    clearSelection();
    m_echo->clear();
    m_question->setText(LOGGED_OUT_PROMPT);
    // An empty description leaves the radio buttons without a question for screen readers until
    // the next login.
    describeAnswers(QString());
    showProgress();
}

void QuestionPage::showProgress()
{
    // Questions confirmed so far fill the bar; the line names the one shown.
    const QString line = m_session.progressLine();
    m_progress->setText(line);
    m_progress->setAccessibleName(line.isEmpty() ? QStringLiteral("答题进度：尚未登陆") : line);
    int done = 0;
    // Before login the bar is empty. Once complete it is full, even though questionNo is still 60.
    // For example, on question 13 twelve questions are done and the bar is at 12.
    if (m_session.loggedIn())
        done = m_session.complete() ? QUESTION_COUNT : m_session.questionNo() - 1;
    m_progressBar->setValue(done);
    m_progressBar->setAccessibleDescription(QStringLiteral("已答 %1 题，共 %2 题").arg(done).arg(QUESTION_COUNT));
    // The event is built only while an assistive tool is listening. Only the label's name change
    // is announced; the bar gets no event.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(m_progress, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void QuestionPage::describeAnswers(const QString& question)
{
    // A screen reader tells which question 是 and 否 answer.
    for (QRadioButton* radio : {m_yes, m_no})
        radio->setAccessibleDescription(question);
}

std::optional<Answer> QuestionPage::selectedAnswer() const
{
    if (m_yes->isChecked())
        return Answer::Yes;
    if (m_no->isChecked())
        return Answer::No;
    return std::nullopt;
}

void QuestionPage::clearSelection()
{
    // An auto-exclusive radio button cannot be unchecked while it is exclusive.
    for (QRadioButton* radio : {m_yes, m_no}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

void QuestionPage::showCurrentQuestion()
{
    const QString line = m_session.questionLine();
    m_question->setText(line);
    describeAnswers(line);
    showProgress();
    // An Alert is sent as well as the name change, so the new question is offered for announcement
    // and not merely updated.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(m_question, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
        QAccessibleEvent alert(m_question, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

}  // namespace veldantis
