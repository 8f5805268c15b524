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
// An existing file to read, or an empty text when cancelled.
QString askOpenFileName(const QString& title, const QString& directory, const QString& filter);
// A folder, or an empty text when cancelled.
QString askFolder(const QString& title, const QString& directory);
// A line of text typed by the user, starting as `initial`; empty when cancelled.
QString askText(const QString& title, const QString& label, const QString& initial);
// One of `items`, or an empty text when cancelled.
QString askItem(const QString& title, const QString& label, const QStringList& items);
// A notice that shows `secret` (a new password) once, large, with a button
// that copies it.
void showSecret(const QString& text, const QString& secret, const QString& title);
// Asks the platform to open `url` in the default browser. False when the
// platform says it could not (no browser, no launcher).
bool openUrl(const QUrl& url);

// While it exists, records every call above instead of showing or opening
// anything, and answers questions and file dialogs from queues (否 and
// "cancelled" once a queue is empty). One at a time.
class MessageRecorder {
public:
    enum class Kind { Notice, Question, SaveFile, QuestionDefaultNo, OpenFile, Folder, Text, Secret };
    struct Message {
        Kind kind = Kind::Notice;
        QString text;  // for a file dialog: the suggested name (the folder to open)
        QString title;
        QString detail;  // a notice's text behind 显示详细信息; Secret: the secret; Text: the label
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void setNextAnswer(bool yes) { m_answers.push(yes); }
    void setNextSaveFileName(const QString& path) { m_fileNames.push(path); }
    // For askOpenFileName() and askFolder() too.
    void setNextFileName(const QString& path) { m_fileNames.push(path); }
    // For askText() and askItem().
    void setNextText(const QString& text) { m_texts.push(text); }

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
    friend QString askOpenFileName(const QString&, const QString&, const QString&);
    friend QString askFolder(const QString&, const QString&);
    friend QString askText(const QString&, const QString&, const QString&);
    friend QString askItem(const QString&, const QString&, const QStringList&);
    friend void showSecret(const QString&, const QString&, const QString&);
    bool answer();
    QString nextFileName();
    QString nextText();
    void add(Kind kind, const QString& text, const QString& title, const QString& detail = {});

    std::queue<bool> m_answers;
    std::queue<QString> m_fileNames;
    std::queue<QString> m_texts;
};

}  // namespace veldantis
