// The school's roster and the counselor's account care, on both engines: the
// roster files a school hands over, roster mode at the seat, the student
// list, the account commands checked table by table (merge and delete all or
// nothing), the hints on careless answering, and the reports' filters.

#include "accountcare.h"
#include "accountservice.h"
#include "completedtests.h"
#include "pgfixture.h"
#include "serverhelpers.h"
#include "progress.h"
#include "reportfile.h"
#include "rosterimport.h"
#include "seatrules.h"
#include "postgresengine.h"
#include "serversetup.h"
#include "store.h"
#include "studentlist.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <iconv.h>

#include <memory>

using namespace veldantis;
using Change = RosterLineOutcome::Change;
using State = StudentRow::State;
// Registers StudentRow::State with Qt's meta-type system so a value of it can be carried in a
// QVariant.
Q_DECLARE_METATYPE(veldantis::StudentRow::State)

namespace {

// A fresh store of either engine. On a server, set up as --init-server does,
// the counselor's commands run as a login granted veldantis_counselor and
// the students work at a seat as veldantis_seat; on a file both are one
// store. The tables are looked at as the owner.
class AnyStore {
public:
    // On a file there is a single store in the temporary folder. On a server, a failure to set up
    // or to add the counselor login is kept in m_setUp rather than aborting. Both stores are still
    // built, so ready() can report the failure and store() never dereferences a null pointer.
    explicit AnyStore(const QString& engine)
    {
        if (engine == QLatin1String("sqlite")) {
            m_counselor = std::make_unique<Store>(StoreLocation::fromString(m_dir.filePath(QStringLiteral("holland.mdb"))));
        } else {
            m_server = std::make_unique<ServerDatabase>();
            // Only the error of the setup result is kept; ready() checks it before opening
            // anything.
            m_setUp = setUpServer(m_server->uri()).error;
            // The counselor login is only attempted after a good setup. A missing login is turned
            // into an Open/Driver failure, so ready() fails on it as well.
            if (m_setUp.ok() && !m_server->addCounselor())
                m_setUp = StoreError::make(StoreError::Kind::Failed, StoreError::Operation::Open,
                                           StoreError::Reason::Driver, {}, {}, QStringLiteral("no counselor login"));
            // The two server stores differ only in the login in their URI: the counselor's, and
            // the seat role's.
            m_counselor = std::make_unique<Store>(StoreLocation::fromString(m_server->uri(ServerDatabase::COUNSELOR)));
            m_seat = std::make_unique<Store>(StoreLocation::fromString(m_server->uri(SEAT_ROLE)));
        }
    }
    Store& store() { return *m_counselor; }
    // A file has no separate seat store, so seat work falls back to the counselor's store and both
    // views see the same data.
    Store& seat() { return m_seat ? *m_seat : *m_counselor; }
    bool server() const { return bool(m_server); }
    bool ready()
    {
        // This short-circuits: a failed setup opens nothing. On a file, seat() is the counselor's
        // store, so open() is called on the same store twice.
        return m_setUp.ok() && m_counselor->open().ok() && seat().open().ok();
    }
    QString folder() const { return m_dir.path(); }

    // Rows of a query as the owner, each as one text.
    QStringList rows(const QString& sql)
    {
        // Each row becomes one string, with cells joined by '|' and a null cell shown as "-". For
        // example, id 3, name 2024001 and a null Result give "3|2024001|-". A failed query yields
        // one "failed: <sql>" entry, so a comparison shows which query broke instead of an empty
        // list.
        QSqlQuery q(owner());
        QStringList out;
        if (!q.exec(sql))
            return {QStringLiteral("failed: ") + sql};
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }
    bool exec(const QString& sql)
    {
        // Goes through the same owner connection as rows(). A failure is logged with the driver's
        // text, and false is returned for QVERIFY.
        QSqlQuery q(owner());
        const bool ok = q.exec(sql);
        if (!ok)
            qWarning() << sql << q.lastError().text();
        return ok;
    }
    // Everything the account care may touch, table by table.
    QStringList tables()
    {
        // Four ordered queries are appended in a fixed order: accounts by id, test records by id,
        // kept answers by name and item, then roster rows by 学号. This makes two snapshots
        // comparable string by string. The password column is left out, so a password reset leaves
        // this snapshot unchanged.
        return rows(QStringLiteral("SELECT id, name, \"Result\" FROM \"用户\" ORDER BY id"))
               + rows(QStringLiteral("SELECT \"用户id\", \"用户名\", \"代码\" FROM \"测评记录\" ORDER BY id"))
               + rows(QStringLiteral("SELECT name, \"题号\", \"答案\" FROM \"未完成答案\" ORDER BY name, \"题号\""))
               + rows(QStringLiteral("SELECT \"学号\", \"姓名\", \"班级\", \"用户id\" FROM \"名单\" ORDER BY \"学号\""));
    }

private:
    // A file is looked at through the store's own connection, a server as
    // its superuser.
    QSqlDatabase owner() { return m_server ? m_server->raw() : m_counselor->connection(); }

