// The words the user reads for each store error.

#include "errortext.h"

#include <QDir>
#include <QTest>

using namespace veldantis;
using Op = StoreError::Operation;
using Reason = StoreError::Reason;
using Kind = StoreError::Kind;

namespace {
// Builds a Failed-kind error for the given operation and reason, with a fixed file location that
// Open-operation sentences show as a prefix.
StoreError error(Op op, Reason reason, const QString& subject = {}, const QString& field = {},
                 const QString& detail = {})
{
    StoreError e = StoreError::make(Kind::Failed, op, reason, subject, field, detail);
    e.location = QStringLiteral("/学校/holland.mdb");
    return e;
}
}  // namespace

// Registering StoreError as a metatype lets QTest::addColumn and QFETCH carry it in data rows.
Q_DECLARE_METATYPE(veldantis::StoreError)

class TestErrorText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sentences_data();
    void sentences();
    void noErrorNoText();
};

void TestErrorText::sentences_data()
{
    QTest::addColumn<StoreError>("error");
    QTest::addColumn<QString>("text");
    // Same prefix as the refusal messages: fixed text, native path, full-width colon.
    const QString file = QStringLiteral("无法使用数据库文件 ") + QDir::toNativeSeparators(QStringLiteral("/学校/holland.mdb"))
                         + QStringLiteral("：");
    QTest::newRow("folder") << error(Op::Open, Reason::IsFolder) << file + "该路径是一个文件夹";
    // The driver's detail is appended in full-width parentheses; without a detail nothing is
    // appended.
    QTest::newRow("cannot create, with the driver's words")
        << error(Op::Open, Reason::CannotCreate, {}, {}, "disk I/O error")
        << file + "无法在该文件夹中创建文件（disk I/O error）";
    QTest::newRow("cannot create, no words") << error(Op::Open, Reason::CannotCreate)
                                             << file + "无法在该文件夹中创建文件";
    QTest::newRow("missing column") << error(Op::Open, Reason::MissingColumn, "用户", "password")
                                    << file + "数据表“用户”缺少字段“password”";
    QTest::newRow("too few questions in the file") << error(Op::Open, Reason::TooFewQuestions)
                                                   << file + "题目少于60道";
    QTest::newRow("empty file") << error(Op::Open, Reason::EmptyFile) << file + "文件是空的，不是本程序的数据库";
    QTest::newRow("pipe or device") << error(Op::Open, Reason::NotRegularFile)
                                    << file + "该路径不是普通文件（可能是管道、套接字或设备），本程序没有打开它";
    QTest::newRow("dangling link") << error(Op::Open, Reason::DanglingLink)
                                   << file + "该路径是一个符号链接，但它指向的文件不存在";
    // The subject becomes the quoted trigger name.
    QTest::newRow("trigger") << error(Op::Open, Reason::UnexpectedTrigger, "t")
                             << file + "文件中含有本程序不会创建的触发器“t”";
    QTest::newRow("collation") << error(Op::Open, Reason::ColumnDiffers, "用户", "name")
                               << file + "数据表“用户”的字段“name”的类型、排序规则或约束与本程序创建的不同";
    QTest::newRow("file deleted while in use") << error(Op::Open, Reason::Vanished)
                                               << file + "程序运行期间，数据库文件被删除或移走了；本程序没有重新建一个空的"
                                                         "数据库，请把文件放回原处后再试";
    QTest::newRow("foreign log beside the file")
        << error(Op::Open, Reason::ForeignCompanion, "holland.mdb-wal")
        << file + "文件旁的“holland.mdb-wal”不是本程序的数据库为它写下的日志文件，本程序没有使用它";
    // Same reason as the next row but a different operation: under Open it follows the file
    // prefix, while under ReadQuestions it becomes a standalone sentence with a full stop.
    QTest::newRow("empty question in the file") << error(Op::Open, Reason::EmptyQuestion, "7")
                                                << file + "第7道题目是空的";
    QTest::newRow("questions, one empty") << error(Op::ReadQuestions, Reason::EmptyQuestion, "7")
                                          << "题目表中的第7道题目是空的。";
    // A lock is never called damage, whatever the operation.
    StoreError busyOpen = error(Op::Open, Reason::Driver, {}, {}, "database is locked");
    // The kind is changed after make; a Busy error shows the lock sentence and drops the driver's
    // detail.
    busyOpen.kind = Kind::Busy;
    QTest::newRow("busy at open") << busyOpen << file + "数据库正被其他程序使用，请稍后再试";
    StoreError busySave = error(Op::SaveResult, Reason::Driver, {}, {}, "database is locked");
    busySave.kind = Kind::Busy;
    QTest::newRow("busy at save") << busySave << "测评结果没有保存：数据库正被其他程序使用，请稍后再试";
    QTest::newRow("find user, driver") << error(Op::FindUser, Reason::Driver, {}, {}, "no such table: 用户")
                                       << "查找用户时出错（no such table: 用户）";
    // The operation's prefix and the not-open reason are chained, with full-width colons between
    // them.
    QTest::newRow("add user, not open") << error(Op::AddUser, Reason::NotOpen)
                                        << "注册没有成功：无法保存新用户：数据库尚未打开";
    QTest::newRow("save, user missing") << error(Op::SaveResult, Reason::UserMissing, "student")
                                        << "测评结果没有保存：找不到用户“student”的记录";
    QTest::newRow("occupations, driver") << error(Op::ReadOccupations, Reason::Driver, {}, {}, "locked")
                                         << "无法读取职业列表（locked）";
    QTest::newRow("questions, too few") << error(Op::ReadQuestions, Reason::TooFewQuestions)
                                        << "题目表中的题目不足60道。";
    QTest::newRow("questions, driver") << error(Op::ReadQuestions, Reason::Driver, {}, {}, "gone")
                                       << "无法读取数据表“题目”（gone）";
    QTest::newRow("record set, unknown table") << error(Op::ReadTable, Reason::UnknownTable, "x")
                                               << "打开数据表失败：没有名为“x”的数据表";
    QTest::newRow("record set, row gone") << error(Op::WriteRow, Reason::RowGone) << "保存记录失败：该记录已不在数据库中";
    QTest::newRow("kept answers, driver") << error(Op::SaveProgress, Reason::Driver, {}, {}, "disk full")
                                          << "答案没有保存（disk full）";
    QTest::newRow("kept answers, not open") << error(Op::ReadProgress, Reason::NotOpen)
                                            << "无法读取上次未完成的答案：数据库尚未打开";
    // A server's refusals that a seat can meet.
    StoreError timedOut = error(Op::SaveResult, Reason::TimedOut, {}, {}, "canceling statement due to statement timeout");
    // A timeout is also Busy, so the statement-timeout detail is not shown.
    timedOut.kind = Kind::Busy;
    QTest::newRow("save, timed out") << timedOut << "测评结果没有保存：数据库服务器没有在限定时间内完成，请稍后再试";
    StoreError readOnly = error(Op::SaveResult, Reason::ReadOnlyServer);
    // For a read-only server the location is named inside the sentence rather than as a file
    // prefix.
    readOnly.location = QStringLiteral("postgresql://veldantis_seat@standby/veldantis");
    QTest::newRow("save, read-only server")
        << readOnly
        << "测评结果没有保存：数据库服务器 postgresql://veldantis_seat@standby/veldantis "
           "只读（可能是备用服务器），座位须连接主服务器，请联系管理员";
    QTest::newRow("save, no key") << error(Op::SaveResult, Reason::NoStudentKey, "小明")
                                  << "测评结果没有保存：“小明”没有在本座位登录，请重新登录后再试";
    QTest::newRow("login, another key") << error(Op::FindUser, Reason::NoStudentKey, "小明")
                                        << "登录没有完成：服务器上账户“小明”的写入密钥与密码不符，请联系管理员";
}

void TestErrorText::sentences()
{
    QFETCH(StoreError, error);
    QFETCH(QString, text);
    // Sentences must match exactly, punctuation included.
    QCOMPARE(describe(error), text);
}

void TestErrorText::noErrorNoText()
{
    // A default StoreError describes as empty text.
    QVERIFY(describe(StoreError()).isEmpty());
    QCOMPARE(DATABASE_ERROR_TITLE, QStringLiteral("数据库错误"));
}

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestErrorText)
#include "test_errortext.moc"
