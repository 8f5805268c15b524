#pragma once

#include "connectioninfo.h"
#include "studentlist.h"
#include "testindex.h"

#include <QMainWindow>

#include <map>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class QTimer;

namespace veldantis {

class Store;
class StudentDetail;
class StudentFilterProxy;
class StudentTableModel;

inline const QString COUNSELOR_WINDOW_TITLE = QStringLiteral("霍兰德测评（教师）");

// The counselor's window: every student of the store in a table with its
// filters, the chosen student's tests and result below, and the counselor's
// commands as actions on the selection or on everything shown. Resizable;
// its size, column widths and splitter are kept between runs.
class CounselorWindow : public QMainWindow {
    Q_OBJECT
public:
    // How often a server's list is read again while the window is visible.
    static constexpr int SERVER_REFRESH_MS = 30000;

    explicit CounselorWindow(Store& store, QWidget* parent = nullptr);
    ~CounselorWindow() override;

    // Reads the list from the store again, keeping the chosen students and
    // the filters; a failure is told through the message seam.
    void refresh();

    QTableView* table() const { return m_table; }
    StudentTableModel* model() const { return m_model; }
    StudentFilterProxy* proxy() const { return m_proxy; }
    QAction* action(CounselorAction which) const { return m_actions.at(which); }
    const ConnectionInfo& connectionInfo() const { return m_connection; }
    // "显示 38 / 412 名学生"
    QString countText() const;

    // The students the actions work on: the selected rows when any are
    // selected, else every row shown; in the order shown.
    std::vector<StudentRow> selectedStudents() const;
    std::vector<StudentRow> shownStudents() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeFilterBar();
    void makeActions();
    void updateCount();
    void updateActions();
    void applyDates();
    void openCurrentStudent();
    void showCurrentStudent();
    void readSettings();
    void writeSettings() const;
    // The key that finds a student again after the list is read anew.
    static QString studentKey(const StudentRow& student);

    // The action handlers (counseloractions.cpp).
    void exportCsv();
    void saveReports();
    void printReports();
    void importRoster();
    void resetPassword();
    void renameStudent();
    void mergeStudents();
    void deleteStudents();
    // The students an export covers: asks "selection or everything shown"
    // when both make sense. Empty when cancelled or there is nobody.
    std::vector<StudentRow> studentsToExport(const QString& title);

    Store& m_store;
    ConnectionInfo m_connection;
    StudentFilter m_listFilter;  // what the list is read with (the dates)
    TestIndex m_tests;
    StudentTableModel* m_model = nullptr;
    StudentFilterProxy* m_proxy = nullptr;
    QTableView* m_table = nullptr;
    StudentDetail* m_detail = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_count = nullptr;
    QComboBox* m_class = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_datesOn = nullptr;
    QDateEdit* m_since = nullptr;
    QDateEdit* m_until = nullptr;
    QCheckBox* m_unfinished = nullptr;
    QCheckBox* m_flagged = nullptr;
    QTimer* m_autoRefresh = nullptr;
    std::map<CounselorAction, QAction*> m_actions;
    QAction* m_refresh = nullptr;
    bool m_loadFailed = false;
};

}  // namespace veldantis
