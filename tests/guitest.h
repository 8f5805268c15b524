#pragma once

// Shared pieces of the tests that drive the real window.

#include "mainwindow.h"
#include "messagebox.h"
#include "scoringkey.h"
#include "sqlfixture.h"
#include "store.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace veldantis::test {

using Message = MessageRecorder::Message;

// A window over a fresh database file in a temporary folder.
class WindowFixture {
public:
    WindowFixture() : window(std::make_unique<MainWindow>(store)) {}

    QString databasePath() const { return dir.filePath(QStringLiteral("holland.mdb")); }

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return window->findChild<T*>(name);
    }

    QString labelText(const QString& name) const { return control<QLabel>(name)->text(); }

    void click(const QString& buttonName) const
    {
        QTest::mouseClick(control<QAbstractButton>(buttonName), Qt::LeftButton);
    }

    void typeCredentials(const QString& name, const QString& password) const
    {
        control<QLineEdit>(QStringLiteral("编辑框1"))->setText(name);
        control<QLineEdit>(QStringLiteral("编辑框2"))->setText(password);
    }

    void show() const
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    int currentPage() const { return window->tabs()->currentIndex(); }

    void registerUser(const QString& name, const QString& password = QStringLiteral("pw")) const
    {
        typeCredentials(name, password);
        click(QStringLiteral("注册"));
    }
    void login(const QString& name, const QString& password = QStringLiteral("pw")) const
    {
        typeCredentials(name, password);
        click(QStringLiteral("登陆"));
    }

    void answer(Answer a) const { click(a == Answer::Yes ? QStringLiteral("是") : QStringLiteral("否")); }
    void next() const { click(QStringLiteral("下一题")); }
    void previous() const { click(QStringLiteral("上一题")); }
    void answerAndNext(Answer a) const
    {
        answer(a);
        next();
    }

    // The text of question n as the database holds it.
    QString questionText(int n) const
    {
        RawSql sql(databasePath());
        return sql.value(QStringLiteral("SELECT \"题目\" FROM \"题目\" ORDER BY id LIMIT 1 OFFSET ?"),
                         {n - 1})
            .toString();
    }

    QTemporaryDir dir;
    Store store{StoreLocation::fromString(databasePath())};
    std::unique_ptr<MainWindow> window;
};

// Answers that give exactly `target` (C, R, I, E, S, A; each 0..10): the
// first target[t] items of type t get their keyed answer, the rest the other.
inline std::array<Answer, QUESTION_COUNT> answersFor(const Scores& target)
{
    std::array<Answer, QUESTION_COUNT> answers{};
    Scores given;
    for (int n = 1; n <= QUESTION_COUNT; ++n) {
        const KeyEntry entry = scoringKey()[n - 1];
        const bool keyed = given[entry.type] < target[entry.type];
        if (keyed)
            ++given[entry.type];
        const Answer other = entry.keyed == Answer::Yes ? Answer::No : Answer::Yes;
        answers[n - 1] = keyed ? entry.keyed : other;
    }
    return answers;
}

inline Scores scoresOf(std::initializer_list<int> criesa)
{
    Scores s;
    std::copy(criesa.begin(), criesa.end(), s.values.begin());
    return s;
}

}  // namespace veldantis::test
