// The school's roster on both engines: the roster files a school hands
// over, importing them again and again, roster mode at the seat, the
// student list, the hints on careless answering and the new passwords.

#include "accountservice.h"
#include "completedtests.h"
#include "rosterfixture.h"
#include "seatrules.h"
#include "studentlist.h"

#include <QSet>

using namespace veldantis;
using namespace rosterfixture;
using Change = RosterLineOutcome::Change;
using State = StudentRow::State;
Q_DECLARE_METATYPE(veldantis::StudentRow::State)

class TestRoster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readFile_data();
    void readFile();
    void importIsIdempotent_data() { addEngines(); }
    void importIsIdempotent();
    void rosterMode_data() { addEngines(); }
    void rosterMode();
    void studentList_data() { addEngines(); }
    void studentList();
    void hints_data();
    void hints();
    void newPasswordsAvoidLookAlikes();
};

void TestRoster::readFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");  // within the refusal; empty: accepted
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QStringList>("rows");  // line|学号|姓名|班级|初始密码

    const QString plain = QStringLiteral("学号,姓名,班级\r\n2024001,张三,高一(3)班\r\n2024002,李四,高一(1)班\r\n");
    const QStringList plainRows{QStringLiteral("2|2024001|张三|高一(3)班|"), QStringLiteral("3|2024002|李四|高一(1)班|")};
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + plain.toUtf8() << QString() << "UTF-8" << plainRows;
    QTest::newRow("UTF-8 without") << plain.toUtf8() << QString() << "UTF-8" << plainRows;
    QTest::newRow("GB18030 from Excel, rare characters of four bytes")
        << gb18030(QStringLiteral("学号,姓名,班级\r\n2024001,张㛃,高一(3)班\r\n2024002,𠮷田,高一(1)班\r\n"))
        << QString() << "GB18030"
        << QStringList{QStringLiteral("2|2024001|张㛃|高一(3)班|"), QStringLiteral("3|2024002|𠮷田|高一(1)班|")};
    QTest::newRow("tabs, other columns, any order, quotes, blank lines, spaces")
        << QStringLiteral("备注\t班级\t初始密码\t姓名\t学号\n\"a\tb\"\t高一(3)班\tpw 1\t 张三 \t2024001\n\n"
                          "x\t高一(1)班\t\t\"李\"\"四\"\t2024002\n")
               .toUtf8()
        << QString() << "UTF-8"
        << QStringList{QStringLiteral("2|2024001|张三|高一(3)班|pw 1"), QStringLiteral("4|2024002|李\"四|高一(1)班|")};
    QTest::newRow("a comma inside a quoted name")
        << QStringLiteral("学号,姓名,班级\n2024003,\"王,五\",高一(3)班\n").toUtf8() << QString() << "UTF-8"
        << QStringList{QStringLiteral("2|2024003|王,五|高一(3)班|")};
    QTest::newRow("duplicate 学号 names both lines")
        << QStringLiteral("学号,姓名,班级\n2024001,张三,1班\n2024002,李四,1班\n2024001,王五,2班\n").toUtf8()
        << QStringLiteral("第 4 行的学号 2024001 与第 2 行重复") << "UTF-8" << QStringList();
    QTest::newRow("empty 姓名") << QStringLiteral("学号,姓名,班级\n2024001,,1班\n").toUtf8()
                              << QStringLiteral("第 2 行的姓名是空的") << "UTF-8" << QStringList();
    QTest::newRow("empty 学号") << QStringLiteral("学号,姓名,班级\n2024001,张三,1班\n ,李四,1班\n").toUtf8()
                              << QStringLiteral("第 3 行的学号是空的") << "UTF-8" << QStringList();
    QTest::newRow("a control character")
        << QStringLiteral("学号,姓名,班级\n2024001,张\x01三,1班\n").toUtf8() << QStringLiteral("第 2 行有控制字符")
        << "UTF-8" << QStringList();
    QTest::newRow("no 班级 column") << QStringLiteral("学号,姓名\n2024001,张三\n").toUtf8()
                                  << QStringLiteral("第 1 行（标题行）没有“班级”列") << "UTF-8" << QStringList();
    QTest::newRow("neither UTF-8 nor GB18030") << QByteArray("\x81\x30\xff\xff,\n") << QStringLiteral("编码")
                                               << "GB18030" << QStringList();
}

