/*
 * Builds the counselor's main window: a filter bar, a student table that shows a table model
 * through a filter proxy, a detail pane for the current student, and a count line. Data enters
 * only through refresh(). It opens the store, reads the list with the date filter, refills the
 * model and the class box, and then restores the earlier selection, current row and scroll
 * position by student key. The class, search and checkbox filters act only on the proxy. A change
 * to the dates reads the store again. While the window is shown, a timer repeats refresh for
 * stores whose location starts with "postgres". Window size, column state and splitter go to a
 * separate settings file on close and are read back in the constructor.
 */
#include "counselorwindow.h"

#include "errortext.h"
#include "messagebox.h"
#include "settings.h"
#include "store.h"
#include "studentdetail.h"
#include "studentfilterproxy.h"
#include "studenttablemodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <QSet>

namespace veldantis {

namespace {

// Each call opens the same per-user INI file, so readSettings and writeSettings read and write the
// same keys.
QSettings windowSettings()
{
    // A file of its own: the administrator's veldantis.conf stays as written.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QLatin1String(ORGANIZATION_NAME),
                     QStringLiteral("counselor"));
}

}  // namespace

// The order of steps matters. The proxy gets its model before the table gets the proxy. The table
// has a model before its selection model's signals are connected. readSettings runs after the
// default column widths are set, so saved header state overrides them. refresh comes last, once
// every widget it touches exists.
CounselorWindow::CounselorWindow(Store& store, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_tests()
{
    setObjectName(QStringLiteral("教师窗口"));
    resize(1200, 760);

    m_model = new StudentTableModel(this);
    m_proxy = new StudentFilterProxy(this);
    m_proxy->setStudentModel(m_model);
    // lessThan compares StudentRow values directly, so this sort role only affects the base
    // comparison used when no student model is set.
    m_proxy->setSortRole(StudentTableModel::SortRole);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(makeFilterBar());

    m_table = new QTableView(central);
    m_table->setObjectName(QStringLiteral("学生表"));
    m_table->setAccessibleName(tr("学生"));
    m_table->setModel(m_proxy);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of one text line plus 8 pixels; with word wrap off, a long cell
    // never grows its row.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setSectionsMovable(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // A section of -1 means no sort column, so the table starts in the model's order until a
    // header is clicked.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    // This loop relies on ScoreR through ScoreC being consecutive column numbers; each score
    // column gets 36 pixels.
    for (int column = StudentTableModel::ScoreR; column <= StudentTableModel::ScoreC; ++column)
        m_table->setColumnWidth(column, 36);
    m_table->setColumnWidth(StudentTableModel::Status, 110);
    m_table->setColumnWidth(StudentTableModel::Completed, 130);

    m_detail = new StudentDetail(m_store, central);
    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setObjectName(QStringLiteral("分隔"));
    m_splitter->addWidget(m_table);
    m_splitter->addWidget(m_detail);
    // When the splitter is resized, the table gets three parts and the detail pane two.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    layout->addWidget(m_splitter, 1);

    m_count = new QLabel(central);
    m_count->setObjectName(QStringLiteral("人数"));
    m_count->setAccessibleName(tr("显示的学生人数"));
    layout->addWidget(m_count);
    setCentralWidget(central);

    makeActions();

    // The count line mentions the selection only from two rows up, so it must be redrawn whenever
    // the selection changes.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateCount();
        updateActions();
    });
    // The detail pane follows the current row rather than the selection, so it shows a single
    // student even while several rows are selected.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CounselorWindow::showCurrentStudent);
    // Enter (and a double click) opens the student: the keyboard goes to their tests.
    connect(m_table, &QTableView::activated, this, &CounselorWindow::openCurrentStudent);
    // Filtering, sorting and refilling all change the proxy's rows; any of these four signals
    // redraws the count.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &CounselorWindow::updateCount);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &CounselorWindow::updateCount);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &CounselorWindow::updateCount);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &CounselorWindow::updateCount);

    // The timer is created stopped; showEvent starts it and hideEvent stops it.
    m_autoRefresh = new QTimer(this);
    m_autoRefresh->setObjectName(QStringLiteral("自动刷新"));
    m_autoRefresh->setInterval(SERVER_REFRESH_MS);
    connect(m_autoRefresh, &QTimer::timeout, this, [this] {
        // Not under a question or a progress dialog: the action it belongs to is still running.
        if (QApplication::activeModalWidget() == nullptr)
            refresh();
    });

    // Saved state is applied before the first read, so the restored column widths are in place
    // when rows arrive.
    readSettings();
    refresh();
}

