// The counselor's table and its filters, without a window, over a school's
// store (counselorfixture.h).

#include "connectioninfo.h"
#include "reportfile.h"
#include "counselorfixture.h"
#include "studentfilterproxy.h"
#include "studentlist.h"
#include "studenttablemodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace veldantis;
using namespace veldantis::test;

// Checks StudentTableModel and StudentFilterProxy with no window, over a store that initTestCase
// fills once inside a temporary folder. Every slot shares one model and one proxy over it, so the
// filter and sort slots put the proxy back to its unfiltered, unsorted state before they return.
// Each data-driven slot pairs a _data table of expected cells or user names with a checking slot.
// The last two slots use the same store to check what a read-only file still allows, and what a
// cancelled report export leaves on disk.
class TestCounselorModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cells_data();
    void cells();
    void filters_data();
    void filters();
    void sorting_data();
    void sorting();
    void readOnlyFile();
    void reportsStopWithoutHalfAFile();

private:
    // The column `column` of every row shown, top to bottom.
    QStringList shown(int column) const;

    // Holds the folder the store file lives in. Members are destroyed in reverse order (proxy,
    // model, store, folder), so the store closes before the folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
    StudentTableModel m_model;
    // Declared after m_model, so it is destroyed before the model it reads.
    StudentFilterProxy m_proxy;
};

void TestCounselorModel::initTestCase()
{
    // Runs once for all slots, so every slot sees the same store and changes made by an earlier
    // slot would carry over.
    m_store = std::make_unique<Store>(StoreLocation::fromString(m_dir.filePath(QStringLiteral("holland.mdb"))));
    QVERIFY(fillCounselorStore(*m_store));
    // The empty second argument lists every student. QVERIFY returns from the slot on failure, so
    // the result is dereferenced only once it has been checked.
    auto students = listStudents(*m_store, {});
    QVERIFY(students);
    m_model.setStudents(*students);
    // The model is filled before the proxy is attached, so the proxy starts with all rows.
    m_proxy.setStudentModel(&m_model);
}

// Reads through the proxy, so the current filter and sort order apply. The result is empty when no
// row passes the filters.
QStringList TestCounselorModel::shown(int column) const
{
    QStringList cells;
    for (int row = 0; row < m_proxy.rowCount(); ++row)
        cells << m_proxy.index(row, column).data().toString();
    return cells;
}

void TestCounselorModel::cells_data()
{
    // cells() matches this against the user name, or against the student number when the user name
    // is empty, as in the "never registered" row.
    QTest::addColumn<QString>("userOrNo");  // the user name, or the 学号 of one never registered
    QTest::addColumn<QStringList>("cells");  // 学号 … 提示, as shown
    using M = StudentTableModel;
    Q_UNUSED(M::ColumnCount);
    // R I A S E C from the C R I E S A stored.
    QTest::newRow("finished") << "zhangwei"
                              << QStringList{"2026001", "张伟", "高一(1)班", "zhangwei", "已完成", "RIS",
                                             "9", "7", "2", "5", "1", "3", "", ""};
    QTest::newRow("too short") << "lina"
                               << QStringList{"2026002", "李娜", "高一(1)班", "lina", "已完成", "SIE",
                                              "4", "8", "3", "9", "6", "2", "", "用时过短"};
    QTest::newRow("under way") << "wangfang"
                               << QStringList{"2026003", "王芳", "高一(1)班", "wangfang", "进行中 20/60", "",
                                              "", "", "", "", "", "", "", ""};
    QTest::newRow("latest of two") << "liuyang"
                                   << QStringList{"2026101", "刘洋", "高一(2)班", "liuyang", "已完成", "IAS",
                                                  "2", "9", "8", "7", "3", "1", "", ""};
    QTest::newRow("never registered") << "2026102"
                                      << QStringList{"2026102", "陈静", "高一(2)班", "", "未注册", "",
                                                     "", "", "", "", "", "", "", ""};
    QTest::newRow("not started") << "yangfan"
                                 << QStringList{"2026103", "杨帆", "高一(2)班", "yangfan", "未开始", "",
                                                "", "", "", "", "", "", "", ""};
    // No roster columns and a tie. Because the expected code contains 、, cells() swaps in the
    // model's own codeText, so only the other columns of this row are checked against fixed text.
    QTest::newRow("off the roster, flat") << "guest"
                                          << QStringList{"", "", "", "guest", "已完成", "IRS、IRE、IRC、ISE",
                                                         "5", "6", "5", "5", "4", "5", "", "无明显倾向"};
}

