/*
 * Shows one student in the counselor window's lower pane: a heading, their completed tests, and,
 * for the chosen test, a bar chart with type names, the code, notes and matching occupations.
 * showStudent stores the tests in m_shown and fills the list. The list's currentRowChanged drives
 * showTest, which indexes into m_shown. A problem line or a "none" line sits past the end of
 * m_shown, so choosing it shows an empty result. Occupations are looked up in the store each time
 * a test is shown.
 */
#include "studentdetail.h"

#include "barchart.h"
#include "csvexport.h"
#include "errortext.h"
#include "readable.h"
#include "resultrecord.h"
#include "studentlist.h"
#include "typetable.h"
#include "typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veldantis {

namespace {

// The chart as the result page lays it out: the chart, then each type's
// name under its bar.
constexpr QRect CHART_GEOMETRY{21, 7, 686, 275};
// The labels start at 274, inside the chart's last 8 pixels (7 + 275 = 282), and end at 298,
// within the 300-pixel box.
constexpr int BAR_LABEL_TOP = 274;
constexpr QSize CHART_BOX{720, 300};
constexpr int TESTS_MINIMUM_WIDTH = 180;
constexpr int CHART_MINIMUM_WIDTH = 240;
// The width the occupation text is laid out to; the scroll area around it is at least this plus
// 24.
constexpr int OCCUPATION_WIDTH = 230;

// A test with no valid time shows a placeholder and its code. Otherwise the line is the local
// time, two spaces and the code, followed by the minutes and the hints only when each is
// non-empty.
QString testLine(const CompletedTest& test)
{
    if (!test.completedAt.isValid())
        return StudentDetail::tr("时间不详  %1").arg(test.codeText);
    QString line = test.completedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral("  ")
                   + test.codeText;
    if (const QString minutes = minutesTaken(test); !minutes.isEmpty())
        line += StudentDetail::tr("（用时 %1 分钟）").arg(minutes);
    if (const QStringList hints = answeringHints(test); !hints.isEmpty())
        line += StudentDetail::tr("  提示：%1").arg(hints.join(QStringLiteral("、")));
    return line;
}

}  // namespace

// A heading sits above three columns: the test list, the chart, and the code with occupations. The
// chart's stretch of 20 against 1 for the others gives it most of the spare width, up to its
// maximum.
StudentDetail::StudentDetail(Store& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("学生详情"));
    auto* outer = new QVBoxLayout(this);
    auto* layout = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("学生"));
    m_heading->setWordWrap(true);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(16);
    m_heading->setFont(headingFont);
    m_heading->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    outer->addWidget(m_heading);
    outer->addLayout(layout, 1);
    auto* testsCaption = new QLabel(tr("测评记录（最新在前）："), this);
    left->addWidget(testsCaption);
    m_tests = new QListWidget(this);
    m_tests->setObjectName(QStringLiteral("测评记录"));
    m_tests->setAccessibleName(tr("测评记录，最新在前"));
    m_tests->setMinimumWidth(TESTS_MINIMUM_WIDTH);
    // The list stays between 180 and 360 pixels wide.
    m_tests->setMaximumWidth(TESTS_MINIMUM_WIDTH * 2);
    testsCaption->setBuddy(m_tests);
    left->addWidget(m_tests, 1);
    layout->addLayout(left, 1);

    // The result page's chart with the names under its bars.
    auto* chartBox = new QWidget(this);
    // The box has a fixed size because the chart and each type label are placed at absolute
    // positions. Each label is 72×24 at its type's barLabelLeft.
    chartBox->setFixedSize(CHART_BOX);
    m_chart = new BarChart(chartBox);
    m_chart->setObjectName(QStringLiteral("柱状"));
    m_chart->setGeometry(CHART_GEOMETRY);
    const QFont song14 = layoutFont(FACE_SONG, 14);
    for (const TypeInfo& type : typeTable()) {
        auto* name = new QLabel(type.barLabelText, chartBox);
        name->setObjectName(type.barLabelName);
        name->setGeometry(type.barLabelLeft, BAR_LABEL_TOP, 72, 24);
        name->setFont(song14);
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText, type.color);
        name->setPalette(palette);
    }
    // A narrow window scrolls the chart rather than squeezing it.
    auto* chartScroll = new QScrollArea(this);
    chartScroll->setFrameShape(QFrame::NoFrame);
    chartScroll->setWidget(chartBox);
    chartScroll->setMinimumWidth(CHART_MINIMUM_WIDTH);
    chartScroll->setMaximumWidth(CHART_BOX.width() + 4);
    chartScroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(chartScroll, 20);

    auto* right = new QVBoxLayout;
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("代码"));
    m_code->setFont(layoutFont(FACE_HEI, 20));
    m_code->setWordWrap(true);
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_code->setAccessibleName(tr("霍兰德代码"));
    right->addWidget(m_code);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("说明"));
    m_note->setWordWrap(true);
    right->addWidget(m_note);
    auto* jobsCaption = new QLabel(tr("霍兰德匹配职业："), this);
    right->addWidget(jobsCaption);
    m_occupations = new QLabel(this);
    m_occupations->setObjectName(QStringLiteral("职业"));
    m_occupations->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_occupations->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_occupations->setAccessibleName(tr("霍兰德匹配职业"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_occupations);
    // A resizable widget lets the label fill the area; the text itself is already wrapped by
    // occupationText to OCCUPATION_WIDTH.
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(OCCUPATION_WIDTH + 24);
    scroll->setMaximumWidth(OCCUPATION_WIDTH * 2);
    jobsCaption->setBuddy(scroll);
    right->addWidget(scroll, 1);
    layout->addLayout(right, 1);

    connect(m_tests, &QListWidget::currentRowChanged, this, &StudentDetail::showTest);
    clear();
}

