// Login and registration through the real window and a real database file.

#include "barchart.h"
#include "detailpage.h"
#include "guitest.h"
#include "passwordhash.h"
#include "rosterimport.h"

#include <QFile>
#include <QRadioButton>

using namespace veldantis;
using namespace veldantis::test;

// Each test makes its own WindowFixture and MessageRecorder. The recorder's messages list holds
// the title and text of each message the window showed, in order, and tests count and compare
// those entries.
class TestLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyBoxIsRefusedFirst_data();
    void emptyBoxIsRefusedFirst();
    void registrationEntersQuestionOneWithoutMessage();
    void loginShowsItsMessageBeforeThePageChanges();
    void trimmedNameIsTheCurrentUser();
    void duplicateRegistration();
    void wrongPasswordEmptiesOnlyThePasswordBox();
    void hostileNameRoundTrips();
    void overlongOrInvalidInputIsRefusedNotCut_data();
    void overlongOrInvalidInputIsRefusedNotCut();
    void refusedLoginLeavesTheTestWhereItWas();
    void newLoginStartsAFreshAssessment();
    void foreignFileGivesDatabaseError();
    void rosterModeClaimsByStudentNumber();
};

void TestLogin::emptyBoxIsRefusedFirst_data()
{
    // The button column holds the caption that f.click looks for.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    const QString loginText = QStringLiteral("请先输入用户名和密码，再进行登陆！");
    const QString registerText = QStringLiteral("请先输入用户名和密码，再进行注册！");
    // An empty name when logging in and an empty password when registering each get the message of
    // their own button.
    QTest::newRow("login, no name") << "" << "pw" << "登陆" << loginText;
    QTest::newRow("register, no password") << "amy" << "" << "注册" << registerText;
}

void TestLogin::emptyBoxIsRefusedFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, button);
    QFETCH(QString, text);
    MessageRecorder messages;
    WindowFixture f;
    f.typeCredentials(name, password);
    f.click(button);
    // Exactly one message, still on the first page, and both boxes keep what was typed.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, text);
    QCOMPARE(messages.messages[0].title, QStringLiteral("登陆错误"));
    QCOMPARE(f.currentPage(), 0);
    QVERIFY(!QFile::exists(f.databasePath()));  // not even created
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框1"))->text(), name);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框2"))->text(), password);
}

void TestLogin::registrationEntersQuestionOneWithoutMessage()
{
    MessageRecorder messages;
    WindowFixture f;
    // The spaces around the password are kept; the check below shows they are part of what is
    // hashed.
    f.registerUser(QStringLiteral("王小明"), QStringLiteral(" secret "));
    QVERIFY(messages.messages.isEmpty());
    QCOMPARE(f.currentPage(), 1);
    // The question label is "1、" followed by the text of question 1.
    QCOMPARE(f.labelText(QStringLiteral("题目")), QStringLiteral("1、") + f.questionText(1));
    QVERIFY(!f.questionText(1).isEmpty());
    QCOMPARE(f.window->session().currentUserName(), QStringLiteral("王小明"));
    QCOMPARE(f.window->session().questionNo(), 1);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框1"))->text(), QStringLiteral("王小明"));
    // After registering, the name stays in its box and the password box is emptied.
    QVERIFY(f.control<QLineEdit>(QStringLiteral("编辑框2"))->text().isEmpty());

    // The password is stored as a salted hash that verifies, never in the clear.
    RawSql sql(f.databasePath());
    const QString stored = sql.value(QStringLiteral("SELECT password FROM \"用户\" WHERE name = ?"),
                                     {QStringLiteral("王小明")})
                               .toString();
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored.contains(QLatin1String("secret")));
    // Verifying with the spaces succeeds and verifying without them fails, so the password is not
    // trimmed, although the name is.
    QVERIFY(verifyPassword(stored, QStringLiteral(" secret ")));
    QVERIFY(!verifyPassword(stored, QStringLiteral("secret")));
}