    // Declared first, so the folder exists before the constructor body names a file inside it. It
    // is also destroyed last, after the stores, since members are destroyed in reverse order.
    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    StoreError m_setUp;
    std::unique_ptr<Store> m_counselor;
    // Stays null on a file; seat() then falls back to m_counselor.
    std::unique_ptr<Store> m_seat;
};

// Adds one row per engine, so every slot whose _data calls this runs once on SQLite and once on
// PostgreSQL.
void addEngines()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

// Fetches the engine column, skips the PostgreSQL row when no test server is configured, builds
// the AnyStore under the given name and verifies it is ready. Because QSKIP and QVERIFY return
// from the calling function, it must be used directly inside a test slot. The fetched `engine`
// stays in scope afterwards.
#define OPEN_ENGINE(any)                                                                              \
    QFETCH(QString, engine);                                                                          \
    if (engine == QLatin1String("postgresql") && !ServerDatabase::available())                        \
        QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)"); \
    AnyStore any(engine);                                                                             \
    QVERIFY(any.ready())

// Converts UTF-8 text to GB18030 bytes through iconv. The output buffer is twice the UTF-8 size
// plus 8. A three-byte UTF-8 CJK character becomes two bytes and a four-byte one stays four, so
// the output always fits. For example, two CJK characters are 6 UTF-8 bytes, giving a 20-byte
// buffer, 4 bytes written and 16 left over.
QByteArray gb18030(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    QByteArray out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // Drops the unwritten tail that iconv reports in outLeft; in the example above, 20 − 16 leaves
    // 4 bytes.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// Repeats the pattern until there are at least 60 characters, then cuts to exactly 60. So "是否"
// gives 30 alternating pairs and "是" gives sixty 是. The pattern must not be empty, since an empty
// one never lengthens the string.
QString answersOf(const QString& pattern)
{
    QString answers;
    while (answers.size() < 60)
        answers += pattern;
    return answers.left(60);
}

// The start time is derived by going back `minutes` from the completion. For example, 12 minutes
// before 02:00 UTC gives 01:48. The default answers alternate, so they are neither all the same
// nor flagged.
StoredResult result(const QString& user, std::array<int, 6> scores, const QString& code, int minutes,
                    const QDateTime& completed, const QString& answers = answersOf(QStringLiteral("是否")))
{
    return {user, scores, code, completed.addSecs(-60 * minutes), completed, 0, answers};
}

// A fixed UTC instant. Dates shown to users are compared through toLocalTime(), because 02:00 UTC
// falls on the previous calendar day in zones far enough west.
const QDateTime SEPTEMBER = QDateTime(QDate(2026, 9, 1), QTime(2, 0), Qt::UTC);

// Saves `stored` at the seat, logged in as its student.
bool saveAtSeat(Store& seat, const StoredResult& stored)
{
    // The seat must first be unlocked with the student's own key. If unlocking fails, && skips the
    // save and false is returned.
    return seat.unlockStudent(stored.userName, keyFor(stored.userName)).ok() && seat.saveResult(stored).ok();
}

// Three students on the roster (one claimed at a seat, one given an initial
// password, one never registered) and an account off it: three tests and
// kept answers of a test under way.
void fillFixture(AnyStore& any)
{
    Store& store = any.store();
    Store& seat = any.seat();
    // The initial password on the middle line gives that student an account at import. The other
    // two lines stay accounts-to-be.
    QVERIFY(importRoster(store,
                         QStringLiteral("学号,姓名,班级,初始密码\n2024001,张三,高一(3)班,\n2024002,李四,高一(1)班,pw2\n"
                                        "2024003,王五,高一(3)班,\n")
                             .toUtf8(),
                         false)
                .ok());
    // Only a server's seat uses per-student keys; on a file a default StudentKey is passed.
    const auto key = [&any](const char* name) { return any.server() ? keyFor(QString::fromUtf8(name)) : StudentKey(); };
    // The first roster student registers at the seat, linking the roster row to a new account.
    QCOMPARE(*claimStudentNo(seat, QStringLiteral("2024001"), QStringLiteral("hash-1"), key("2024001")),
             ClaimOutcome::Claimed);
    // An account whose name is on no roster line, so it appears without class or 学号.
    QCOMPARE(*seat.addUser(QStringLiteral("陈静静"), QStringLiteral("hash-x"), key("陈静静")),
             Store::AddUserOutcome::Added);
    QVERIFY(saveAtSeat(seat, result(QStringLiteral("2024001"), {1, 8, 7, 2, 3, 6}, QStringLiteral("RIA"), 12, SEPTEMBER)));
    // The careless test: 2 minutes, every answer 是, and scores no more than one point apart. It is
    // the one the flagged filter in studentList finds.
    QVERIFY(saveAtSeat(seat, result(QStringLiteral("陈静静"), {5, 5, 5, 5, 5, 4}, QStringLiteral("CRI"), 2,
                                    SEPTEMBER.addDays(1), answersOf(QStringLiteral("是")))));
    // A later, ordinary test for the same account, so an unfiltered listing shows RIC as its
    // latest.
    QVERIFY(saveAtSeat(seat, result(QStringLiteral("陈静静"), {2, 9, 4, 1, 0, 3}, QStringLiteral("RIC"), 15,
                                    SEPTEMBER.addDays(2))));
    QVERIFY(seat.unlockStudent(QStringLiteral("2024002"), keyFor(QStringLiteral("2024002"))).ok());
    // Three kept answers of a test under way, shown in the list as 已答 3/60 and in tables() as the
    // 未完成答案 rows.
    QVERIFY(changeProgress(seat, QStringLiteral("2024002"), {{1, true}, {2, false}, {3, true}}).ok());
}

}  // namespace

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
    void accountCare_data() { addEngines(); }
    void accountCare();
    void mergeAndDeleteAreAllOrNothing_data();
    void mergeAndDeleteAreAllOrNothing();
    void hints_data();
    void hints();
    void newPasswordsAvoidLookAlikes();
    void reportsFollowTheFilters();
};