CounselorWindow::~CounselorWindow() = default;

// The class, search and two checkbox controls change the proxy directly and update the count at
// once. The date controls go through applyDates, which reads the store again.
QWidget* CounselorWindow::makeFilterBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    auto* classCaption = new QLabel(tr("班级："), bar);
    m_class = new QComboBox(bar);
    m_class->setObjectName(QStringLiteral("班级"));
    m_class->setAccessibleName(tr("按班级筛选"));
    m_class->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The first item carries an empty string, which the proxy treats as no class filter. refresh
    // keeps this item and replaces all the others.
    m_class->addItem(tr("全部班级"), QString());
    classCaption->setBuddy(m_class);
    row->addWidget(classCaption);
    row->addWidget(m_class);
    connect(m_class, &QComboBox::currentIndexChanged, this, [this] {
        m_proxy->setClassName(m_class->currentData().toString());
        updateCount();
    });

    m_datesOn = new QCheckBox(tr("完成日期"), bar);
    m_datesOn->setObjectName(QStringLiteral("按日期"));
    m_datesOn->setAccessibleName(tr("按完成日期筛选"));
    // The default range runs from the same day a month ago to today. The edits stay disabled until
    // the checkbox is ticked.
    m_since = new QDateEdit(QDate::currentDate().addMonths(-1), bar);
    m_since->setObjectName(QStringLiteral("起始日期"));
    m_since->setAccessibleName(tr("完成日期从"));
    m_until = new QDateEdit(QDate::currentDate(), bar);
    m_until->setObjectName(QStringLiteral("截止日期"));
    m_until->setAccessibleName(tr("完成日期至"));
    for (QDateEdit* edit : {m_since, m_until}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setEnabled(false);
        connect(edit, &QDateEdit::dateChanged, this, &CounselorWindow::applyDates);
    }
    connect(m_datesOn, &QCheckBox::toggled, this, [this](bool on) {
        m_since->setEnabled(on);
        m_until->setEnabled(on);
        applyDates();
    });
    row->addWidget(m_datesOn);
    row->addWidget(m_since);
    row->addWidget(new QLabel(tr("至"), bar));
    row->addWidget(m_until);

    auto* searchCaption = new QLabel(tr("搜索："), bar);
    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("搜索"));
    m_search->setAccessibleName(tr("搜索姓名、学号或用户名"));
    m_search->setPlaceholderText(tr("姓名、学号或用户名（Ctrl+F）"));
    m_search->setClearButtonEnabled(true);
    searchCaption->setBuddy(m_search);
    row->addWidget(searchCaption);
    row->addWidget(m_search, 1);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_proxy->setSearchText(text);
        updateCount();
    });
    // The shortcut belongs to the window, so Ctrl+F reaches the search box from any child widget.
    // selectAll lets new typing replace the old search.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });

    m_unfinished = new QCheckBox(tr("只看未完成"), bar);
    m_unfinished->setObjectName(QStringLiteral("只看未完成"));
    m_flagged = new QCheckBox(tr("只看有提示"), bar);
    m_flagged->setObjectName(QStringLiteral("只看有提示"));
    m_flagged->setToolTip(tr("只显示最近一次测评有提示（用时过短、全部相同、无明显倾向）的学生"));
    row->addWidget(m_unfinished);
    row->addWidget(m_flagged);
    connect(m_unfinished, &QCheckBox::toggled, this, [this](bool on) {
        m_proxy->setUnfinishedOnly(on);
        updateCount();
    });
    connect(m_flagged, &QCheckBox::toggled, this, [this](bool on) {
        m_proxy->setFlaggedOnly(on);
        updateCount();
    });
    return bar;
}