void TestRoster::readFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QFETCH(QString, encoding);
    QFETCH(QStringList, rows);
    const RosterFile file = readRosterFile(bytes);
    QCOMPARE(file.encoding, encoding);
    if (!problem.isEmpty()) {
        QVERIFY2(file.problem.contains(problem), qPrintable(file.problem));
        QVERIFY(file.rows.empty());
        return;
    }
    QCOMPARE(file.problem, QString());
    QStringList read;
    for (const RosterFileRow& r : file.rows)
        read << QStringLiteral("%1|%2|%3|%4|%5").arg(r.line).arg(r.studentNo, r.fullName, r.className, r.initialPassword);
    QCOMPARE(read, rows);
}

void TestRoster::importIsIdempotent()
{
    OPEN_ENGINE(any);
    Store& store = any.store();
    const QByteArray first = QStringLiteral("学号,姓名,班级,初始密码\n2024001,张三,高一(3)班,\n2024002,李四,高一(1)班,pw2\n").toUtf8();
    const auto counts = [](const RosterImport& i) {
        return QList<int>{i.count(Change::Added), i.count(Change::Updated), i.count(Change::Unchanged), i.accountsMade()};
    };
    // A dry run tells and writes nothing.
    const RosterImport dry = importRoster(store, first, true);
    QVERIFY(dry.ok());
    QCOMPARE(counts(dry), (QList<int>{2, 0, 0, 1}));
    QCOMPARE(any.rows(QStringLiteral("SELECT COUNT(*) FROM \"名单\"")), QStringList{"0"});
    QCOMPARE(any.rows(QStringLiteral("SELECT COUNT(*) FROM \"用户\"")), QStringList{"0"});

    QCOMPARE(counts(importRoster(store, first, false)), (QList<int>{2, 0, 0, 1}));
    const QStringList afterFirst = any.tables();
    QCOMPARE(counts(importRoster(store, first, false)), (QList<int>{0, 0, 2, 0}));
    QCOMPARE(any.tables(), afterFirst);
    // The initial password logs in at once.
    AccountService accounts(any.seat());
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, AccountService::Outcome::LoggedIn);

    // A changed class is updated, a new student added, the one left out stays;
    // the claimed account keeps its password.
    const QByteArray second = QStringLiteral("学号,姓名,班级,初始密码\n2024002,李四,高二(1)班,other\n2024009,赵六,高二(1)班,\n").toUtf8();
    const RosterImport changed = importRoster(store, second, false);
    QCOMPARE(counts(changed), (QList<int>{1, 1, 0, 0}));
    QCOMPARE(any.rows(QStringLiteral("SELECT \"学号\", \"班级\" FROM \"名单\" ORDER BY \"学号\"")),
             (QStringList{"2024001|高一(3)班", "2024002|高二(1)班", "2024009|高二(1)班"}));
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, AccountService::Outcome::LoggedIn);

    // An account made off the roster with a 学号 for its name is not taken
    // over by an initial password.
    QCOMPARE(*any.seat().addUser(QStringLiteral("2024011"), QStringLiteral("h"),
                                 any.server() ? keyFor(QStringLiteral("2024011")) : StudentKey()),
             Store::AddUserOutcome::Added);
    const RosterImport taken = importRoster(store, QStringLiteral("学号,姓名,班级,初始密码\n2024011,周九,1班,pw\n").toUtf8(), false);
    QVERIFY(taken.ok());
    QVERIFY(taken.outcomes.at(0).nameTaken);
    QVERIFY(rosterImportText(taken, false).contains(QStringLiteral("--merge")));
    QCOMPARE(any.rows(QStringLiteral("SELECT \"用户id\" FROM \"名单\" WHERE \"学号\" = '2024011'")), QStringList{"-"});

    // A refused file changes nothing.
    const QStringList before = any.tables();
    const RosterImport refused =
        importRoster(store, QStringLiteral("学号,姓名,班级\n2024010,钱七,1班\n2024010,孙八,1班\n").toUtf8(), false);
    QVERIFY(!refused.ok());
    QCOMPARE(any.tables(), before);
}

