#include "questionpage.h"

#include "content.h"
#include "controls.h"
#include "messagebox.h"
#include "session.h"
#include "typography.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace veldantis {

namespace {
const QString ANSWER_YES = QStringLiteral("是");
const QString ANSWER_NO = QStringLiteral("否");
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
                           QStringLiteral("温馨提示：登陆后才能显示测试题目，进行测评！\r\n"),
                           {song20, BLACK});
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
    makePicture(questionBox, QStringLiteral("图片框5"), {20, 89, 338, 240}, PICTURE_CARTOON, Frame::Line);
    makePicture(questionBox, QStringLiteral("图片框6"), {373, 231, 400, 96}, PICTURE_TITLE, Frame::Line);

    setTabOrder(m_yes, m_no);
    setTabOrder(m_no, m_next);
    setTabOrder(m_next, m_previous);

    connect(m_yes, &QRadioButton::clicked, this, [this] { onAnswer(Answer::Yes); });
    connect(m_no, &QRadioButton::clicked, this, [this] { onAnswer(Answer::No); });
    connect(m_next, &QPushButton::clicked, this, &QuestionPage::onNext);
    connect(m_previous, &QPushButton::clicked, this, &QuestionPage::onPrevious);

    // Sixty answers by keyboard: 1/Y for 是, 2/N for 否, Return for the
    // focused button (下一题 when no button has the focus).
    const auto chooseYes = [this] { m_yes->click(); };
    const auto chooseNo = [this] { m_no->click(); };
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_1), QKeySequence(Qt::KeypadModifier | Qt::Key_1),
                                     QKeySequence(Qt::Key_Y)})
        addShortcut(keys, chooseYes);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_2), QKeySequence(Qt::KeypadModifier | Qt::Key_2),
                                     QKeySequence(Qt::Key_N)})
        addShortcut(keys, chooseNo);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                     QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)})
        addShortcut(keys, [this] { onEnterKey(); });
}

void QuestionPage::addShortcut(const QKeySequence& keys, const std::function<void()>& action)
{
    // Window-wide, but only while this page is the one shown.
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, action] {
        if (isVisible())
            action();
    });
}

void QuestionPage::showSessionStart()
{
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
    switch (m_session.confirm(selectedAnswer())) {
    case Session::Step::NotLoggedIn:
        notify(QStringLiteral("请先登陆或注册，再开始测评！"), QStringLiteral("尚未登陆"));
        return;
    case Session::Step::AlreadyComplete:
        notify(QStringLiteral("本次测评已经完成，如需重新测评，请重新登陆。"), QStringLiteral("测评已完成"));
        return;
    case Session::Step::NoAnswer:
        notify(QStringLiteral("请选择答案后，再进行下一题！"), QStringLiteral("没有答题"));
        return;
    case Session::Step::Completed:
        Q_EMIT completed();
        return;
    case Session::Step::Advanced:
        Q_EMIT answersChanged();
        showSessionStart();
        return;
    }
}

void QuestionPage::onPrevious()
{
    if (m_session.stepBack()) {
        Q_EMIT answersChanged();
        showSessionStart();
    }
}

void QuestionPage::onEnterKey()
{
    if (m_previous->hasFocus())
        m_previous->click();
    else
        m_next->click();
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
    m_question->setText(m_session.questionLine());
}

}  // namespace veldantis