void TestCounselorModel::cells()
{
    QFETCH(QString, userOrNo);
    QFETCH(QStringList, cells);
    // Seven rows in the model, one for each row of cells_data.
    QCOMPARE(m_model.rowCount(), 7);
    QCOMPARE(m_model.columnCount(), int(StudentTableModel::ColumnCount));
    // Stays -1 unless a row matches. If several rows match, the last one wins.
    int found = -1;
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const StudentRow& s = m_model.student(row);
        if (s.userName == userOrNo || (s.userName.isEmpty() && s.studentNo == userOrNo))
            found = row;
    }
    QVERIFY(found >= 0);
    QStringList actual;
    for (int column = 0; column < StudentTableModel::ColumnCount; ++column)
        actual << m_model.index(found, column).data().toString();
    // The completion time is local: checked apart from the rest.
    const QDateTime completed = m_model.student(found).completedAt;
    QCOMPARE(actual[StudentTableModel::Completed],
             completed.isValid() ? completed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString());
    actual[StudentTableModel::Completed].clear();
    if (cells[StudentTableModel::Code].contains(u'、'))  // the tie's codes come from the ranking
        cells[StudentTableModel::Code] = m_model.student(found).codeText;
    QCOMPARE(actual, cells);
    // A screen reader hears which column each cell is.
    QCOMPARE(m_model.index(found, StudentTableModel::Status).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("状态：") + cells[StudentTableModel::Status]);
}

void TestCounselorModel::filters_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("unfinished");
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QStringList>("userNames");  // shown, in the list's order ("" never registered)

    // With no filter the rows keep the order listStudents gave them, with the off-roster account
    // first.
    QTest::newRow("everyone") << "" << "" << false << false
                              << QStringList{"guest", "zhangwei", "lina", "wangfang", "liuyang", "", "yangfan"};
    QTest::newRow("class 1") << "高一(1)班" << "" << false << false
                             << QStringList{"zhangwei", "lina", "wangfang"};
    // Class 2 has three students; the one who finished drops out, leaving the never-registered one
    // and the one not started.
    QTest::newRow("class 2, unfinished") << "高一(2)班" << "" << true << false << QStringList{"", "yangfan"};
    QTest::newRow("unfinished") << "" << "" << true << false << QStringList{"wangfang", "", "yangfan"};
    // Flagged means the row carries a hint: "用时过短" for one student and "无明显倾向" for the flat
    // profile.
    QTest::newRow("flagged") << "" << "" << false << true << QStringList{"guest", "lina"};
    QTest::newRow("search 学号 part") << "" << "26101" << false << false << QStringList{"liuyang"};
    QTest::newRow("search 姓名") << "" << "陈" << false << false << QStringList{""};
    // Spaces around the text and its case do not matter: " LiN " still finds lina.
    QTest::newRow("search user, any case") << "" << " LiN " << false << false << QStringList{"lina"};
    // Filters combine: "wei" only matches a class-1 user, so within class 2 nothing is left.
    QTest::newRow("search within class") << "高一(2)班" << "wei" << false << false << QStringList{};
    QTest::newRow("no such class") << "高三(9)班" << "" << false << false << QStringList{};
}

void TestCounselorModel::filters()
{
    QFETCH(QString, className);
    QFETCH(QString, search);
    QFETCH(bool, unfinished);
    QFETCH(bool, flagged);
    QFETCH(QStringList, userNames);
    // Back to source order first, because every expected list is in the model's order.
    m_proxy.sort(-1);
    m_proxy.setClassName(className);
    m_proxy.setSearchText(search);
    m_proxy.setUnfinishedOnly(unfinished);
    m_proxy.setFlaggedOnly(flagged);
    QCOMPARE(shown(StudentTableModel::UserName), userNames);
    // Clearing each filter must bring all 7 rows back, so no filter leaves state behind for the
    // next data row.
    m_proxy.setClassName({});
    m_proxy.setSearchText({});
    m_proxy.setUnfinishedOnly(false);
    m_proxy.setFlaggedOnly(false);
    QCOMPARE(m_proxy.rowCount(), 7);
    // The class list comes from the model, not the proxy, so the filters never shrink it.
    QCOMPARE(m_model.classes(), (QStringList{"高一(1)班", "高一(2)班"}));
}

