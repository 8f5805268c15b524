/*
 * Filters and sorts the student table by class, search text, unfinished-only and flagged-only.
 * Each setter refilters only when its value actually changes. Rows are read through the typed
 * model pointer, and sorting is delegated by column to StudentTableModel::lessThan.
 */
#include "studentfilterproxy.h"

#include "studenttablemodel.h"

namespace veldantis {

StudentFilterProxy::StudentFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

void StudentFilterProxy::setStudentModel(StudentTableModel* model)
{
    m_students = model;
    setSourceModel(model);
}

void StudentFilterProxy::setClassName(const QString& className)
{
    if (className == m_className)
        return;
    m_className = className;
    refilter();
}

void StudentFilterProxy::setSearchText(const QString& text)
{
    // Trimmed and case-folded once here, so " Li " and "li" count as the same search and do not
    // refilter.
    const QString folded = text.trimmed().toCaseFolded();
    if (folded == m_search)
        return;
    m_search = folded;
    refilter();
}

void StudentFilterProxy::setUnfinishedOnly(bool on)
{
    if (on == m_unfinishedOnly)
        return;
    m_unfinishedOnly = on;
    refilter();
}

void StudentFilterProxy::setFlaggedOnly(bool on)
{
    if (on == m_flaggedOnly)
        return;
    m_flaggedOnly = on;
    refilter();
}

// Maps a proxy row through column 0 to its row in the student model.
int StudentFilterProxy::sourceRow(int proxyRow) const
{
    return mapToSource(index(proxyRow, 0)).row();
}

void StudentFilterProxy::refilter()
{
    // Qt 6.4 has no begin/endFilterChange yet.
    invalidateFilter();
}

bool StudentFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // With no model set, or for any child row, every row is accepted.
    if (!m_students || sourceParent.isValid())
        return true;
    const StudentRow& s = m_students->student(sourceRow);
    if (!m_className.isEmpty() && s.className != m_className)
        return false;
    const bool finished = s.state == StudentRow::State::Finished;
    if (m_unfinishedOnly && finished)
        return false;
    // Flagged-only keeps just finished students that have hints, so combined with unfinished-only
    // it shows nobody.
    if (m_flaggedOnly && (!finished || s.hints.isEmpty()))
        return false;
    return m_search.isEmpty() || m_students->searchText(sourceRow).contains(m_search);
}

bool StudentFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Without a student model, the base comparison on the sort role is used.
    if (!m_students)
        return QSortFilterProxyModel::lessThan(left, right);
    return StudentTableModel::lessThan(m_students->student(left.row()), m_students->student(right.row()),
                                       left.column());
}

}  // namespace veldantis
