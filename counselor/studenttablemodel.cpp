/*
 * Presents the student list it is handed as a table with fixed columns, and supplies the display
 * text, tooltips, accessible text and sort order for each cell. setStudents copies each StudentRow
 * into a Row and computes two values once per student: a case-folded search string and the local
 * completion day. Filtering can then read these without rebuilding them for every row. cellText,
 * columnTitle and lessThan are static and need only a StudentRow, so a proxy can sort and filter
 * through them without going through data(). Each score column maps to a slot of scoresCRIESA
 * through SCORE_TYPES and typeIndex.
 */
#include "studenttablemodel.h"

#include "typetable.h"

#include <QCoreApplication>

#include <array>

namespace veldantis {

namespace {

// Gives the free functions below a tr() context named StudentTableModel, so their strings are
// translated in the same context as the model's.
struct Titles {
    Q_DECLARE_TR_FUNCTIONS(StudentTableModel)
};

// The score columns in the chart's order, R I A S E C, and where each
// type's score is kept (C R I E S A).
constexpr std::array<HollandType, 6> SCORE_TYPES = {HollandType::R, HollandType::I, HollandType::A,
                                                    HollandType::S, HollandType::E, HollandType::C};

// The six score columns sit next to each other in the Column enum, so one range check covers all
// of them.
bool isScore(int column)
{
    return column >= StudentTableModel::ScoreR && column <= StudentTableModel::ScoreC;
}

// Valid only where isScore holds. Example: ScoreS is three past ScoreR, so it reads
// SCORE_TYPES[3], which is HollandType::S.
HollandType scoreType(int column)
{
    return SCORE_TYPES[size_t(column - StudentTableModel::ScoreR)];
}

bool finished(const StudentRow& s)
{
    return s.state == StudentRow::State::Finished;
}

// Rank used when sorting by Status: Finished comes lowest and NotRegistered highest. The value 4
// is reached only if a state outside the enum reaches the switch.
int stateOrder(StudentRow::State state)
{
    switch (state) {
    case StudentRow::State::Finished: return 0;
    case StudentRow::State::InProgress: return 1;
    case StudentRow::State::NotStarted: return 2;
    case StudentRow::State::NotRegistered: return 3;
    }
    return 4;
}

// Builds a three-way result from operator< alone. It returns 0 when neither value is less than the
// other.
template <class T>
int compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

StudentTableModel::StudentTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StudentTableModel::setStudents(std::vector<StudentRow> students)
{
    // The whole model is reset instead of inserting rows, so attached views drop their selections
    // and query every row again.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(students.size());
    // The search text is built from `s` before `s` is moved into the Row, so the two steps must
    // stay in this order.
    for (StudentRow& s : students) {
        Row row;
        // Newlines separate the three fields, so a search can match only inside one field. For
        // example, 学号 "12" followed by a name starting with "3" does not match "123".
        row.searchText = (s.studentNo + u'\n' + s.fullName + u'\n' + s.userName).toCaseFolded();
        if (s.completedAt.isValid())
            row.completedDay = s.completedAt.toLocalTime().date();
        row.student = std::move(s);
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

QStringList StudentTableModel::classes() const
{
    QStringList result;
    for (const Row& row : m_rows) {
        if (!row.student.className.isEmpty())
            result << row.student.className;
    }
    // Sorting and then removing repeats leaves each class name once, ordered by character values
    // rather than by locale.
    result.sort();
    result.removeDuplicates();
    return result;
}

QString StudentTableModel::columnTitle(int column)
{
    switch (column) {
    case StudentNo: return Titles::tr("学号");
    case FullName: return Titles::tr("姓名");
    case ClassName: return Titles::tr("班级");
    case UserName: return Titles::tr("用户名");
    case Status: return Titles::tr("状态");
    case Code: return Titles::tr("代码");
    case Completed: return Titles::tr("完成时间");
    case Hints: return Titles::tr("提示");
    default: break;
    }
    // Score columns have no fixed title. Each shows the letter that typeLetter gives for its type,
    // so the headers read R I A S E C in chart order.
    if (isScore(column))
        return QString(typeLetter(scoreType(column)));
    return {};
}

QString StudentTableModel::cellText(const StudentRow& s, int column)
{
    switch (column) {
    case StudentNo: return s.studentNo;
    case FullName: return s.fullName;
    case ClassName: return s.className;
    case UserName: return s.userName;
    case Status:
        if (s.state == StudentRow::State::InProgress)
            return Titles::tr("%1 %2/%3").arg(stateText(s.state)).arg(s.answered).arg(TEST_QUESTION_COUNT);
        return stateText(s.state);
    case Code: return s.codeText;
    case Completed:
        return s.completedAt.isValid() ? s.completedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                       : QString();
    case Hints: return s.hints.join(QStringLiteral("、"));
    default: break;
    }
    // Scores of a test that is not finished stay blank, even when scoresCRIESA holds values. The
    // column is turned into a type, and the type into its slot in the C R I E S A storage.
    if (isScore(column) && finished(s))
        return QString::number(s.scoresCRIESA[size_t(typeIndex(scoreType(column)))]);
    return {};
}

bool StudentTableModel::lessThan(const StudentRow& a, const StudentRow& b, int column)
{
    int order = 0;
    if (column == Status) {
        // Status sorts by stateOrder first. Ties are broken by the number of answers given, so
        // in-progress students are ordered by how far they have got.
        order = compare(stateOrder(a.state), stateOrder(b.state));
        if (order == 0)
            order = compare(a.answered, b.answered);
    } else if (isScore(column)) {
        // Students without a score sort below every score.
        const auto score = [column](const StudentRow& s) {
            return finished(s) ? s.scoresCRIESA[size_t(typeIndex(scoreType(column)))] : -1;
        };
        order = compare(score(a), score(b));
    } else if (column == Completed) {
        // Without a time first, then by time.
        order = compare(a.completedAt.isValid(), b.completedAt.isValid());
        // Times are compared only when both are valid. Two rows with no time tie here and fall
        // through to the class and 学号 tie-break.
        if (order == 0 && a.completedAt.isValid())
            order = compare(a.completedAt, b.completedAt);
    } else {
        // Every other column compares the text the cell shows, using QString::compare. That
        // comparison is case-sensitive and not locale-aware.
        order = QString::compare(cellText(a, column), cellText(b, column));
    }
    // A nonzero result decides the order. Otherwise class and then 学号 decide, so equal cells keep
    // the same order every time the table is sorted.
    if (order != 0)
        return order < 0;
    // Equal cells keep the list's order: class, then 学号.
    if (a.className != b.className)
        return a.className < b.className;
    return a.studentNo < b.studentNo;
}

int StudentTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: the children of any valid index have no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StudentTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StudentTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows past the current list before student() indexes m_rows, because student() does
    // no bounds check.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const StudentRow& s = student(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(s, column);
    case Qt::AccessibleTextRole: {
        // Read row by row, each cell says which column it is.
        const QString text = cellText(s, column);
        // A screen reader hears the column title, the separator and the cell text. An empty cell
        // is read as "无", so it is never silent.
        return columnTitle(column) + Titles::tr("：") + (text.isEmpty() ? Titles::tr("无") : text);
    }
    case Qt::ToolTipRole:
        // Hints and code get a tooltip only when they are non-empty. Status always gets the longer
        // text from stateDetail.
        if (column == Hints && !s.hints.isEmpty())
            return cellText(s, column);
        if (column == Status)
            return stateDetail(s);
        if (column == Code && !s.codeText.isEmpty())
            return s.codeText;
        return {};
    case Qt::TextAlignmentRole:
        if (isScore(column))
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Each vertical section is headed by its student's displayName. Sections outside the current rows
// return nothing.
QVariant StudentTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row's header, for a screen reader reading the table row by row.
        if ((role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && section >= 0 && section < rowCount())
            return student(section).displayName();
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return columnTitle(section);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // A score header's tooltip and accessible description combine its type's barLabelText with
        // "得分". Every other column repeats its title.
        if (isScore(section))
            return typeInfo(scoreType(section)).barLabelText + Titles::tr("得分");
        return columnTitle(section);
    default:
        return {};
    }
}

}  // namespace veldantis