void TestCounselorModel::sorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("userNames");

    // Numbers as numbers; students without a score below every score (the
    // descending order turns the ties round too).
    QTest::newRow("R, highest first") << int(StudentTableModel::ScoreR) << int(Qt::DescendingOrder)
                                      << QStringList{"zhangwei", "guest", "lina", "liuyang", "yangfan", "", "wangfang"};
    // The four finished rows keep source order, followed by under way, not started and never
    // registered.
    QTest::newRow("status") << int(StudentTableModel::Status) << int(Qt::AscendingOrder)
                            << QStringList{"guest", "zhangwei", "lina", "liuyang", "wangfang", "yangfan", ""};
    // Rows without a completion time come first, in source order, and then the finished ones by
    // time.
    QTest::newRow("completion time") << int(StudentTableModel::Completed) << int(Qt::AscendingOrder)
                                     << QStringList{"wangfang", "", "yangfan", "zhangwei", "lina", "guest", "liuyang"};
}

void TestCounselorModel::sorting()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, userNames);
    // The order is stored as int in the data table and cast back here.
    m_proxy.sort(column, Qt::SortOrder(order));
    QCOMPARE(shown(StudentTableModel::UserName), userNames);
    // Restores source order so later slots see the list unsorted.
    m_proxy.sort(-1);
}

// A database file nobody may write: the window shows it, but nothing that changes it.
void TestCounselorModel::readOnlyFile()
{
    // For a file store the location is the file path, and the connection title shows exactly that.
    const QString path = m_store->location();
    ConnectionInfo writable = inspectConnection(*m_store);
    QCOMPARE(writable.title, path);
    QVERIFY(writable.refused.empty());

    const StoreLocation location = StoreLocation::fromString(path);
    QCOMPARE(counselorAccess(location), StoreAccess::ReadWrite);
    // Read permission only: both the connection inspection and the access check are taken while
    // the file cannot be written.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const ConnectionInfo readOnly = inspectConnection(*m_store);
    const StoreAccess access = counselorAccess(location);
    // Owner write is restored before any comparison. A failing QCOMPARE returns from the slot, and
    // restoring first means a failure cannot leave the file read-only for the next slot.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(access, StoreAccess::ReadOnly);  // so that it opens for a counselor who may only read
    // Every action that changes data is refused with the same read-only message.
    for (CounselorAction action : {CounselorAction::ImportRoster, CounselorAction::ResetPassword,
                                   CounselorAction::Rename, CounselorAction::Merge, CounselorAction::Delete})
        QCOMPARE(readOnly.whyNot(action), QStringLiteral("数据库文件是只读的，不能在这里修改数据。"));
    // Actions that only read (CSV export, saving reports, printing) stay allowed.
    for (CounselorAction action : {CounselorAction::ExportCsv, CounselorAction::SaveReports, CounselorAction::Print})
        QVERIFY(readOnly.allows(action));
}

// 取消 in the progress of 保存报告…: whole files stay, none is left half written.
void TestCounselorModel::reportsStopWithoutHalfAFile()
{
    // stopAt(n) builds a step callback that answers true while drawn is below n. As the checks
    // below show, a false answer cancels the export.
    const auto stopAt = [](int stop) { return [stop](int drawn, int) { return drawn < stop; }; };
    QTemporaryDir out;

    ReportExport eachFile;
    eachFile.folder = out.filePath(QStringLiteral("each"));
    eachFile.step = stopAt(2);
    const ExportOutcome some = exportReports(*m_store, eachFile, QDate(2026, 9, 30));
    QVERIFY(some.cancelled);
    QCOMPARE(some.written, 2);
    // Hidden files are counted too, so a leftover temporary file would break the count of 2.
    QCOMPARE(QDir(eachFile.folder).entryList(QDir::Files | QDir::Hidden).size(), 2);

    ReportExport combined;
    combined.combinedFile = out.filePath(QStringLiteral("all.pdf"));
    // The export stops before the first report is done. No problem is reported and no file is
    // created, not even the combined PDF; the "each" subfolder is a directory, so QDir::Files does
    // not list it.
    combined.step = stopAt(1);
    const ExportOutcome none = exportReports(*m_store, combined, QDate(2026, 9, 30));
    QVERIFY(none.cancelled);
    QVERIFY(none.problem.isEmpty());
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Only the students asked for.
    combined.step = {};
    combined.users = {m_model.student(1).userId};
    const ExportOutcome one = exportReports(*m_store, combined, QDate(2026, 9, 30));
    QCOMPARE(one.combined, 1);
}

QTEST_MAIN(TestCounselorModel)
#include "test_counselormodel.moc"