void TestLogin::loginShowsItsMessageBeforeThePageChanges()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("amy"));
    // Back to the first tab, so the fixture can log in again from there.
    f.window->tabs()->setCurrentIndex(0);

    int pageDuringMessage = -1;
    // Called when each message arrives, it records which page is showing at that moment; the page
    // must still be 0 then and only later change to 1.
    messages.onMessage = [&](const Message&) { pageDuringMessage = f.currentPage(); };
    f.login(QStringLiteral("amy"));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("登陆成功，现在可以开始测评了！"));
    QCOMPARE(messages.messages[0].title, QStringLiteral("登陆成功"));
    QCOMPARE(pageDuringMessage, 0);
    QCOMPARE(f.currentPage(), 1);
    QCOMPARE(f.labelText(QStringLiteral("题目")), QStringLiteral("1、") + f.questionText(1));
    QVERIFY(f.control<QLineEdit>(QStringLiteral("编辑框2"))->text().isEmpty());
}

void TestLogin::trimmedNameIsTheCurrentUser()
{
    MessageRecorder messages;
    WindowFixture f;
    // The name is padded with U+3000 ideographic spaces; it is stored and used trimmed, and a
    // login with a leading ordinary space finds the same user.
    f.registerUser(QStringLiteral("\u3000王小明\u3000"));
    QCOMPARE(f.window->session().currentUserName(), QStringLiteral("王小明"));
    RawSql sql(f.databasePath());
    QCOMPARE(sql.value(QStringLiteral("SELECT name FROM \"用户\"")).toString(), QStringLiteral("王小明"));

    f.window->tabs()->setCurrentIndex(0);
    f.login(QStringLiteral(" 王小明"));
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("登陆成功")});
    QCOMPARE(f.window->session().currentUserName(), QStringLiteral("王小明"));
}

void TestLogin::duplicateRegistration()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("王小明"));
    f.window->tabs()->setCurrentIndex(0);
    // The same name with spaces around it counts as already registered: one message, one row in
    // the table, and the password box emptied.
    f.registerUser(QStringLiteral(" 王小明 "), QStringLiteral("other"));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text,
             QStringLiteral("用户：王小明已经注册，请直接登陆或以其它用户名重新注册!"));
    QCOMPARE(messages.messages[0].title, QStringLiteral("已存在注册用户"));
    QCOMPARE(f.currentPage(), 0);
    RawSql sql(f.databasePath());
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM \"用户\"")).toInt(), 1);
    QVERIFY(f.control<QLineEdit>(QStringLiteral("编辑框2"))->text().isEmpty());
}

void TestLogin::wrongPasswordEmptiesOnlyThePasswordBox()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("amy"), QStringLiteral("right"));
    f.window->tabs()->setCurrentIndex(0);
    // A wrong password for a registered name and any password for an unknown name give the same
    // message and leave the boxes and the page in the same state.
    for (const QString& name : {QStringLiteral("amy"), QStringLiteral("nobody")}) {
        messages.clear();
        f.login(name, QStringLiteral("wrong"));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text, QStringLiteral("密码错误，请重新输入！"));
        QCOMPARE(messages.messages[0].title, QStringLiteral("密码错误"));
        QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框1"))->text(), name);
        QVERIFY(f.control<QLineEdit>(QStringLiteral("编辑框2"))->text().isEmpty());
        QCOMPARE(f.currentPage(), 0);
    }
}

void TestLogin::hostileNameRoundTrips()
{
    // Quotes, SQL text and an emoji in the name must be stored and read back unchanged, and the
    // question table must still hold QUESTION_COUNT rows.
    const QString hostile = QStringLiteral("Robert'); DROP TABLE \"用户\";--\"😀");
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(hostile, QStringLiteral("'; --"));
    QCOMPARE(f.window->session().currentUserName(), hostile);
    f.window->tabs()->setCurrentIndex(0);
    f.login(hostile, QStringLiteral("'; --"));
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("登陆成功")});
    RawSql sql(f.databasePath());
    QCOMPARE(sql.value(QStringLiteral("SELECT name FROM \"用户\"")).toString(), hostile);
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM \"题目\"")).toInt(), QUESTION_COUNT);
}