void TestRoster::readFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");  // within the refusal; empty: accepted
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QStringList>("rows");  // line|学号|姓名|班级|初始密码

    const QString plain = QStringLiteral("学号,姓名,班级\r\n2024001,张三,高一(3)班\r\n2024002,李四,高一(1)班\r\n");
    const QStringList plainRows{QStringLiteral("2|2024001|张三|高一(3)班|"), QStringLiteral("3|2024002|李四|高一(1)班|")};
    // The byte-order mark is stripped before parsing, yet the encoding is still reported as UTF-8.
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + plain.toUtf8() << QString() << "UTF-8" << plainRows;
    QTest::newRow("UTF-8 without") << plain.toUtf8() << QString() << "UTF-8" << plainRows;
    // These names include characters that take four bytes in GB18030. The file is only read
    // correctly if it is decoded as GB18030 rather than as UTF-8.
    QTest::newRow("GB18030 from Excel, rare characters of four bytes")
        << gb18030(QStringLiteral("学号,姓名,班级\r\n2024001,张㛃,高一(3)班\r\n2024002,𠮷田,高一(1)班\r\n"))
        << QString() << "GB18030"
        << QStringList{QStringLiteral("2|2024001|张㛃|高一(3)班|"), QStringLiteral("3|2024002|𠮷田|高一(1)班|")};
    // Columns are found by header name in any order, and the unknown 备注 column is ignored. A
    // quoted tab stays inside one field, spaces around a name are trimmed, a doubled quote becomes
    // one quote and the blank line yields no row.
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
    // A 学号 of only a space counts as empty once trimmed.
    QTest::newRow("empty 学号") << QStringLiteral("学号,姓名,班级\n2024001,张三,1班\n ,李四,1班\n").toUtf8()
                              << QStringLiteral("第 3 行的学号是空的") << "UTF-8" << QStringList();
    QTest::newRow("a control character")
        << QStringLiteral("学号,姓名,班级\n2024001,张\x01三,1班\n").toUtf8() << QStringLiteral("第 2 行有控制字符")
        << "UTF-8" << QStringList();
    QTest::newRow("no 班级 column") << QStringLiteral("学号,姓名\n2024001,张三\n").toUtf8()
                                  << QStringLiteral("第 1 行（标题行）没有“班级”列") << "UTF-8" << QStringList();
    // These bytes decode as neither encoding. The refusal mentions the encoding, while the
    // reported encoding is still GB18030.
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
    // The encoding is checked for every row, refused ones included.
    QCOMPARE(file.encoding, encoding);
    if (!problem.isEmpty()) {
        // A refusal only has to contain the expected words. The full problem is printed when it
        // does not.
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
    // Counts in the order added, updated, unchanged, accounts made.
    const auto counts = [](const RosterImport& i) {
        return QList<int>{i.count(Change::Added), i.count(Change::Updated), i.count(Change::Unchanged), i.accountsMade()};
    };
    // A dry run tells and writes nothing.
    const RosterImport dry = importRoster(store, first, true);
    QVERIFY(dry.ok());
    // Two students would be added, and one account made for the line with an initial password, yet
    // both tables still hold nothing.
    QCOMPARE(counts(dry), (QList<int>{2, 0, 0, 1}));
    QCOMPARE(any.rows(QStringLiteral("SELECT COUNT(*) FROM \"名单\"")), QStringList{"0"});
    QCOMPARE(any.rows(QStringLiteral("SELECT COUNT(*) FROM \"用户\"")), QStringList{"0"});

    QCOMPARE(counts(importRoster(store, first, false)), (QList<int>{2, 0, 0, 1}));
    const QStringList afterFirst = any.tables();
    // Importing the same file again marks both lines unchanged, makes no account, and leaves every
    // table as it was.
    QCOMPARE(counts(importRoster(store, first, false)), (QList<int>{0, 0, 2, 0}));
    QCOMPARE(any.tables(), afterFirst);
    // The initial password logs in at once.
    AccountService accounts(any.seat());
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, AccountService::Outcome::LoggedIn);

    // A changed class is updated, a new student added, the one left out stays;
    // the claimed account keeps its password.
    const QByteArray second = QStringLiteral("学号,姓名,班级,初始密码\n2024002,李四,高二(1)班,other\n2024009,赵六,高二(1)班,\n").toUtf8();
    // The second file changes one class, adds one student and omits 2024001. Its new initial
    // password does not replace the one already in use, so no account is made.
    const RosterImport changed = importRoster(store, second, false);
    QCOMPARE(counts(changed), (QList<int>{1, 1, 0, 0}));
    QCOMPARE(any.rows(QStringLiteral("SELECT \"学号\", \"班级\" FROM \"名单\" ORDER BY \"学号\"")),
             (QStringList{"2024001|高一(3)班", "2024002|高二(1)班", "2024009|高二(1)班"}));
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, AccountService::Outcome::LoggedIn);

    // A refused file changes nothing.
    const QStringList before = any.tables();
    // The duplicate 学号 refuses the whole file, so even its first valid line is not written.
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
    // Surrounding spaces are trimmed, and the account is named by the bare 学号.
    const auto claimed = accounts.registerUser(QStringLiteral(" 2024001 "), QStringLiteral("secret"));
    QCOMPARE(claimed.outcome, Outcome::Registered);
    QCOMPARE(claimed.userName, QStringLiteral("2024001"));
    QCOMPARE(accounts.registerUser(QStringLiteral("2024001"), QStringLiteral("other")).outcome, Outcome::Duplicate);
    // A student whose account came from an initial password cannot register again.
    QCOMPARE(accounts.registerUser(QStringLiteral("2024002"), QStringLiteral("mine")).outcome, Outcome::Duplicate);
    // In roster mode, even a name that already has an account is refused registration if it is not
    // on the roster.
    QCOMPARE(accounts.registerUser(QStringLiteral("7777"), QStringLiteral("x")).outcome, Outcome::NotOnRoster);
    QCOMPARE(accounts.login(QStringLiteral("2024001"), QStringLiteral("other")).outcome, Outcome::WrongPassword);
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, Outcome::LoggedIn);
    QCOMPARE(any.rows(QStringLiteral("SELECT r.\"学号\", u.name FROM \"名单\" r JOIN \"用户\" u ON u.id = r.\"用户id\" ORDER BY 1")),
             (QStringList{"2024001|2024001", "2024002|2024002"}));

    // The result at the seat, new and at the next login, shows the roster's words.
    QCOMPARE(accounts.login(QStringLiteral("2024001"), QStringLiteral("secret")).outcome, Outcome::LoggedIn);
    QVERIFY(seat.saveResult(result(QStringLiteral("2024001"), {1, 8, 7, 2, 3, 6}, QStringLiteral("RIA"), 12, SEPTEMBER)).ok());
    // The saved test keeps its 60 answers in the test record.
    QCOMPARE(any.rows(QStringLiteral("SELECT \"答案\" FROM \"测评记录\"")), QStringList{answersOf(QStringLiteral("是否"))});
    SeatRules rules(seat);
    QVERIFY(rules.showLatestOf(QStringLiteral("2024001")).ok());
    // The identity line takes the name and class from the roster row, not from the account name.
    QCOMPARE(rules.shown()->record.identityLine(), QStringLiteral("姓名：张三　班级：高一(3)班　学号：2024001"));
    QCOMPARE(accounts.login(QStringLiteral("2024002"), QStringLiteral("pw2")).outcome, Outcome::LoggedIn);
    rules.showNew(ResultRecord::fromScores(QStringLiteral("2024002"), Scores{}), {});
    QCOMPARE(rules.shown()->record.identityLine(), QStringLiteral("姓名：李四　班级：高一(1)班　学号：2024002"));
    QCOMPARE(accounts.login(QStringLiteral("7777"), QStringLiteral("x")).outcome, Outcome::LoggedIn);
    rules.showNew(ResultRecord::fromScores(QStringLiteral("7777"), Scores{}), {});
    // An account off the roster shows only its name.
    QCOMPARE(rules.shown()->record.identityLine(), QStringLiteral("姓名：7777"));

    // A seat of a server reads no roster: it claims and sees its own row only.
    if (any.server()) {
        QSqlQuery q(seat.connection());
        QVERIFY(!q.exec(QStringLiteral("SELECT * FROM \"名单\"")));
        // 42501 is PostgreSQL's SQLSTATE for insufficient privilege: the seat role may not read
        // the whole roster table.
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
    // The date is taken in local time, matching how the list renders completion dates.
    const QString finishedDay = SEPTEMBER.toLocalTime().date().toString(Qt::ISODate);
    // The account off the roster sorts first with empty class and 学号. Roster students follow by
    // class, then 学号. That account shows its latest test (RIC, two days on), which carries no
    // hints. The unregistered student shows 未注册.
    QCOMPARE(seen, (QStringList{
                       QStringLiteral("||陈静静|已完成（%1，RIC）|").arg(SEPTEMBER.addDays(2).toLocalTime().date().toString(Qt::ISODate)),
                       QStringLiteral("高一(1)班|2024002|李四|进行中（已答 3/60）|"),
                       QStringLiteral("高一(3)班|2024001|张三|已完成（%1，RIA）|").arg(finishedDay),
                       QStringLiteral("高一(3)班|2024003|王五|未注册|"),
                   }));

    StudentFilter unfinished;
    unfinished.classes = {QStringLiteral("高一(3)班")};
    unfinished.unfinishedOnly = true;
    // In 高一(3)班, 2024001 has finished, so only the unregistered 2024003 remains.
    const auto missing = listStudents(any.store(), unfinished);
    QVERIFY(missing);
    QCOMPARE(missing->size(), size_t(1));
    QCOMPARE(missing->front().studentNo, QStringLiteral("2024003"));

    // In a period before the first test, nobody has finished; the flagged
    // filter finds the careless test inside its period.
    StudentFilter early;
    early.until = QDate(2026, 8, 1);
    for (const StudentRow& r : *listStudents(any.store(), early))
        QVERIFY(r.state != State::Finished);
    StudentFilter flagged;
    // The period ends on the local day of the careless CRI test, so the later RIC test falls
    // outside it. The careless test becomes that account's latest in the period and is the only
    // flagged row.
    flagged.until = SEPTEMBER.addDays(1).toLocalTime().date();
    flagged.flaggedOnly = true;
    const auto careless = listStudents(any.store(), flagged);
    QVERIFY(careless);
    QCOMPARE(careless->size(), size_t(1));
    QCOMPARE(careless->front().hints, (QStringList{"用时过短", "全部相同", "无明显倾向"}));
}

