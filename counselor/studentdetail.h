#pragma once

#include "completedtests.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;

namespace veldantis {

class BarChart;
class Store;
struct StudentRow;

// One student: their tests, newest first, and for the chosen test the chart,
// the code and the occupations, drawn by the result page's own chart and
// occupation layout.
class StudentDetail : public QWidget {
    Q_OBJECT
public:
    explicit StudentDetail(Store& store, QWidget* parent = nullptr);

    // Shows `student` with `tests` (newest first) and the newest test chosen;
    // `problem` (the record could not be read) in place of the tests.
    void showStudent(const StudentRow& student, std::vector<CompletedTest> tests, const QString& problem = {});
    // Nobody chosen.
    void clear();
    // The keyboard to the list of tests.
    void focusTests();

    QListWidget* testList() const { return m_tests; }

private:
    void showTest(int index);

    Store& m_store;
    std::vector<CompletedTest> m_shown;
    QString m_name;
    QLabel* m_heading = nullptr;
    QListWidget* m_tests = nullptr;
    BarChart* m_chart = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_occupations = nullptr;
    QLabel* m_note = nullptr;
};

}  // namespace veldantis
