// The counselor's window on a PostgreSQL server: as a teacher's login role
// that is a member of the counselor role, and on a read-only connection.

#include "connectioninfo.h"
#include "counselorfixture.h"
#include "counselorwindow.h"
#include "messagebox.h"
#include "pgfixture.h"
#include "serversetup.h"
#include "studenttablemodel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace veldantis;
using namespace veldantis::test;

namespace {

// Runs the counselor window against a PostgreSQL server. init builds and fills a fresh database
// for each slot, and cleanup drops it. One slot logs in as a temporary login role that is a member
// of COUNSELOR, then resets a password and deletes a student through the window. The other
// connects with every transaction read-only and checks that the changing actions are disabled,
// that exports stay enabled, and that the refresh timer runs only while the window is shown. A
// MessageRecorder stands behind the dialogs: it keeps each message and gives back the answers
// primed beforehand.
const QString COUNSELOR = QStringLiteral("veldantis_counselor");

// A login role for one test, dropped with it.
class TeacherRole {
public:
    TeacherRole(ServerDatabase& server, const QString& memberOf)
        : m_server(server), m_name(QStringLiteral("vd_teacher_%1").arg(QCoreApplication::applicationPid()))
    {
        QSqlQuery q(server.raw());
        // Creates a login role that is a member of memberOf. On failure ready() is false and the
        // server's error is logged.
        m_ready = q.exec(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(m_name, memberOf));
        if (!m_ready)
            qWarning() << q.lastError().text();
    }
    ~TeacherRole()
    {
        QSqlQuery q(m_server.raw());
        // PostgreSQL will not drop a role that still owns objects or holds privileges, so DROP
        // OWNED BY comes first. Errors from both statements are ignored.
        q.exec(QStringLiteral("DROP OWNED BY %1").arg(m_name));
        q.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_name));
    }
    const QString& name() const { return m_name; }
    bool ready() const { return m_ready; }

private:
    ServerDatabase& m_server;
    QString m_name;
    bool m_ready = false;
};

bool roleExists(ServerDatabase& server, const QString& role)
{
    QSqlQuery q(server.raw());
    q.prepare(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"));
    q.addBindValue(role);
    // True only if the query runs and returns a row. A failed query counts as no role, so the
    // caller skips.
    return q.exec() && q.next();
}

}  // namespace

class TestCounselorServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void asTheCounselorRole();
    void readOnlyConnection();

private:
    std::unique_ptr<ServerDatabase> m_server;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestCounselorServer::initTestCase()
{
    // QStandardPaths then uses test locations, so the window's saved settings stay out of the
    // user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestCounselorServer::init()
{
    REQUIRE_SERVER();
    m_server = std::make_unique<ServerDatabase>();
    QVERIFY(m_server->ready());
    // The server must be set up without error before it is filled.
    QVERIFY(setUpServer(m_server->uri()).error.ok());
    // This Store connects with the URI's own credentials and is closed at the end of init, before
    // any window opens.
    Store owner(StoreLocation::fromString(m_server->uri()));
    QVERIFY(fillCounselorStore(owner));
    m_messages = std::make_unique<MessageRecorder>();
}

void TestCounselorServer::cleanup()
{
    // The recorder is released before the server, mirroring the order init made them in.
    m_messages.reset();
    m_server.reset();
}

void TestCounselorServer::asTheCounselorRole()
{
    if (!roleExists(*m_server, COUNSELOR))
        QSKIP("this server set-up has no counselor role");
    TeacherRole teacher(*m_server, COUNSELOR);
    QVERIFY(teacher.ready());
    // uri(name) connects as the teacher's login role instead of the owner.
    Store store(StoreLocation::fromString(m_server->uri(teacher.name())));
    CounselorWindow window(store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The server, the database and the role; never a password.
    QVERIFY2(window.windowTitle().endsWith(QStringLiteral("（角色 %1）").arg(teacher.name())),
             qPrintable(window.windowTitle()));
    QVERIFY(m_messages->messages.isEmpty());
    // The label reads shown / total. Picking class 2 below drops the shown count to 3 while the
    // total stays 7.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("人数"))->text(), QStringLiteral("显示 7 / 7 名学生"));
    auto* classes = window.findChild<QComboBox*>(QStringLiteral("班级"));
    classes->setCurrentIndex(classes->findText(QStringLiteral("高一(2)班")));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("人数"))->text(), QStringLiteral("显示 3 / 7 名学生"));

    // What the role is granted, it may do: a password reset, seen in the table.
    window.table()->selectRow(0);  // 刘洋
    QAction* reset = window.action(CounselorAction::ResetPassword);
    QVERIFY2(reset->isEnabled(), qPrintable(reset->toolTip()));
    m_messages->setNextAnswer(true);
    reset->trigger();
    QCOMPARE(m_messages->messages.last().kind, MessageRecorder::Kind::Secret);
    // The Secret message carries the new password, which is 8 characters long.
    QCOMPARE(m_messages->messages.last().detail.size(), 8);

    // And a student removed, with the roster row.
    window.table()->selectRow(2);  // 杨帆
    m_messages->setNextAnswer(true);
    window.action(CounselorAction::Delete)->trigger();
    QVERIFY2(m_messages->messages.last().text.contains(QStringLiteral("已删除")),
             qPrintable(m_messages->messages.last().text));
    // The deleted student leaves both counts: 2 shown of 6.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("人数"))->text(), QStringLiteral("显示 2 / 6 名学生"));
}

void TestCounselorServer::readOnlyConnection()
{
    // As a standby answers: every transaction read-only.
    Store store(StoreLocation::fromString(m_server->uri() + QStringLiteral("&options=-c%20default_transaction_read_only%3Don")));
    CounselorWindow window(store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.model()->rowCount(), 7);
    window.table()->selectRow(1);
    for (CounselorAction which : {CounselorAction::ImportRoster, CounselorAction::ResetPassword,
                                  CounselorAction::Rename, CounselorAction::Delete}) {
        QVERIFY(!window.action(which)->isEnabled());
        QCOMPARE(window.action(which)->toolTip(), QStringLiteral("这个连接是只读的（transaction_read_only），不能修改数据。"));
    }
    QVERIFY(window.action(CounselorAction::ExportCsv)->isEnabled());
    QVERIFY(window.action(CounselorAction::SaveReports)->isEnabled());

    // A class period filling up: read again every 30 s while the window shows.
    auto* again = window.findChild<QTimer*>(QStringLiteral("自动刷新"));
    QVERIFY(again->isActive());
    QCOMPARE(again->interval(), 30000);
    window.hide();
    // Hiding the window stops the timer, so a hidden window does not read again.
    QVERIFY(!again->isActive());
}

QTEST_MAIN(TestCounselorServer)
#include "test_counselorserver.moc"
