#pragma once

#include "studentlist.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace veldantis {

// Every student of the counselor's list as a table: one row per StudentRow,
// in the order the list gives them. Reading the store is the list's job
// (listStudents); the model only shows what it is handed.
class StudentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        StudentNo,
        FullName,
        ClassName,
        UserName,
        Status,
        Code,
        ScoreR,
        ScoreI,
        ScoreA,
        ScoreS,
        ScoreE,
        ScoreC,
        Completed,
        Hints,
        ColumnCount
    };
    // What sorting compares: numbers for scores, the time for Completed, the
    // state's order (then answers given) for Status, the text otherwise.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit StudentTableModel(QObject* parent = nullptr);

    // Replaces every row; selections and views are reset.
    void setStudents(std::vector<StudentRow> students);
    const StudentRow& student(int row) const { return m_rows[size_t(row)].student; }
    // 学号, 姓名 and the user name folded to lower case, for the search box.
    const QString& searchText(int row) const { return m_rows[size_t(row)].searchText; }
    // The completion time as a local day; invalid without one.
    QDate completedDay(int row) const { return m_rows[size_t(row)].completedDay; }
    // Every class on the list, sorted; the empty class (off the roster) left out.
    QStringList classes() const;

    // The text a cell shows: the status as "已完成", "进行中 N/60", "未开始" or
    // "未注册"; scores only for a finished test; the time as local
    // 'YYYY-MM-DD HH:MM'; the hints joined by "、".
    static QString cellText(const StudentRow& student, int column);
    static QString columnTitle(int column);
    // Sorting key of a cell, without building a QVariant: see lessThan.
    static bool lessThan(const StudentRow& a, const StudentRow& b, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        StudentRow student;
        QString searchText;
        QDate completedDay;
    };
    std::vector<Row> m_rows;
};

}  // namespace veldantis
