// The counselor's window, driven as a counselor would, with the message seam
// answering: filters, opening a student, the account care and the exports,
// the layout kept between runs, and what a read-only connection may not do.

#include "connectioninfo.h"
#include "counselorfixture.h"
#include "counselorwindow.h"
#include "messagebox.h"
#include "passwordhash.h"
#include "sqlfixture.h"
#include "studentdetail.h"
#include "studentfilterproxy.h"
#include "studenttablemodel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace veldantis;
using namespace veldantis::test;
using Kind = MessageRecorder::Kind;

// Drives CounselorWindow with keys and actions against a store file rebuilt for every slot. init
// makes a new temporary folder, fills the store and shows a window; cleanup destroys them in
// reverse order, so the window goes before the store it refers to. Dialogs go through
// MessageRecorder: a test primes it with answers, file names or text before triggering an action,
// then reads back each message's kind, text and detail. RawSql opens the same file directly to
// check what an action changed in the tables, and select() finds rows through the proxy, so it
// works under any filter.
class TestCounselorWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void filterByClassAndSearch();
    void openStudentByKeyboard();
    void resetPassword();
    void deleteAsksWithNoAsDefault();
    void exportsOfTheShownClass();
    void keepsLayout();
    void readOnlyFileDisablesChanges();

private:
    // Valid only between init and cleanup, while m_dir exists.
    QString path() const { return m_dir->filePath(QStringLiteral("holland.mdb")); }
    // The count label reads "显示 shown / total 名学生".
    QString countText() const { return m_window->findChild<QLabel*>(QStringLiteral("人数"))->text(); }
    // Selects the row of `userName` (or, never registered, the 学号).
    void select(const QString& userOrNo) const;
    QAction* action(CounselorAction which) const { return m_window->action(which); }

    // Held by pointer so each slot gets a new folder. cleanup resets the four members in reverse
    // of creation.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<CounselorWindow> m_window;
};

void TestCounselorWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);  // the window's size is kept in a test folder
}

void TestCounselorWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<Store>(StoreLocation::fromString(path()));
    QVERIFY(fillCounselorStore(*m_store));
    m_messages = std::make_unique<MessageRecorder>();
    m_window = std::make_unique<CounselorWindow>(*m_store);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCounselorWindow::cleanup()
{
    m_window.reset();
    m_messages.reset();
    m_store.reset();
    m_dir.reset();
}

void TestCounselorWindow::select(const QString& userOrNo) const
{
    // The view shows the proxy, so a proxy row is mapped to its source row to read the student,
    // but the proxy row is the one selected.
    const StudentFilterProxy* proxy = m_window->proxy();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const StudentRow& s = m_window->model()->student(proxy->sourceRow(row));
        if (s.userName == userOrNo || (s.userName.isEmpty() && s.studentNo == userOrNo)) {
            // Focus goes to the table first, so the key clicks the tests send next act on this
            // selection.
            m_window->table()->setFocus();
            m_window->table()->selectRow(row);
            return;
        }
    }
    // Ends the slot when no shown row matches, e.g. when the current filter hides the student.
    QFAIL(qPrintable(QStringLiteral("no row for ") + userOrNo));
}

void TestCounselorWindow::filterByClassAndSearch()
{
    // For a file store the title is the window title constant, an em dash, then the file path.
    QCOMPARE(m_window->windowTitle(), COUNSELOR_WINDOW_TITLE + QStringLiteral(" — ") + m_store->location());
    QCOMPARE(countText(), QStringLiteral("显示 7 / 7 名学生"));
    QVERIFY(!m_window->findChild<QTimer*>(QStringLiteral("自动刷新"))->isActive());  // a file: F5 only

    auto* classes = m_window->findChild<QComboBox*>(QStringLiteral("班级"));
    QCOMPARE(classes->count(), 3);  // 全部班级 and the two classes
    classes->setCurrentIndex(classes->findText(QStringLiteral("高一(1)班")));
    QCOMPARE(countText(), QStringLiteral("显示 3 / 7 名学生"));

    // Ctrl+F goes to the search box; the table answers each key as it is typed.
    QTest::keyClick(m_window->table(), Qt::Key_F, Qt::ControlModifier);
    auto* search = m_window->findChild<QLineEdit*>(QStringLiteral("搜索"));
    // Polls until the focus change arrives, rather than checking once.
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("Li"));
    // In class 1, "Li" matches one row regardless of case, and that row's name cell is 李娜.
    QCOMPARE(countText(), QStringLiteral("显示 1 / 7 名学生"));
    QCOMPARE(m_window->table()->model()->index(0, StudentTableModel::FullName).data().toString(),
             QStringLiteral("李娜"));
    // Delete in the search box deletes text, never a student.
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Home);
    QTest::keyClick(search, Qt::Key_Delete);
    QCOMPARE(search->text(), QString());
    QVERIFY(m_messages->messages.isEmpty());
    QCOMPARE(countText(), QStringLiteral("显示 3 / 7 名学生"));

    // Index 0 is the all-classes entry.
    classes->setCurrentIndex(0);
    QCOMPARE(countText(), QStringLiteral("显示 7 / 7 名学生"));
}