void TestRoster::accountCare()
{
    OPEN_ENGINE(any);
    fillFixture(any);
    Store& store = any.store();
    using R = CareOutcome::Result;
    const QStringList start = any.tables();
    // Account ids are read back so the expected snapshots can name them. On either engine their
    // values depend on creation order.
    const QString id1 = any.rows(QStringLiteral("SELECT id FROM \"用户\" WHERE name = '2024001'")).value(0);
    const QString id2 = any.rows(QStringLiteral("SELECT id FROM \"用户\" WHERE name = '2024002'")).value(0);
    const QString idC = any.rows(QStringLiteral("SELECT id FROM \"用户\" WHERE name = '陈静静'")).value(0);

    // Unknown and unregistered IDs change nothing.
    QCOMPARE(resetPassword(store, QStringLiteral("nobody")).result, R::UnknownId);
    // 2024003 is on the roster but never registered, so there is no account to reset.
    QCOMPARE(resetPassword(store, QStringLiteral("2024003")).result, R::NotRegistered);
    QCOMPARE(mergeStudents(store, QStringLiteral("陈静静"), QStringLiteral("陈静静")).result, R::SameStudent);
    QCOMPARE(renameStudent(store, QStringLiteral("陈静静"), QStringLiteral("2024001")).result, R::NameTaken);
    // A name containing a line break is refused before anything is written.
    QCOMPARE(renameStudent(store, QStringLiteral("陈静静"), QStringLiteral("a\nb")).result, R::InvalidName);
    QCOMPARE(any.tables(), start);

    // Reset: only the hash (and a server's key) changes; the new password logs
    // in and, on a server, gives the account a new key.
    const QString hashBefore = any.rows(QStringLiteral("SELECT password FROM \"用户\" WHERE name = '2024001'")).value(0);
    const CareOutcome reset = resetPassword(store, QStringLiteral("2024001"));
    QCOMPARE(reset.result, R::Done);
    QVERIFY(reset.text.contains(reset.password));
    QVERIFY(any.rows(QStringLiteral("SELECT password FROM \"用户\" WHERE name = '2024001'")).value(0) != hashBefore);
    QCOMPARE(AccountService(any.seat()).login(QStringLiteral("2024001"), reset.password).outcome,
             AccountService::Outcome::LoggedIn);
    // The snapshot matches the start because tables() leaves out the password column.
    QCOMPARE(any.tables(), start);

    // Rename: on the roster the 姓名; off it the user name with its tests.
    QCOMPARE(renameStudent(store, QStringLiteral("2024001"), QStringLiteral("张叁")).result, R::Done);
    QCOMPARE(renameStudent(store, QStringLiteral("陈静静"), QStringLiteral("陈静")).result, R::Done);
    // Accounts are in id order. 2024002's account was made at import, before 2024001 claimed its
    // own, so id2 comes first. The on-roster rename changes only the roster's 姓名. The off-roster
    // rename changes the account name and both of its test records.
    QCOMPARE(any.tables(),
             (QStringList{id2 + "|2024002|-", id1 + "|2024001|RIA", idC + "|陈静|RIC",
                          id1 + "|2024001|RIA", idC + "|陈静|CRI", idC + "|陈静|RIC",
                          "2024002|1|是", "2024002|2|否", "2024002|3|是",
                          "2024001|张叁|高一(3)班|" + id1, "2024002|李四|高一(1)班|" + id2, "2024003|王五|高一(3)班|-"}));

    // Merge the account off the roster into the roster's 李四: the tests and the
    // roster row stay with 李四, whose own kept answers win.
    const CareOutcome merged = mergeStudents(store, QStringLiteral("陈静"), QStringLiteral("2024002"));
    QCOMPARE(merged.result, R::Done);
    // The merged account's row is gone and its two tests now carry id2 and 2024002. The roster row
    // still points to id2, and that account's Result stays "-".
    QCOMPARE(any.tables(),
             (QStringList{id2 + "|2024002|-", id1 + "|2024001|RIA",
                          id1 + "|2024001|RIA", id2 + "|2024002|CRI", id2 + "|2024002|RIC",
                          "2024002|1|是", "2024002|2|否", "2024002|3|是",
                          "2024001|张叁|高一(3)班|" + id1, "2024002|李四|高一(1)班|" + id2, "2024003|王五|高一(3)班|-"}));

    // Delete: the student, the tests, the kept answers and the roster row.
    QCOMPARE(deleteStudentData(store, QStringLiteral("2024002")).result, R::Done);
    // An unregistered roster student can be deleted too: only its roster row goes.
    QCOMPARE(deleteStudentData(store, QStringLiteral("2024003")).result, R::Done);
    QCOMPARE(any.tables(), (QStringList{id1 + "|2024001|RIA", id1 + "|2024001|RIA", "2024001|张叁|高一(3)班|" + id1}));
    // Once deleted, the 学号 is unknown, so a second delete reports UnknownId rather than Done.
    QCOMPARE(deleteStudentData(store, QStringLiteral("2024002")).result, R::UnknownId);
}

