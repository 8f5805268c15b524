/*
 * Routes every dialog through free functions that either run a modal, parentless Qt box or, while
 * a MessageRecorder lives, log the call and answer from its queues. The recorder registers itself
 * in a file-wide pointer when built and clears it when destroyed, so each function checks that
 * pointer first. There are three FIFO queues: yes/no answers, file names (save, open and folder
 * alike) and texts (typed and chosen alike). Tests must queue answers in the order the calls will
 * happen.
 */
#include "messagebox.h"

#include "screenfit.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace veldantis {

namespace {
// The one live recorder; null when real dialogs are shown.
MessageRecorder* recorder = nullptr;
}  // namespace

MessageRecorder::MessageRecorder()
{
    // Only one recorder at a time; a second one asserts in debug builds.
    Q_ASSERT(!recorder);
    recorder = this;
}

MessageRecorder::~MessageRecorder()
{
    // From here on, calls show real dialogs again.
    recorder = nullptr;
}

QStringList MessageRecorder::titles() const
{
    QStringList result;
    for (const Message& m : messages)
        result << m.title;
    return result;
}

void MessageRecorder::add(Kind kind, const QString& text, const QString& title, const QString& detail)
{
    messages.append({kind, text, title, detail});
    // onMessage sees the message after it is stored, at the point where a real box would be on
    // screen.
    if (onMessage)
        onMessage(messages.last());
}

QString MessageRecorder::nextFileName()
{
    // An empty queue gives an empty string, the same result as a cancelled dialog.
    if (m_fileNames.empty())
        return {};
    QString path = m_fileNames.front();
    m_fileNames.pop();
    return path;
}

QString MessageRecorder::nextText()
{
    if (m_texts.empty())
        return {};
    QString text = m_texts.front();
    m_texts.pop();
    return text;
}

void notify(const QString& text, const QString& title, const QString& detail)
{
    if (recorder) {
        recorder->add(MessageRecorder::Kind::Notice, text, title, detail);
        return;
    }
    // No parent: desktops that fold the title of attached dialogs into the
    // main window would otherwise hide it.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    if (!detail.isEmpty())
        box.setDetailedText(detail);  // Qt's 显示详细信息... button
    box.exec();
}

bool ask(const QString& text, const QString& title)
{
    if (recorder) {
        recorder->add(MessageRecorder::Kind::Question, text, title);
        // With no queued answer the question counts as 否.
        if (recorder->m_answers.empty())
            return false;
        const bool yes = recorder->m_answers.front();
        recorder->m_answers.pop();
        return yes;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    // Enter, Escape and the close button all keep to 是: no stray key takes
    // the answer that throws something away.
    box.setDefaultButton(yes);
    box.setEscapeButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

bool MessageRecorder::answer()
{
    if (m_answers.empty())
        return false;
    const bool yes = m_answers.front();
    m_answers.pop();
    return yes;
}

bool askDefaultNo(const QString& text, const QString& title)
{
    if (recorder) {
        recorder->add(MessageRecorder::Kind::QuestionDefaultNo, text, title);
        // Draws from the same queue as ask(), so answers to both kinds of question interleave in
        // call order.
        return recorder->answer();
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    // With 否 as both the default and the escape button, only choosing 是 itself returns true.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString askSaveFileName(const QString& title, const QString& directory, const QString& suggestedName,
                        const QString& filter)
{
    if (recorder) {
        // The suggested name is recorded as the text, and the answer shares the queue with
        // open-file and folder calls.
        recorder->add(MessageRecorder::Kind::SaveFile, suggestedName, title);
        if (recorder->m_fileNames.empty())
            return {};
        const QString path = recorder->m_fileNames.front();
        recorder->m_fileNames.pop();
        return path;
    }
    // QDir::filePath joins folder and name, so /home/u and report.csv give /home/u/report.csv, and
    // the dialog opens there with the name filled in.
    return QFileDialog::getSaveFileName(nullptr, title, QDir(directory).filePath(suggestedName), filter);
}

QString askOpenFileName(const QString& title, const QString& directory, const QString& filter)
{
    if (recorder) {
        recorder->add(MessageRecorder::Kind::OpenFile, directory, title);
        return recorder->nextFileName();
    }
    return QFileDialog::getOpenFileName(nullptr, title, directory, filter);
}

QString askFolder(const QString& title, const QString& directory)
{
    if (recorder) {
        recorder->add(MessageRecorder::Kind::Folder, directory, title);
        return recorder->nextFileName();
    }
    return QFileDialog::getExistingDirectory(nullptr, title, directory);
}

QString askText(const QString& title, const QString& label, const QString& initial)
{
    if (recorder) {
        recorder->add(MessageRecorder::Kind::Text, initial, title, label);
        return recorder->nextText();
    }
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, label, QLineEdit::Normal, initial, &ok);
    // Cancelling gives an empty string even if text was typed.
    return ok ? text : QString();
}

QString askItem(const QString& title, const QString& label, const QStringList& items)
{
    if (recorder) {
        // The choices are recorded one per line as the text, with the label in detail.
        recorder->add(MessageRecorder::Kind::Text, items.join(u'\n'), title, label);
        return recorder->nextText();
    }
    bool ok = false;
    // Index 0 preselects the first item, and the list is not editable, so the result is one of
    // items or empty.
    const QString item = QInputDialog::getItem(nullptr, title, label, items, 0, false, &ok);
    return ok ? item : QString();
}

void showSecret(const QString& text, const QString& secret, const QString& title)
{
    if (recorder) {
        // The secret goes into detail, where tests can read it.
        recorder->add(MessageRecorder::Kind::Secret, text, title, secret);
        return;
    }
    // The dialog lives on the stack; every widget below is parented to it and goes with it on
    // return.
    QDialog box;
    box.setWindowTitle(title);
    box.setMinimumWidth(360);
    auto* layout = new QVBoxLayout(&box);
    auto* words = new QLabel(text, &box);
    words->setWordWrap(true);
    layout->addWidget(words);
    // Large, in a fixed face whose characters line up, and selectable.
    auto* shown = new QLabel(secret, &box);
    shown->setObjectName(QStringLiteral("secret"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(36);
    font.setBold(true);
    shown->setFont(font);
    shown->setAlignment(Qt::AlignCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    shown->setAccessibleName(QStringLiteral("新密码"));
    // Splitting on an empty separator yields each character, so the accessible description spells
    // the secret out: "aB3" becomes "a B 3".
    shown->setAccessibleDescription(secret.split(QString(), Qt::SkipEmptyParts).join(u' '));
    layout->addWidget(shown);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QPushButton* copy = buttons->addButton(QStringLiteral("复制"), QDialogButtonBox::ActionRole);
    // The lambda copies the secret and keeps the button pointer; connecting with &box as context
    // ties the connection to the dialog's life.
    QObject::connect(copy, &QPushButton::clicked, &box, [secret, copy] {
        QGuiApplication::clipboard()->setText(secret);
        // The relabel confirms the copy without closing the dialog.
        copy->setText(QStringLiteral("已复制"));
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}

bool openUrl(const QUrl& url)
{
    if (recorder) {
        recorder->urls.append(url);
        // Nothing opens; the test decides what is reported.
        return recorder->openUrlSucceeds;
    }
    // The swap lasts only for the openUrl call and is undone when userScale leaves scope.
    const UserScaleEnvironment userScale;  // the browser at the user's scale, not at our window's
    return QDesktopServices::openUrl(url);
}

}  // namespace veldantis