void TestRoster::rosterMode()
{
    OPEN_ENGINE(any);
    QVERIFY(importRoster(any.store(),
                         QStringLiteral("学号,姓名,班级,初始密码\n2024001,张三,高一(3)班,\n2024002,李四,高一(1)班,pw2\n").toUtf8(),
                         false)
                .ok());
    Store& seat = any.seat();
    AccountService accounts(seat);
    using Outcome = AccountService::Outcome;
    // Without roster mode a 学号 is just a name, and registers as one.
    QCOMPARE(accounts.registerUser(QStringLiteral("7777"), QStringLiteral("x")).outcome, Outcome::Registered);

    accounts.setRosterMode(true);
    QCOMPARE(accounts.registerUser(QStringLiteral("9999"), QStringLiteral("secret")).outcome, Outcome::NotOnRoster);
    const auto claimed = accounts.registerUser(QStringLiteral(" 2024001 "), QStringLiteral("secret"));
    QCOMPARE(claimed.outcome, Outcome::Registered);
    QCOMPARE(claimed.userName, QStringLiteral("2024001"));
    QCOMPARE(accounts.registerUser(QStringLiteral("2024001"), QStringLiteral("other")).outcome, Outcome::Duplicate);
    QCOMPARE(accounts.registerUser(QStringLiteral("2024002"), QStringLiteral("mine")).outcome, Outcome::Duplicate);
    QCOMPARE(accounts.registerUser(QStringLiteral("7777"), QStringLiteral("x")).outcome, Outcome::NotOnRoster);
    QCOMPARE(accounts.login(QStringLiteral("2024001"), QStringLiteral("other")).outcome, Outcome::WrongPassword);
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, Outcome::LoggedIn);
    QCOMPARE(any.rows(QStringLiteral("SELECT r.\"学号\", u.name FROM \"名单\" r JOIN \"用户\" u ON u.id = r.\"用户id\" ORDER BY 1")),
             (QStringList{"2024001|2024001", "2024002|2024002"}));

    // The result at the seat, new and at the next login, shows the roster's words.
    QCOMPARE(accounts.login(QStringLiteral("2024001"), QStringLiteral("secret")).outcome, Outcome::LoggedIn);
    QVERIFY(seat.saveResult(result(QStringLiteral("2024001"), {1, 8, 7, 2, 3, 6}, QStringLiteral("RIA"), 12, SEPTEMBER)).ok());
    QCOMPARE(any.rows(QStringLiteral("SELECT \"答案\" FROM \"测评记录\"")), QStringList{answersOf(QStringLiteral("是否"))});
    SeatRules rules(seat);
    QVERIFY(rules.showLatestOf(QStringLiteral("2024001")).ok());
    QCOMPARE(rules.shown()->record.identityLine(), QStringLiteral("姓名：张三　班级：高一(3)班　学号：2024001"));
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, Outcome::LoggedIn);
    rules.showNew(ResultRecord::fromScores(QStringLiteral("2024002"), Scores{}), {});
    QCOMPARE(rules.shown()->record.identityLine(), QStringLiteral("姓名：李四　班级：高一(1)班　学号：2024002"));
    QCOMPARE(accounts.login(QStringLiteral("7777"), QStringLiteral("x")).outcome, Outcome::LoggedIn);
    rules.showNew(ResultRecord::fromScores(QStringLiteral("7777"), Scores{}), {});
    QCOMPARE(rules.shown()->record.identityLine(), QStringLiteral("姓名：7777"));

    // A seat of a server reads no roster: it claims and sees its own row only.
    if (any.server()) {
        QSqlQuery q(seat.connection());
        QVERIFY(!q.exec(QStringLiteral("SELECT * FROM \"名单\"")));
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
    }
}