QString CounselorWindow::countText() const
{
    QString text = tr("显示 %1 / %2 名学生").arg(m_proxy->rowCount()).arg(m_model->rowCount());
    // With whole-row selection, selectedRows counts each selected student once.
    const int selected = int(m_table->selectionModel()->selectedRows().size());
    // A single selected row is just the current row, so the selection is mentioned only from two
    // rows up. For example, 38 shown of 412 with 3 selected gives "显示 38 / 412 名学生，已选 3 名".
    if (selected > 1)
        text += tr("，已选 %1 名").arg(selected);
    return text;
}

void CounselorWindow::updateCount()
{
    m_count->setText(countText());
}

void CounselorWindow::applyDates()
{
    // Unticked, both dates become null QDates. The dates are part of the store query, not of the
    // proxy, so every change triggers a full refresh.
    m_listFilter.since = m_datesOn->isChecked() ? m_since->date() : QDate();
    m_listFilter.until = m_datesOn->isChecked() ? m_until->date() : QDate();
    refresh();
}

QString CounselorWindow::studentKey(const StudentRow& student)
{
    // A nonzero userId gives its decimal text, for example 57 → "57". Without one, the student
    // number gets a '#' prefix, for example "A17" → "#A17", so an id and a student number with the
    // same digits cannot collide.
    return student.userId != 0 ? QString::number(student.userId) : u'#' + student.studentNo;
}

void CounselorWindow::refresh()
{
    // Keys are collected before setStudents replaces the rows, because indexes into the old rows
    // do not identify students afterwards.
    QSet<QString> selected;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        selected.insert(studentKey(m_model->student(m_proxy->mapToSource(index).row())));
    const QModelIndex current = m_table->currentIndex();
    const QString currentKey =
        current.isValid() ? studentKey(m_model->student(m_proxy->mapToSource(current).row())) : QString();

    // The immediately invoked lambda returns the open error as is, so listing is only tried on a
    // store that opened.
    auto students = [this]() -> StoreResult<std::vector<StudentRow>> {
        if (StoreError e = m_store.open(); e.failed())
            return e;
        return listStudents(m_store, m_listFilter);
    }();
    // The connection details and the window title are updated even when reading failed.
    m_connection = inspectConnection(m_store);
    setWindowTitle(COUNSELOR_WINDOW_TITLE + QStringLiteral(" — ") + m_connection.title);
    if (!students) {
        // Told once, not at every automatic refresh while the server stays away.
        if (!m_loadFailed)
            notify(describe(students.error), DATABASE_ERROR_TITLE);
        // Set after the notice, so later failed timer refreshes stay silent. A successful read
        // clears it, so a new outage is reported once more.
        m_loadFailed = true;
        m_count->setText(tr("无法读取学生名单：%1").arg(describe(students.error)));
        updateActions();
        // Returning here leaves the previous rows, selection and detail on screen; only the count
        // line shows the error.
        return;
    }
    m_loadFailed = false;
    // m_tests is emptied on every successful read, so nothing it held for the previous list is
    // used with the new rows.
    m_tests.clear();
    // The scroll position is taken before the model is replaced and set back at the end.
    const int scrolled = m_table->verticalScrollBar()->value();
    m_model->setStudents(std::move(*students));

    // The rebuild runs under a signal blocker, so removing items cannot fire currentIndexChanged
    // halfway through. If the chosen class is no longer in the list, findData returns -1 and
    // std::max turns that into 0, the "all classes" item.
    const QString chosenClass = m_class->currentData().toString();
    {
        const QSignalBlocker quiet(m_class);
        while (m_class->count() > 1)
            m_class->removeItem(1);
        for (const QString& name : m_model->classes())
            m_class->addItem(name, name);
        m_class->setCurrentIndex(std::max(0, m_class->findData(chosenClass)));
    }
    // The combo box's signal was blocked, so the proxy is given the class here explicitly.
    m_proxy->setClassName(m_class->currentData().toString());

    // The same students chosen as before.
    QItemSelection again;
    QModelIndex currentAgain;
    // Students that the filters hide have no proxy index and are skipped, so they never return to
    // the selection invisibly.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString key = studentKey(m_model->student(row));
        const QModelIndex shown = m_proxy->mapFromSource(m_model->index(row, 0));
        if (!shown.isValid())
            continue;
        if (selected.contains(key))
            again.select(shown, shown);
        if (key == currentKey)
            currentAgain = shown;
    }
    QItemSelectionModel* selection = m_table->selectionModel();
    // NoUpdate moves the current index without selecting anything. The following ClearAndSelect
    // then replaces the whole selection with the recovered rows.
    if (currentAgain.isValid())
        selection->setCurrentIndex(currentAgain, QItemSelectionModel::NoUpdate);
    selection->select(again, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->verticalScrollBar()->setValue(scrolled);  // the rows the counselor was looking at
    // Called directly, so the detail pane shows the freshly read data even when no current-row
    // signal fired.
    showCurrentStudent();
    updateCount();
    updateActions();
}

