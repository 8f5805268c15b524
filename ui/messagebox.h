#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <queue>

namespace veldantis {

// Every notice, question and file dialog of the program, and every page it
// opens in the browser, goes through these functions. Boxes are modal, have
// no parent and no icon. A MessageRecorder takes their place in tests.

// A text, a title and one OK button; a `detail` (the technical words, for
// whoever mends the problem) waits behind the box's 显示详细信息 button.
void notify(const QString& text, const QString& title, const QString& detail = {});
// 是 and 否, 是 the default button; true for 是.
bool ask(const QString& text, const QString& title);
// The file to save to, or an empty text when cancelled.
QString askSaveFileName(const QString& title, const QString& directory, const QString& suggestedName,
                        const QString& filter);
// 是 and 否 for a question whose 是 gives something up: 否 is the default
// button and Escape and the close button answer 否 too. True for 是.
bool askDefaultNo(const QString& text, const QString& title);
// Asks the platform to open `url` in the default browser. False when the
// platform says it could not (no browser, no launcher).
bool openUrl(const QUrl& url);

// While it exists, records every call above instead of showing or opening
// anything, and answers questions and file dialogs from queues (否 and
// "cancelled" once a queue is empty). One at a time.
class MessageRecorder {
public:
    enum class Kind { Notice, Question, SaveFile, QuestionDefaultNo };
    struct Message {
        Kind kind = Kind::Notice;
        QString text;  // for a file dialog: the suggested name
        QString title;
        QString detail;  // a notice's text behind 显示详细信息
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void setNextAnswer(bool yes) { m_answers.push(yes); }
    void setNextSaveFileName(const QString& path) { m_fileNames.push(path); }

    QStringList titles() const;
    void clear() { messages.clear(); }

    QList<Message> messages;  // notices, questions and file dialogs, in order
    QList<QUrl> urls;         // pages opened
    bool openUrlSucceeds = true;  // what openUrl reports
    // Runs while the "box" is up, to look at the window at that moment.
    std::function<void(const Message&)> onMessage;

private:
    friend void notify(const QString&, const QString&, const QString&);
    friend bool ask(const QString&, const QString&);
    friend bool askDefaultNo(const QString&, const QString&);
    friend QString askSaveFileName(const QString&, const QString&, const QString&, const QString&);
    friend bool openUrl(const QUrl&);
    bool answer();
    void add(Kind kind, const QString& text, const QString& title, const QString& detail = {});

    std::queue<bool> m_answers;
    std::queue<QString> m_fileNames;
};

}  // namespace veldantis