void TestRoster::mergeAndDeleteAreAllOrNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("merge");
    QTest::newRow("sqlite merge") << QStringLiteral("sqlite") << true;
    QTest::newRow("sqlite delete") << QStringLiteral("sqlite") << false;
    QTest::newRow("postgresql merge") << QStringLiteral("postgresql") << true;
    QTest::newRow("postgresql delete") << QStringLiteral("postgresql") << false;
}

// The last statement of both removes the account; a trigger planted after
// the store was opened refuses it, after every other change was made.
void TestRoster::mergeAndDeleteAreAllOrNothing()
{
    OPEN_ENGINE(any);
    QFETCH(bool, merge);
    fillFixture(any);
    // SQLite raises from inside the trigger body. PostgreSQL needs a trigger function first and
    // then a row trigger that calls it.
    if (engine == QLatin1String("sqlite")) {
        QVERIFY(any.exec(QStringLiteral("CREATE TRIGGER planted BEFORE DELETE ON \"用户\" "
                                        "BEGIN SELECT RAISE(ABORT, 'planted'); END")));
    } else {
        QVERIFY(any.exec(QStringLiteral("CREATE FUNCTION planted() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$BEGIN RAISE EXCEPTION 'planted'; END$$")));
        QVERIFY(any.exec(QStringLiteral("CREATE TRIGGER planted BEFORE DELETE ON \"用户\" "
                                        "FOR EACH ROW EXECUTE FUNCTION planted()")));
    }
    // The snapshot is taken after planting, so the comparison covers only the care command's own
    // changes.
    const QStringList before = any.tables();
    const CareOutcome outcome = merge ? mergeStudents(any.store(), QStringLiteral("陈静静"), QStringLiteral("2024002"))
                                      : deleteStudentData(any.store(), QStringLiteral("2024002"));
    // The failure must come back as StoreFailed, and its problem text must carry the trigger's
    // message.
    QCOMPARE(outcome.result, CareOutcome::Result::StoreFailed);
    QVERIFY2(careProblem(outcome).contains(QStringLiteral("planted")), qPrintable(careProblem(outcome)));
    // An unchanged snapshot shows that the changes made before the refused delete were rolled back
    // together.
    QCOMPARE(any.tables(), before);
}