void TestCounselorWindow::openStudentByKeyboard()
{
    select(QStringLiteral("liuyang"));
    // Return on the selected row opens the student and moves focus to the list of test records.
    QTest::keyClick(m_window->table(), Qt::Key_Return);
    auto* tests = m_window->findChild<QListWidget*>(QStringLiteral("测评记录"));
    QTRY_VERIFY(tests->hasFocus());
    // Newest first, and the newest chosen: its code drawn with the chart.
    QCOMPARE(tests->count(), 2);
    QVERIFY(tests->item(0)->text().contains(QStringLiteral("IAS")));
    QVERIFY(tests->item(1)->text().contains(QStringLiteral("CAE")));
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("代码"))->text(), QStringLiteral("霍兰德代码：IAS"));
    QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("职业"))->text().isEmpty());
    // Choosing the older record redraws the code label with that record's code.
    tests->setCurrentRow(1);
    QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("代码"))->text().contains(QStringLiteral("IAS")));

    // F5 reads everything again and keeps the student chosen.
    QTest::keyClick(m_window->table(), Qt::Key_F5);
    const std::vector<StudentRow> chosen = m_window->selectedStudents();
    QCOMPARE(chosen.size(), size_t(1));
    QCOMPARE(chosen.front().userName, QStringLiteral("liuyang"));
    QCOMPARE(tests->count(), 2);
}

void TestCounselorWindow::resetPassword()
{
    // Nobody chosen: the action says what it needs.
    QVERIFY(!action(CounselorAction::ResetPassword)->isEnabled());
    // A disabled action's tooltip says what it is waiting for.
    QCOMPARE(action(CounselorAction::ResetPassword)->toolTip(), QStringLiteral("先在表格中选择一名已注册的学生"));
    select(QStringLiteral("zhangwei"));
    QVERIFY(action(CounselorAction::ResetPassword)->isEnabled());

    m_messages->setNextAnswer(true);
    action(CounselorAction::ResetPassword)->trigger();
    // One primed answer: first the Question, which is answered yes, then the Secret message
    // showing the new password.
    QCOMPARE(m_messages->messages.size(), 2);
    QCOMPARE(m_messages->messages[0].kind, Kind::Question);
    const MessageRecorder::Message shown = m_messages->messages[1];
    QCOMPARE(shown.kind, Kind::Secret);
    QCOMPARE(shown.detail.size(), 8);
    RawSql sql(path());
    // Reads the stored hash straight from the file. The shown password must verify against it, and
    // an unrelated one must not.
    const QString hash = sql.value(QStringLiteral("SELECT password FROM 用户 WHERE name = 'zhangwei'")).toString();
    QVERIFY(verifyPassword(hash, shown.detail));
    QVERIFY(!verifyPassword(hash, QStringLiteral("x")));
}

void TestCounselorWindow::deleteAsksWithNoAsDefault()
{
    select(QStringLiteral("liuyang"));
    // The Delete key in the table asks; 否 (the default) removes nothing.
    QTest::keyClick(m_window->table(), Qt::Key_Delete);
    // No answer is primed, so the question takes its default 否: nothing is removed and both the
    // record count and the student count stay unchanged.
    QCOMPARE(m_messages->messages.size(), 1);
    const MessageRecorder::Message question = m_messages->messages[0];
    QCOMPARE(question.kind, Kind::QuestionDefaultNo);
    // The question lists everything that would go: the account, its record count and the roster
    // row.
    QVERIFY2(question.text.contains(QStringLiteral("刘洋：账号 liuyang、2 次测评记录、名单中学号 2026101 的一行")),
             qPrintable(question.text));
    RawSql sql(path());
    const QString testsOf = QStringLiteral("SELECT COUNT(*) FROM 测评记录 WHERE 用户名 = 'liuyang'");
    QCOMPARE(sql.value(testsOf).toInt(), 2);
    QCOMPARE(countText(), QStringLiteral("显示 7 / 7 名学生"));

    // 是: the account, its tests and its roster row go, and the table shows it.
    m_messages->clear();
    m_messages->setNextAnswer(true);
    action(CounselorAction::Delete)->trigger();
    QCOMPARE(m_messages->messages.size(), 2);
    QCOMPARE(m_messages->messages[1].kind, Kind::Notice);
    QVERIFY2(m_messages->messages[1].text.contains(QStringLiteral("已删除")), qPrintable(m_messages->messages[1].text));
    // The account, both of its records and its roster row are gone.
    QCOMPARE(sql.value(testsOf).toInt(), 0);
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM 用户 WHERE name = 'liuyang'")).toInt(), 0);
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM 名单 WHERE 学号 = '2026101'")).toInt(), 0);
    QCOMPARE(countText(), QStringLiteral("显示 6 / 6 名学生"));
    // The others are untouched.
    QCOMPARE(sql.value(QStringLiteral("SELECT COUNT(*) FROM 测评记录")).toInt(), 3);
}

