#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace veldantis {

class StudentTableModel;

// The counselor's filters over a StudentTableModel: one class, a search text
// (学号, 姓名 or user name, any part, letter case aside), only students
// without a finished test, only finished tests with hints. Sorting compares
// the students themselves (StudentTableModel::lessThan).
class StudentFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit StudentFilterProxy(QObject* parent = nullptr);

    void setStudentModel(StudentTableModel* model);

    // Empty: every class.
    void setClassName(const QString& className);
    void setSearchText(const QString& text);
    void setUnfinishedOnly(bool on);
    void setFlaggedOnly(bool on);

    const QString& className() const { return m_className; }

    // The source row of a row shown.
    int sourceRow(int proxyRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void refilter();

    StudentTableModel* m_students = nullptr;
    QString m_className;
    QString m_search;  // case-folded
    bool m_unfinishedOnly = false;
    bool m_flaggedOnly = false;
};

}  // namespace veldantis