void TestRoster::hints_data()
{
    QTest::addColumn<int>("seconds");  // -1: start not known
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QStringList>("hints");
    const QList<int> spread{1, 8, 7, 2, 3, 6};
    QTest::newRow("an ordinary test") << 600 << answersOf("是否") << spread << QStringList();
    // 239 seconds is flagged and 240 is not, so the cut-off is strictly under four minutes.
    QTest::newRow("just under four minutes") << 239 << answersOf("是否") << spread << QStringList{"用时过短"};
    QTest::newRow("four minutes") << 240 << answersOf("是否") << spread << QStringList();
    QTest::newRow("every answer 是") << 600 << answersOf("是") << spread << QStringList{"全部相同"};
    QTest::newRow("every answer 否") << 600 << answersOf("否") << spread << QStringList{"全部相同"};
    // The spread here is 6 − 4 = 2 points, which is flagged. In the next row, 7 − 4 = 3 points is
    // not.
    QTest::newRow("scores within two points") << 600 << answersOf("是否") << QList<int>{4, 6, 5, 4, 6, 5}
                                              << QStringList{"无明显倾向"};
    QTest::newRow("three points apart") << 600 << answersOf("是否") << QList<int>{4, 7, 5, 4, 6, 5} << QStringList();
    // With no start and no answers, neither the time hint nor the all-same hint can apply.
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
    // startedAt is left unset for -1, standing for a record without a known start.
    if (seconds >= 0)
        t.startedAt = SEPTEMBER.addSecs(-seconds);
    t.answers = answers;
    // The six scores go in C, R, I, E, S, A order. Each row supplies exactly six.
    std::copy(scores.begin(), scores.end(), t.scoresCRIESA.begin());
    QCOMPARE(answeringHints(t), hints);
}

