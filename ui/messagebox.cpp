#include "messagebox.h"

#include "screenfit.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace veldantis {

namespace {
MessageRecorder* recorder = nullptr;
}  // namespace

MessageRecorder::MessageRecorder()
{
    Q_ASSERT(!recorder);
    recorder = this;
}

MessageRecorder::~MessageRecorder()
{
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
    if (onMessage)
        onMessage(messages.last());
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
        return recorder->answer();
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString askSaveFileName(const QString& title, const QString& directory, const QString& suggestedName,
                        const QString& filter)
{
    if (recorder) {
        recorder->add(MessageRecorder::Kind::SaveFile, suggestedName, title);
        if (recorder->m_fileNames.empty())
            return {};
        const QString path = recorder->m_fileNames.front();
        recorder->m_fileNames.pop();
        return path;
    }
    return QFileDialog::getSaveFileName(nullptr, title, QDir(directory).filePath(suggestedName), filter);
}

bool openUrl(const QUrl& url)
{
    if (recorder) {
        recorder->urls.append(url);
        return recorder->openUrlSucceeds;
    }
    const UserScaleEnvironment userScale;  // the browser at the user's scale, not at our window's
    return QDesktopServices::openUrl(url);
}

}  // namespace veldantis