void TestLogin::overlongOrInvalidInputIsRefusedNotCut_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    const QString nameTooLong = QStringLiteral("用户名不能超过32个字符，请重新输入！");
    const QString passwordTooLong = QStringLiteral("密码不能超过64个字符，请重新输入！");
    // A paste one emoji too long: a box that cut it would keep half the emoji.
    const QString longName = QString(32, u'名') + QStringLiteral("😀");
    const QString longPassword = QString(64, u'p') + QStringLiteral("😀");
    QTest::newRow("name, registering") << "注册" << longName << "pw" << nameTooLong;
    QTest::newRow("name, logging in") << "登陆" << longName << "pw" << nameTooLong;
    QTest::newRow("password, registering") << "注册" << "甲" << longPassword << passwordTooLong;
    // The zero-width space U+200B is refused as an invisible format character.
    QTest::newRow("control character in a name")
        << "注册" << QStringLiteral("王\u200B明") << "pw"
        << QStringLiteral("用户名中不能含有控制字符、换行符或不可见的格式字符，请重新输入！");
}

void TestLogin::overlongOrInvalidInputIsRefusedNotCut()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    MessageRecorder messages;
    WindowFixture f;
    f.typeCredentials(name, password);
    f.click(button);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, message);
    QCOMPARE(messages.messages[0].title, QStringLiteral("登陆错误"));
    // Refused input stays whole in the boxes, and no database file is made.
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框1"))->text(), name);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框2"))->text(), password);
    QCOMPARE(f.currentPage(), 0);
    QVERIFY(!QFile::exists(f.databasePath()));
}

void TestLogin::refusedLoginLeavesTheTestWhereItWas()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("amy"));
    // Five answers moving on, then 否 marked on question 6 without moving on, so the state being
    // checked includes an answer not yet confirmed.
    for (int i = 0; i < 5; ++i)
        f.answerAndNext(Answer::Yes);
    f.answer(Answer::No);
    const Scores scores = f.window->session().scores();
    const QString question = f.labelText(QStringLiteral("题目"));

    f.window->tabs()->setCurrentIndex(0);
    f.login(QStringLiteral("amy"), QStringLiteral("wrong"));
    f.registerUser(QStringLiteral("amy"));  // duplicate
    // A failed login and a refused duplicate registration, with their messages in this order, must
    // change neither the session, the label nor the checked button.
    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("密码错误"), QStringLiteral("已存在注册用户")}));

    QCOMPARE(f.window->session().questionNo(), 6);
    QCOMPARE(f.window->session().scores(), scores);
    QCOMPARE(f.window->session().currentUserName(), QStringLiteral("amy"));
    QCOMPARE(f.labelText(QStringLiteral("题目")), question);
    QVERIFY(f.control<QRadioButton>(QStringLiteral("否"))->isChecked());

    // The test goes on from there.
    f.window->tabs()->setCurrentIndex(1);
    f.next();
    QCOMPARE(f.labelText(QStringLiteral("题目")), QStringLiteral("7、") + f.questionText(7));
}