// Rows are returned in proxy order, which is the filtered and sorted order the table shows.
std::vector<StudentRow> CounselorWindow::shownStudents() const
{
    std::vector<StudentRow> result;
    result.reserve(size_t(m_proxy->rowCount()));
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        result.push_back(m_model->student(m_proxy->sourceRow(row)));
    return result;
}

// selectedRows comes back in the order the rows were selected. Sorting by proxy row puts the
// students in displayed order. With nothing selected, the result is empty.
std::vector<StudentRow> CounselorWindow::selectedStudents() const
{
    QModelIndexList rows = m_table->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<StudentRow> result;
    for (const QModelIndex& index : rows)
        result.push_back(m_model->student(m_proxy->mapToSource(index).row()));
    return result;
}

// With no current row the pane is cleared. If reading the tests fails, the student is shown with
// no tests and with the error text.
void CounselorWindow::showCurrentStudent()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) {
        m_detail->clear();
        return;
    }
    const StudentRow& student = m_model->student(m_proxy->mapToSource(current).row());
    auto tests = m_tests.testsOf(m_store, student);
    if (!tests)
        m_detail->showStudent(student, {}, describe(tests.error));
    else
        m_detail->showStudent(student, std::move(*tests));
}

// The detail is refreshed before the focus moves, so the test list already holds this student's
// tests.
void CounselorWindow::openCurrentStudent()
{
    showCurrentStudent();
    m_detail->focusTests();
}

// Only a store whose location starts with "postgres" is re-read on the timer; any other store is
// read only on demand.
void CounselorWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A class period filling up: a server's list is read again now and then.
    if (m_store.location().startsWith(QLatin1String("postgres")))
        m_autoRefresh->start();
}

void CounselorWindow::hideEvent(QHideEvent* event)
{
    // Stopping on hide means a minimized or hidden window does not poll, and showing it again
    // restarts the interval.
    m_autoRefresh->stop();
    QMainWindow::hideEvent(event);
}

void CounselorWindow::closeEvent(QCloseEvent* event)
{
    // Saved before the base class handles the close, so the geometry is still that of the open
    // window.
    writeSettings();
    QMainWindow::closeEvent(event);
}

// Each value is restored only when present, so on a first run the constructor's sizes stay. The
// header state includes both the column widths and the sort indicator.
void CounselorWindow::readSettings()
{
    const QSettings settings = windowSettings();
    if (const QByteArray geometry = settings.value(QStringLiteral("window/geometry")).toByteArray(); !geometry.isEmpty())
        restoreGeometry(geometry);
    if (const QByteArray columns = settings.value(QStringLiteral("window/columns")).toByteArray(); !columns.isEmpty())
        m_table->horizontalHeader()->restoreState(columns);
    if (const QByteArray split = settings.value(QStringLiteral("window/splitter")).toByteArray(); !split.isEmpty())
        m_splitter->restoreState(split);
}

void CounselorWindow::writeSettings() const
{
    QSettings settings = windowSettings();
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/columns"), m_table->horizontalHeader()->saveState());
    settings.setValue(QStringLiteral("window/splitter"), m_splitter->saveState());
}

}  // namespace veldantis