void StudentDetail::clear()
{
    m_shown.clear();
    m_tests->clear();
    m_heading->setText(tr("请在上面的表格中选择一名学生。"));
    showTest(-1);
}

void StudentDetail::focusTests()
{
    m_tests->setFocus(Qt::OtherFocusReason);
}

void StudentDetail::showStudent(const StudentRow& student, std::vector<CompletedTest> tests, const QString& problem)
{
    m_shown = std::move(tests);
    m_name = student.displayName();
    QStringList heading{m_name};
    if (!student.studentNo.isEmpty())
        heading << tr("学号 %1").arg(student.studentNo);
    if (!student.className.isEmpty())
        heading << student.className;
    if (!student.userName.isEmpty() && student.userName != m_name)
        heading << tr("用户名 %1").arg(student.userName);
    heading << stateDetail(student);
    m_heading->setText(heading.join(QStringLiteral(" · ")));

    // The blocker keeps clear, addItem and setCurrentRow from calling showTest while the list is
    // refilled; showTest is called once at the end.
    const QSignalBlocker quiet(m_tests);
    m_tests->clear();
    for (const CompletedTest& test : m_shown)
        m_tests->addItem(testLine(test));
    // A problem line is appended after any tests. The "none" line appears only when there is
    // neither a problem nor a test.
    if (!problem.isEmpty())
        m_tests->addItem(problem);
    else if (m_shown.empty())
        m_tests->addItem(tr("还没有完成的测评"));
    // Row 0 is the newest test; with no tests nothing is chosen.
    m_tests->setCurrentRow(m_shown.empty() ? -1 : 0);
    showTest(m_shown.empty() ? -1 : 0);
}

void StudentDetail::showTest(int index)
{
    // This also covers the problem and "none" rows, which lie past the end of m_shown.
    if (index < 0 || index >= int(m_shown.size())) {
        m_chart->clear();
        m_chart->setAccessibleDescription(tr("尚无测评结果"));
        m_code->clear();
        m_note->clear();
        m_occupations->clear();
        return;
    }
    const CompletedTest& test = m_shown[size_t(index)];
    Scores scores;
    scores.values = test.scoresCRIESA;
    const ResultRecord record = ResultRecord::fromScores(m_name, scores);
    m_chart->showScores(scores);
    m_code->setText(tr("霍兰德代码：%1").arg(record.codeText()));
    // Empty notes are removed so the joined text has no blank lines; if only the flat note is
    // present, it alone is shown.
    QStringList notes{tieNote(scores, record.ranking), flatNote(scores)};
    notes.removeAll(QString());
    m_note->setText(notes.join(u'\n'));
    const OccupationLookup lookup = lookUpOccupations(m_store, record);
    QString occupations = occupationText(lookup.occupations, QFontMetrics(m_occupations->font()), OCCUPATION_WIDTH);
    // A lookup error goes on its own line after any occupations that were found.
    if (lookup.error.failed())
        occupations += (occupations.isEmpty() ? QString() : QStringLiteral("\n")) + describe(lookup.error);
    m_occupations->setText(occupations.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace veldantis