void TestRoster::newPasswordsAvoidLookAlikes()
{
    const QString alphabet = QString::fromLatin1(PASSWORD_ALPHABET);
    QSet<QString> seen;
    // Each of 200 passwords must have the set length, use only alphabet characters, and differ
    // from every other one.
    for (int i = 0; i < 200; ++i) {
        const QString password = newPassword();
        QCOMPARE(password.size(), NEW_PASSWORD_LENGTH);
        for (const QChar c : password)
            QVERIFY(alphabet.contains(c));
        seen.insert(password);
    }
    QCOMPARE(seen.size(), 200);
    // None of these easily confused characters may be in the alphabet. A failure prints the
    // offending one.
    for (const QChar c : QStringLiteral("0Oo1lIi2Zz5Ss8B"))
        QVERIFY2(!alphabet.contains(c), qPrintable(QString(c)));
}

// --export-reports honours the period and the classes; --combined puts the
// students in order by class, 学号 and name, each on pages of their own.
void TestRoster::reportsFollowTheFilters()
{
    // Runs on a file only, so no server is needed.
    AnyStore any(QStringLiteral("sqlite"));
    QVERIFY(any.ready());
    fillFixture(any);
    Store& store = any.store();
    const QString folder = any.folder() + QStringLiteral("/reports");

    ReportExport future;
    // A period starting ten years on matches no test.
    future.filter.since = QDate::currentDate().addYears(10);
    future.folder = folder;
    future.combinedFile = any.folder() + QStringLiteral("/all.pdf");
    const ExportOutcome none = exportReports(store, future, QDate(2026, 10, 1));
    QCOMPARE(none.written, 0);
    QCOMPARE(none.combined, 0);
    // When nothing matches, neither the folder nor the combined file is created.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(future.combinedFile));

    ReportExport ofClass;
    ofClass.filter.classes = {QStringLiteral("高一(3)班")};
    ofClass.folder = folder;
    const ExportOutcome one = exportReports(store, ofClass, QDate(2026, 10, 1));
    QCOMPARE(one.written, 1);
    // Only 2024001 has finished in 高一(3)班, so there is one file, named with 姓名, 学号 and the local
    // completion date.
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             QStringList{QStringLiteral("霍兰德测评_张三_2024001_%1.pdf").arg(SEPTEMBER.toLocalTime().date().toString(Qt::ISODate))});

    // 李四 finishes too, so that two classes and a student off the roster meet.
    QVERIFY(store.saveResult(result(QStringLiteral("2024002"), {3, 2, 9, 1, 0, 4}, QStringLiteral("IRC"), 20, SEPTEMBER)).ok());
    // No filter and no folder: only the combined file is written.
    ReportExport all;
    all.combinedFile = any.folder() + QStringLiteral("/all.pdf");
    const ExportOutcome combined = exportReports(store, all, QDate(2026, 10, 1));
    QCOMPARE(combined.problem, QString());
    // Three finished students: the one off the roster, and the two roster students in different
    // classes.
    QCOMPARE(combined.combined, 3);

    QProcess pdftotext;
    // pdftotext writes the text to standard output, and each page ends with a form feed, which is
    // used to split the pages.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), all.combinedFile, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    // At least one listing page plus one page per report.
    QVERIFY(pages.size() >= 4);
    const QStringList order{QStringLiteral("陈静静"), QStringLiteral("李四"), QStringLiteral("张三")};
    int last = -1;
    for (const QString& name : order) {  // the first page lists them in order
        const int at = int(pages.first().indexOf(name));
        QVERIFY2(at > last, qPrintable(pages.first()));
        last = at;
    }
    // Each report starts a page of its own, in the same order.
    QStringList starts;
    for (const QString& page : pages.mid(1))
        if (page.contains(QStringLiteral("姓名：")))
            starts << page.mid(page.indexOf(QStringLiteral("姓名：")) + 3, 3).trimmed();
    QCOMPARE(starts, (QStringList{QStringLiteral("陈静静"), QStringLiteral("李四"), QStringLiteral("张三")}));
}

QTEST_MAIN(TestRoster)
#include "test_roster.moc"