void TestLogin::newLoginStartsAFreshAssessment()
{
    MessageRecorder messages;
    WindowFixture f;
    f.registerUser(QStringLiteral("first"));
    // The first user finishes with these scores, for which the result code shown is RIS.
    for (const Answer a : answersFor(scoresOf({3, 9, 7, 1, 5, 2})))
        f.answerAndNext(a);
    QVERIFY(f.window->session().complete());
    QCOMPARE(f.labelText(QStringLiteral("代码")), QStringLiteral("RIS"));

    f.window->tabs()->setCurrentIndex(0);
    f.registerUser(QStringLiteral("second"));
    const Session& state = f.window->session();
    QCOMPARE(state.currentUserName(), QStringLiteral("second"));
    QCOMPARE(state.questionNo(), 1);
    QCOMPARE(state.scores(), Scores{});
    QVERIFY(!state.complete());
    QCOMPARE(f.labelText(QStringLiteral("题目")), QStringLiteral("1、") + f.questionText(1));
    QVERIFY(!f.control<QRadioButton>(QStringLiteral("是"))->isChecked());
    QVERIFY(!f.control<QRadioButton>(QStringLiteral("否"))->isChecked());
    QVERIFY(f.labelText(QStringLiteral("标签11")).isEmpty());
    QVERIFY(f.labelText(QStringLiteral("代码")).isEmpty());
    QVERIFY(f.labelText(QStringLiteral("职业")).isEmpty());
    // These four controls must be moved back to HIDDEN_TOP for the new user.
    for (const char* name : {"xsR1", "yjI2", "shS3", "ctC4"})
        QCOMPARE(f.control(QString::fromLatin1(name))->y(), HIDDEN_TOP);
    auto* chart = f.control<BarChart>(QStringLiteral("柱状"));
    QVERIFY(chart->isEmpty());

    // The second student's test counts from zero.
    f.answerAndNext(Answer::No);  // question 1 is keyed 否 for S
    // One 否 on question 1 makes only the fifth score 1, so none of the first student's scores
    // carry over.
    QCOMPARE(f.window->session().scores(), scoresOf({0, 0, 0, 0, 1, 0}));
}

void TestLogin::foreignFileGivesDatabaseError()
{
    MessageRecorder messages;
    WindowFixture f;
    QFile file(f.databasePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length 25 is given so the NUL byte inside the literal and the bytes after it are written
    // too.
    file.write("Standard Jet DB\0 not ours", 25);
    file.close();

    // A password no temporary folder's name can hold by chance.
    const QString password = QStringLiteral("秘密-口令");
    f.login(QStringLiteral("amy"), password);
    f.registerUser(QStringLiteral("amy"), password);
    // Both attempts are refused with the same title, none of the messages may contain the
    // password, and the page stays at 0.
    QCOMPARE(messages.titles(), (QStringList{QStringLiteral("数据库错误"), QStringLiteral("数据库错误")}));
    QVERIFY(messages.messages[0].text.startsWith(QStringLiteral("无法使用数据库文件 ")));
    for (const auto& message : messages.messages)
        QVERIFY(!message.text.contains(password));
    QCOMPARE(f.currentPage(), 0);
    // The foreign file's bytes must be exactly as written: neither attempt changed it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Standard Jet DB\0 not ours", 25));
}

// Roster mode in the window: the box takes the 学号; one not on the roster is
// told so, one on it is claimed and enters the test, a second claim meets
// the usual message.
void TestLogin::rosterModeClaimsByStudentNumber()
{
    MessageRecorder messages;
    WindowFixture f;
    QVERIFY(f.store.open().ok());
    // The store is opened and one student imported before roster mode is turned on.
    QVERIFY(importRoster(f.store, QStringLiteral("学号,姓名,班级\n2024001,张三,高一(3)班\n").toUtf8(), false).ok());
    f.window->setRosterMode(true);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("编辑框1"))->placeholderText(), QStringLiteral("学号"));

    // A number not on the roster gets a message and does not leave the first page.
    f.registerUser(QStringLiteral("9999"));
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].text, QStringLiteral("名单中没有学号 9999，请联系老师"));
    QCOMPARE(f.currentPage(), 0);

    f.registerUser(QStringLiteral("2024001"));
    // Still one message: claiming a listed number shows none, and that number becomes the current
    // user.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(f.window->session().currentUserName(), QStringLiteral("2024001"));
    RawSql sql(f.databasePath());
    // The roster row is now linked to the user made by the claim.
    QCOMPARE(sql.value(QStringLiteral("SELECT u.name FROM \"名单\" r JOIN \"用户\" u ON u.id = r.\"用户id\"")).toString(),
             QStringLiteral("2024001"));

    f.window->tabs()->setCurrentIndex(0);
    // Claiming the same number again is refused as an existing user.
    f.registerUser(QStringLiteral("2024001"), QStringLiteral("other"));
    QCOMPARE(messages.messages.size(), 2);
    QCOMPARE(messages.messages[1].title, QStringLiteral("已存在注册用户"));
}

QTEST_MAIN(TestLogin)
#include "test_login.moc"
