// The counselor window's account care and roster import: each asks what it
// needs through the message seam, runs the same function as its
// command-line twin and tells the outcome.

#include "counselorwindow.h"

#include "accountcare.h"
#include "actionhelpers.h"
#include "errortext.h"
#include "messagebox.h"
#include "rosterimport.h"
#include "store.h"
#include "studentfilterproxy.h"

#include <QAction>
#include <QTableView>
#include <QToolBar>
#include <QDir>
#include <QFile>

namespace veldantis {

using namespace counselor;

namespace {

// These are the titles of the boxes each handler shows, shared by its questions and its outcome
// message.
const QString IMPORT_TITLE = QStringLiteral("导入名单");
const QString RESET_TITLE = QStringLiteral("重置密码");
const QString RENAME_TITLE = QStringLiteral("改名");
const QString MERGE_TITLE = QStringLiteral("合并");
const QString DELETE_TITLE = QStringLiteral("删除");

}  // namespace

QString counselor::shortened(const QString& text, int keep)
{
    // The text is trimmed first, so leading or trailing blank lines are not counted as lines.
    QStringList lines = text.trimmed().split(u'\n');
    // Text of up to keep + 2 lines comes back whole, because the cut form (keep lines, the marker,
    // the last line) would be just as long.
    if (lines.size() <= keep + 2)
        return lines.join(u'\n');
    const QString last = lines.last();
    const qsizetype left = lines.size() - keep - 1;
    lines = lines.mid(0, keep);
    lines << CounselorWindow::tr("……（另有 %1 行）").arg(left) << last;
    return lines.join(u'\n');
}

// Builds the toolbar with refresh first and then one action per CounselorAction, stored in
// m_actions under its enum value, so updateActions can enable each action and set its tooltip
// later.
void CounselorWindow::makeActions()
{
    QToolBar* tools = addToolBar(tr("操作"));
    tools->setObjectName(QStringLiteral("操作"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_refresh = new QAction(tr("刷新"), this);
    m_refresh->setObjectName(QStringLiteral("刷新"));
    m_refresh->setShortcut(QKeySequence::Refresh);
    m_refresh->setToolTip(tr("重新读取数据库（F5）"));
    connect(m_refresh, &QAction::triggered, this, &CounselorWindow::refresh);
    tools->addAction(m_refresh);
    tools->addSeparator();

    struct Entry {
        CounselorAction which;
        QString text;
        QString tip;
        void (CounselorWindow::*handler)();
    };
    // The order of these entries is the order of the toolbar buttons.
    const Entry entries[] = {
        {CounselorAction::ExportCsv, tr("导出CSV…"), tr("把所选或显示的学生的测评写入 CSV 文件"), &CounselorWindow::exportCsv},
        {CounselorAction::SaveReports, tr("保存报告…"), tr("所选或显示的学生的报告：合成一个 PDF，或每人一个文件"),
         &CounselorWindow::saveReports},
        {CounselorAction::Print, tr("打印…"), tr("打印所选或显示的学生的报告"), &CounselorWindow::printReports},
        {CounselorAction::ImportRoster, tr("导入名单…"), tr("从 CSV 文件导入学号、姓名和班级"),
         &CounselorWindow::importRoster},
        {CounselorAction::ResetPassword, tr("重置密码…"), tr("为所选学生设置一个新的随机密码"),
         &CounselorWindow::resetPassword},
        {CounselorAction::Rename, tr("改名…"), tr("修改所选学生的用户名"), &CounselorWindow::renameStudent},
        {CounselorAction::Merge, tr("合并…"), tr("把两个账号合并为一个，测评记录一并移过去"),
         &CounselorWindow::mergeStudents},
        {CounselorAction::Delete, tr("删除…"), tr("删除所选学生的账号和全部测评记录（Delete）"),
         &CounselorWindow::deleteStudents},
    };
    for (const Entry& e : entries) {
        auto* action = new QAction(e.text, this);
        QString name = e.text;
        // The object name drops the ellipsis, so 导出CSV… is named 导出CSV; the button names set below
        // build on this name.
        name.remove(QStringLiteral("…"));
        action->setObjectName(name);
        action->setToolTip(e.tip);
        action->setStatusTip(e.tip);
        action->setData(e.tip);  // the tooltip while the action may be used
        connect(action, &QAction::triggered, this, e.handler);
        tools->addAction(action);
        // A separator after the import splits the export and import actions from the account-care
        // actions that follow.
        if (e.which == CounselorAction::ImportRoster)
            tools->addSeparator();
        m_actions.emplace(e.which, action);
    }
    // Delete in the table, not while typing in the search box.
    QAction* remove = m_actions.at(CounselorAction::Delete);
    remove->setShortcut(QKeySequence::Delete);
    // WidgetShortcut makes the Delete key fire only while the widget holding the action has focus,
    // which works because the action is added to the table on the next line.
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_table->addAction(remove);
    // ActionsContextMenu turns the actions added to the table into its right-click menu.
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Import and Delete are skipped here: import does not act on rows, and Delete is already on
    // the table.
    for (const auto& [which, action] : m_actions) {
        if (which != CounselorAction::Delete && which != CounselorAction::ImportRoster)
            m_table->addAction(action);
    }
    // Each tool button is named after its action, for a screen reader.
    for (QAction* action : tools->actions()) {
        if (QWidget* button = tools->widgetForAction(action)) {
            button->setObjectName(action->objectName() + QStringLiteral("按钮"));
            // The accessible name is the action text without its ellipsis, as for the object name.
            button->setAccessibleName(action->text().remove(QStringLiteral("…")));
        }
    }
}

// For each action, one reason decides both its enabled state and its tooltip. A failed load comes
// first, then what the connection refuses, then what the current selection lacks. An empty reason
// enables the action and restores the tip saved in its data.
void CounselorWindow::updateActions()
{
    const std::vector<StudentRow> chosen = selectedStudents();
    const bool anyShown = m_proxy->rowCount() > 0;
    const auto need = [&](CounselorAction which) -> QString {
        switch (which) {
        case CounselorAction::ExportCsv:
        case CounselorAction::SaveReports:
        case CounselorAction::Print:
            return anyShown ? QString() : tr("表格中没有学生");
        case CounselorAction::ImportRoster:
            return {};
        case CounselorAction::ResetPassword:
            // Resetting needs an account, so a row that is only on the roster (userId 0) is
            // refused, while renaming takes any single row.
            return chosen.size() == 1 && registered(chosen.front()) ? QString()
                                                                     : tr("先在表格中选择一名已注册的学生");
        case CounselorAction::Rename:
            return chosen.size() == 1 ? QString() : tr("先在表格中选择一名学生");
        case CounselorAction::Merge:
            // Merging needs exactly two rows, and both must have accounts.
            return chosen.size() == 2 && registered(chosen[0]) && registered(chosen[1])
                       ? QString()
                       : tr("先在表格中选择要合并的两名已注册的学生（按住 Ctrl 点选）");
        case CounselorAction::Delete:
            return chosen.empty() ? tr("先在表格中选择要删除的学生") : QString();
        }
        // A value outside the switch's cases ends here with no reason, which leaves the action
        // enabled.
        return {};
    };
    for (const auto& [which, action] : m_actions) {
        QString why = m_loadFailed ? tr("无法读取数据库") : m_connection.whyNot(which);
        if (why.isEmpty())
            why = need(which);
        action->setEnabled(why.isEmpty());
        action->setToolTip(why.isEmpty() ? action->data().toString() : why);
    }
}

void CounselorWindow::importRoster()
{
    // An empty path means the file dialog was dismissed, and nothing is done.
    const QString path = askOpenFileName(IMPORT_TITLE, documents(), tr("名单 (*.csv *.txt);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        notify(tr("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()), IMPORT_TITLE);
        return;
    }
    // The bytes are read once and the same bytes go to the trial and to the real run, so the
    // import that happens is the one the counselor was shown.
    const QByteArray bytes = file.readAll();
    // First what it would do, then, when the counselor agrees, the same for real.
    const RosterImport trial = veldantis::importRoster(m_store, bytes, true);
    // A problem with the file itself is reported first; otherwise a failed trial is either a store
    // error or, when there is none, a failed hash of the initial password.
    if (!trial.file.problem.isEmpty()) {
        notify(tr("名单没有导入。\n") + trial.file.problem, IMPORT_TITLE);
        return;
    }
    if (!trial.ok()) {
        notify(tr("名单没有导入。\n") + (trial.error.failed() ? describe(trial.error) : tr("无法生成初始密码的散列值")),
               IMPORT_TITLE);
        return;
    }
    // The trial's summary is cut to its head and tail so that a long roster still fits in the
    // question box.
    if (!ask(shortened(rosterImportText(trial, true)) + tr("\n\n现在导入吗？"), IMPORT_TITLE))
        return;
    const RosterImport done = veldantis::importRoster(m_store, bytes, false);
    if (!done.ok()) {
        const QString why = !done.file.problem.isEmpty() ? done.file.problem
                            : done.error.failed()        ? describe(done.error)
                                                         : tr("无法生成初始密码的散列值");
        notify(tr("名单没有导入，数据库没有改变。\n") + why, IMPORT_TITLE);
    } else {
        notify(shortened(rosterImportText(done, false)), IMPORT_TITLE);
    }
    // The table is refreshed after a failed import too, so it always shows the store as it now is.
    refresh();
}

void CounselorWindow::resetPassword()
{
    const std::vector<StudentRow> chosen = selectedStudents();
    // This guard repeats the condition on which updateActions enables the action, so the handler
    // does nothing when the selection no longer fits.
    if (chosen.size() != 1 || !registered(chosen.front()))
        return;
    const StudentRow& s = chosen.front();
    if (!ask(tr("为 %1 设置一个新的随机密码吗？原来的密码将不能再用。").arg(s.displayName()), RESET_TITLE))
        return;
    // idOf passes the 学号 when the row has one, and the user name otherwise.
    const CareOutcome outcome = veldantis::resetPassword(m_store, idOf(s));
    if (outcome.result != CareOutcome::Result::Done) {
        notify(tr("密码没有重置。\n") + careProblem(outcome), RESET_TITLE);
        return;
    }
    // The new password exists only in outcome and is shown once here; no refresh follows.
    showSecret(tr("%1 的新密码如下，只显示这一次。请抄下或复制后交给学生。").arg(s.displayName()), outcome.password,
               RESET_TITLE);
}

void CounselorWindow::renameStudent()
{
    const std::vector<StudentRow> chosen = selectedStudents();
    if (chosen.size() != 1)
        return;
    const StudentRow& s = chosen.front();
    // A roster row logs in by its 学号, so its full name is offered for change; any other row has
    // its user name changed, prefilled with the current one.
    const bool onRoster = !s.studentNo.isEmpty();
    const QString label = onRoster ? tr("学号 %1 的新姓名（登录名仍是学号）：").arg(s.studentNo)
                                   : tr("%1 的新用户名：").arg(s.userName);
    const QString name = askText(RENAME_TITLE, label, onRoster ? s.fullName : s.userName);
    // An empty answer ends the rename without touching the store.
    if (name.isEmpty())
        return;
    const CareOutcome outcome = veldantis::renameStudent(m_store, idOf(s), name);
    if (outcome.result != CareOutcome::Result::Done)
        notify(tr("没有改名。\n") + careProblem(outcome), RENAME_TITLE);
    else
        notify(outcome.text, RENAME_TITLE);
    refresh();
}

void CounselorWindow::mergeStudents()
{
    const std::vector<StudentRow> chosen = selectedStudents();
    if (chosen.size() != 2 || !registered(chosen[0]) || !registered(chosen[1]))
        return;
    const auto describeRow = [](const StudentRow& s) {
        return s.studentNo.isEmpty() ? tr("%1（用户名）").arg(s.userName)
                                     : tr("%1（学号 %2，用户名 %3）").arg(s.displayName(), s.studentNo, s.userName);
    };
    const QStringList items{describeRow(chosen[0]), describeRow(chosen[1])};
    const QString kept = askItem(MERGE_TITLE, tr("保留哪一个账号？另一个账号的测评记录将并入它，然后被删除。"), items);
    if (kept.isEmpty())
        return;
    // kept names the account that stays, and a is merged into b: choosing the second item gives
    // into 1, so a is chosen[0] and b is chosen[1].
    const int into = kept == items[0] ? 0 : 1;
    const StudentRow& a = chosen[size_t(1 - into)];
    const StudentRow& b = chosen[size_t(into)];
    // The confirmation names the account to be dropped first and the kept one second, in the same
    // texts the counselor chose from.
    if (!askDefaultNo(tr("把 %1 的测评记录和未完成的答案并入 %2，然后删除 %1？\n此操作不能撤销。")
                          .arg(items[1 - into], items[into]),
                      MERGE_TITLE))
        return;
    const CareOutcome outcome = veldantis::mergeStudents(m_store, idOf(a), idOf(b));
    if (outcome.result != CareOutcome::Result::Done)
        notify(tr("没有合并，两个账号都没有改变。\n") + careProblem(outcome), MERGE_TITLE);
    else
        notify(outcome.text, MERGE_TITLE);
    refresh();
}

void CounselorWindow::deleteStudents()
{
    const std::vector<StudentRow> chosen = selectedStudents();
    if (chosen.empty())
        return;
    // Exactly what goes, student by student.
    QStringList lines;
    for (const StudentRow& s : chosen) {
        QStringList parts;
        // A row without an account loses only its roster line, so the account and test parts are
        // listed for registered rows alone.
        if (registered(s))
            parts << tr("账号 %1").arg(s.userName);
        if (registered(s)) {
            const auto tests = m_tests.testsOf(m_store, s);
            // Only tests with a nonzero id are counted, and a student whose tests cannot be read
            // is shown with 0.
            const int count = tests ? int(std::count_if(tests->begin(), tests->end(),
                                                        [](const CompletedTest& t) { return t.id != 0; }))
                                    : 0;
            parts << tr("%1 次测评记录").arg(count);
            // Unfinished answers are listed only for a student in progress, using the count held
            // in the row.
            if (s.state == StudentRow::State::InProgress)
                parts << tr("%1 个未完成的答案").arg(s.answered);
        }
        if (!s.studentNo.isEmpty())
            parts << tr("名单中学号 %1 的一行").arg(s.studentNo);
        lines << tr("• %1：%2").arg(s.displayName(), parts.join(tr("、")));
    }
    const QString question = tr("将删除以下 %1 名学生的数据：\n%2\n\n此操作不能撤销。确定删除吗？")
                                 .arg(chosen.size())
                                 .arg(shortened(lines.join(u'\n'), 20));
    if (!askDefaultNo(question, DELETE_TITLE))
        return;
    QStringList told;
    // Deletion stops at the first failure: students after it are neither deleted nor mentioned,
    // and those before it stay deleted.
    for (const StudentRow& s : chosen) {
        const CareOutcome outcome = deleteStudentData(m_store, idOf(s));
        if (outcome.result != CareOutcome::Result::Done) {
            told << tr("%1 没有删除：%2").arg(s.displayName(), careProblem(outcome));
            break;
        }
        told << outcome.text;
    }
    notify(shortened(told.join(u'\n'), 20), DELETE_TITLE);
    refresh();
}

}  // namespace veldantis