// 导出CSV… and 保存报告… take what the table shows: here one class.
void TestCounselorWindow::exportsOfTheShownClass()
{
    auto* classes = m_window->findChild<QComboBox*>(QStringLiteral("班级"));
    // The exports follow this filter, not the whole store.
    classes->setCurrentIndex(classes->findText(QStringLiteral("高一(1)班")));

    const QString csv = m_dir->filePath(QStringLiteral("class1.csv"));
    // The save dialog is answered with this path.
    m_messages->setNextSaveFileName(csv);
    action(CounselorAction::ExportCsv)->trigger();
    // Lines are CRLF-separated. Empty parts are dropped, so a trailing line break adds no line.
    const QStringList lines = QString::fromUtf8(fileBytes(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);  // the header, 张伟 and 李娜; 王芳 has no test yet
    QVERIFY(lines[1].startsWith(QStringLiteral("zhangwei,")));
    QVERIFY2(lines[2].contains(QStringLiteral("2026002,李娜,高一(1)班,用时过短")), qPrintable(lines[2]));

    const QString pdf = m_dir->filePath(QStringLiteral("class1.pdf"));
    m_messages->clear();
    // Answers the choice prompt with the option that writes a single combined PDF.
    m_messages->setNextText(QStringLiteral("合成一个 PDF 文件"));
    m_messages->setNextSaveFileName(pdf);
    action(CounselorAction::SaveReports)->trigger();
    QCOMPARE(m_messages->messages.last().kind, Kind::Notice);
    QVERIFY2(m_messages->messages.last().text.contains(QStringLiteral("已保存 2 名学生的报告")),
             qPrintable(m_messages->messages.last().text));
    // Students with no completed test are counted in the notice, not skipped silently.
    QVERIFY(m_messages->messages.last().text.contains(QStringLiteral("另有 1 名学生没有完成的测评")));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the PDF content cannot be read, so this part is skipped.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    // pdftotext separates pages with a form feed.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    // The first page lists the class in 学号 order; each report starts a page of its own.
    QVERIFY(pages[0].contains(QStringLiteral("共 2 名学生")));
    QVERIFY(pages[0].indexOf(QStringLiteral("张伟")) < pages[0].indexOf(QStringLiteral("李娜")));
    QVERIFY(!pages.join(QString()).contains(QStringLiteral("刘洋")));
    QVERIFY(pages[1].contains(QStringLiteral("张伟")));
    // The last report may spill onto a second page, so its name may sit on the last page or the
    // one before.
    QVERIFY(pages.last().contains(QStringLiteral("李娜")) || pages[pages.size() - 2].contains(QStringLiteral("李娜")));
}

void TestCounselorWindow::keepsLayout()
{
    m_window->resize(1000, 640);
    m_window->table()->setColumnWidth(StudentTableModel::FullName, 173);
    m_window->close();
    // The old window is destroyed only after the new one is built, so the layout has to be stored
    // by close() or earlier.
    m_window = std::make_unique<CounselorWindow>(*m_store);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->size(), QSize(1000, 640));
    QCOMPARE(m_window->table()->columnWidth(StudentTableModel::FullName), 173);
}

void TestCounselorWindow::readOnlyFileDisablesChanges()
{
    // F5 finds out that the file has become read-only.
    QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QTest::keyClick(m_window->table(), Qt::Key_F5);
    select(QStringLiteral("zhangwei"));
    QVERIFY(!action(CounselorAction::Delete)->isEnabled());

    // Opened as the program opens it: read-only, every student shown, nothing that changes them.
    m_window.reset();
    // The access level comes from counselorAccess, which reports ReadOnly for this file.
    Store readOnly(StoreLocation::fromString(path()), counselorAccess(StoreLocation::fromString(path())));
    // The window now refers to the local readOnly store, so it is reset at the end of the slot
    // before that store goes out of scope.
    m_window = std::make_unique<CounselorWindow>(readOnly);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(countText(), QStringLiteral("显示 7 / 7 名学生"));
    select(QStringLiteral("zhangwei"));
    for (CounselorAction which : {CounselorAction::ImportRoster, CounselorAction::ResetPassword,
                                  CounselorAction::Rename, CounselorAction::Delete}) {
        QVERIFY(!action(which)->isEnabled());
        QCOMPARE(action(which)->toolTip(), QStringLiteral("数据库文件是只读的，不能在这里修改数据。"));
    }
    QVERIFY(action(CounselorAction::ExportCsv)->isEnabled());
    // With Delete disabled, the Delete key raises no question at all.
    QTest::keyClick(m_window->table(), Qt::Key_Delete);
    QVERIFY(m_messages->messages.isEmpty());
    m_window.reset();
    // Owner write is restored, so the file is back as init made it.
    QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

QTEST_MAIN(TestCounselorWindow)
#include "test_counselorwindow.moc"