void TestRoster::studentList()
{
    OPEN_ENGINE(any);
    fillFixture(any);
    const auto rows = listStudents(any.store(), {});
    QVERIFY(rows);
    QStringList seen;
    for (const StudentRow& r : *rows)
        seen << QStringLiteral("%1|%2|%3|%4|%5").arg(r.className, r.studentNo, r.displayName(), stateDetail(r),
                                                     r.hints.join(u'、'));
    const QString finishedDay = SEPTEMBER.toLocalTime().date().toString(Qt::ISODate);
    QCOMPARE(seen, (QStringList{
                       QStringLiteral("||陈静静|已完成（%1，RIC）|").arg(SEPTEMBER.addDays(2).toLocalTime().date().toString(Qt::ISODate)),
                       QStringLiteral("高一(1)班|2024002|李四|进行中（已答 3/60）|"),
                       QStringLiteral("高一(3)班|2024001|张三|已完成（%1，RIA）|").arg(finishedDay),
                       QStringLiteral("高一(3)班|2024003|王五|未注册|"),
                   }));

    StudentFilter unfinished;
    unfinished.classes = {QStringLiteral("高一(3)班")};
    unfinished.unfinishedOnly = true;
    const auto missing = listStudents(any.store(), unfinished);
    QVERIFY(missing);
    QCOMPARE(missing->size(), size_t(1));
    QCOMPARE(missing->front().studentNo, QStringLiteral("2024003"));

    // In a period before the first test, nobody has finished; the flagged
    // filter finds the careless test inside its period.
    StudentFilter early;
    early.until = QDate(2026, 8, 1);
    const auto before = listStudents(any.store(), early);
    QVERIFY(before);
    for (const StudentRow& r : *before)
        QVERIFY(r.state != State::Finished);
    StudentFilter flagged;
    flagged.until = SEPTEMBER.addDays(1).toLocalTime().date();
    flagged.flaggedOnly = true;
    const auto careless = listStudents(any.store(), flagged);
    QVERIFY(careless);
    QCOMPARE(careless->size(), size_t(1));
    QCOMPARE(careless->front().hints, (QStringList{"用时过短", "全部相同", "无明显倾向"}));
}

void TestRoster::hints_data()
{
    QTest::addColumn<int>("seconds");  // -1: start not known
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QStringList>("hints");
    const QList<int> spread{1, 8, 7, 2, 3, 6};
    QTest::newRow("an ordinary test") << 600 << answersOf("是否") << spread << QStringList();
    QTest::newRow("just under four minutes") << 239 << answersOf("是否") << spread << QStringList{"用时过短"};
    QTest::newRow("four minutes") << 240 << answersOf("是否") << spread << QStringList();
    QTest::newRow("every answer 是") << 600 << answersOf("是") << spread << QStringList{"全部相同"};
    QTest::newRow("every answer 否") << 600 << answersOf("否") << spread << QStringList{"全部相同"};
    QTest::newRow("scores within two points") << 600 << answersOf("是否") << QList<int>{4, 6, 5, 4, 6, 5}
                                              << QStringList{"无明显倾向"};
    QTest::newRow("three points apart") << 600 << answersOf("是否") << QList<int>{4, 7, 5, 4, 6, 5} << QStringList();
    QTest::newRow("an older record: no start, no answers") << -1 << QString() << spread << QStringList();
}

void TestRoster::hints()
{
    QFETCH(int, seconds);
    QFETCH(QString, answers);
    QFETCH(QList<int>, scores);
    QFETCH(QStringList, hints);
    CompletedTest t;
    t.completedAt = SEPTEMBER;
    if (seconds >= 0)
        t.startedAt = SEPTEMBER.addSecs(-seconds);
    t.answers = answers;
    std::copy(scores.begin(), scores.end(), t.scoresCRIESA.begin());
    QCOMPARE(answeringHints(t), hints);
}

void TestRoster::newPasswordsAvoidLookAlikes()
{
    const QString alphabet = QString::fromLatin1(PASSWORD_ALPHABET);
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString password = newPassword();
        QCOMPARE(password.size(), NEW_PASSWORD_LENGTH);
        for (const QChar c : password)
            QVERIFY(alphabet.contains(c));
        seen.insert(password);
    }
    QCOMPARE(seen.size(), 200);
    for (const QChar c : QStringLiteral("0Oo1lIi2Zz5Ss8B"))
        QVERIFY2(!alphabet.contains(c), qPrintable(QString(c)));
}

// --export-reports honours the period and the classes; --combined puts the
// students in order by class, 学号 and name, each on pages of their own.
QTEST_MAIN(TestRoster)
#include "test_roster.moc"
