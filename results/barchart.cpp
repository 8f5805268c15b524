#include "barchart.h"

#include "typetable.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace veldantis {

namespace {
// The plot area puts each bar's centre over the middle of its label below the
// chart (labels 92 px apart, the first centred 87 px from the chart's left).
constexpr qreal PLOT_LEFT = 41;
// Room above the plot for the top tick's number and a full bar's score.
constexpr qreal PLOT_TOP = 22;
constexpr qreal PLOT_WIDTH = 552;
constexpr qreal PLOT_HEIGHT = 240;
constexpr int AXIS_LABEL_PIXELS = 11;
constexpr int VALUE_PIXELS = 12;
constexpr qreal DEFAULT_AXIS_MAX = 10;
}  // namespace

// The view is made with its chart: QChartView(parent) would make a default
// chart of its own that a later setChart() orphans.
BarChart::BarChart(QWidget* parent) : QChartView(new QChart(), parent)
{
    setRenderHint(QPainter::Antialiasing, false);
    setFrameStyle(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));

    // One element for a screen reader: the view, named, its scores in its
    // description (set by whoever shows them); the viewport takes no focus.
    setAccessibleName(QStringLiteral("测试结果柱状图"));
    setFocusPolicy(Qt::TabFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    viewport()->setAccessibleName(QStringLiteral("测试结果柱状图"));

    clear();
}

void BarChart::showEvent(QShowEvent* event)
{
    buildChart();
    QChartView::showEvent(event);
}

// The series and axes cost start-up time, so they wait for the page.
void BarChart::buildChart()
{
    if (m_valueAxis)
        return;
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundVisible(false);

    // One set per bar, each holding a value only in its own category: the
    // stacked series then draws six bars, each in its set's colour.
    auto* series = new QStackedBarSeries(chart);
    series->setBarWidth(0.5);
    for (int i = 0; i < BAR_COUNT; ++i) {
        auto* set = new QBarSet(QString::number(i), series);
        for (int j = 0; j < BAR_COUNT; ++j)
            set->append(0.0);
        set->setPen(Qt::NoPen);
        series->append(set);
        m_sets[i] = set;
    }
    chart->addSeries(series);

    auto* categories = new QBarCategoryAxis(chart);
    for (int i = 0; i < BAR_COUNT; ++i)
        categories->append(QString(i + 1, QLatin1Char(' ')));  // distinct, invisible
    categories->setLabelsVisible(false);
    categories->setGridLineVisible(false);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    m_valueAxis = new QValueAxis(chart);
    m_valueAxis->setLabelFormat(QStringLiteral("%d"));
    m_valueAxis->setGridLineVisible(false);
    m_valueAxis->setMinorGridLineVisible(false);
    QFont axisFont = m_valueAxis->labelsFont();
    axisFont.setPixelSize(AXIS_LABEL_PIXELS);
    m_valueAxis->setLabelsFont(axisFont);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    series->attachAxis(m_valueAxis);

    chart->setPlotArea(QRectF(PLOT_LEFT, PLOT_TOP, PLOT_WIDTH, PLOT_HEIGHT));

    for (int i = 0; i < BAR_COUNT; ++i)
        applyBar(i);
    updateAxis();
}

void BarChart::applyBar(int index)
{
    QBarSet* set = m_sets[index];
    set->setColor(m_colors[index]);
    set->setBorderColor(m_colors[index]);
    set->replace(index, m_values[index]);
}

void BarChart::clear()
{
    for (int i = 0; i < BAR_COUNT; ++i) {
        setCurrentBar(i);
        setCurrentValue(0);
    }
    setCurrentBar(0);
}

bool BarChart::isEmpty() const
{
    for (int i = 0; i < BAR_COUNT; ++i) {
        if (value(i) != 0)
            return false;
    }
    return true;
}

void BarChart::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    if (isEmpty() || !m_valueAxis)
        return;
    // Scene and chart coordinates coincide: the chart fills the view.
    QFont font = m_valueAxis->labelsFont();
    font.setPixelSize(VALUE_PIXELS);
    font.setBold(true);
    painter->save();
    painter->setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < BAR_COUNT; ++i) {
        const QPointF top = chart()->mapToPosition(QPointF(i, value(i)));
        const QRectF box(top.x() - 20, top.y() - metrics.height() - 1, 40, metrics.height());
        painter->setPen(color(i));
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignBottom, QString::number(value(i)));
    }
    painter->restore();
}

void BarChart::setCurrentBar(int index)
{
    if (index >= 0 && index < BAR_COUNT)
        m_current = index;
}

void BarChart::setCurrentColor(const QColor& color)
{
    m_colors[m_current] = color;
    if (m_valueAxis)
        applyBar(m_current);
}

void BarChart::setCurrentValue(double value)
{
    m_values[m_current] = value;
    if (m_valueAxis) {
        applyBar(m_current);
        updateAxis();
        viewport()->update();
    }
}

void BarChart::showScores(const Scores& scores)
{
    QStringList spoken;
    for (int bar = 0; bar < BAR_COUNT; ++bar) {
        const TypeInfo& type = typeTable()[size_t(bar)];
        setCurrentBar(bar);
        setCurrentColor(type.color);
        setCurrentValue(double(scores[type.type]));
        spoken << QStringLiteral("%1 %2分").arg(type.barLabelText).arg(scores[type.type]);
    }
    setAccessibleDescription(spoken.join(QStringLiteral("，")));
}

double BarChart::value(int index) const
{
    return (index >= 0 && index < BAR_COUNT) ? m_values[index] : 0.0;
}

QColor BarChart::color(int index) const
{
    return (index >= 0 && index < BAR_COUNT) ? m_colors[index] : QColor();
}

QPointF BarChart::barCentre(int index) const
{
    // The plot area is fixed, so this holds before the chart is built too.
    const QRectF area(PLOT_LEFT, PLOT_TOP, PLOT_WIDTH, PLOT_HEIGHT);
    return {area.left() + (index + 0.5) * area.width() / BAR_COUNT, area.center().y()};
}

void BarChart::updateAxis()
{
    double highest = DEFAULT_AXIS_MAX;
    double lowest = 0;
    for (const double value : m_values) {
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
    m_valueAxis->setRange(std::floor(lowest), std::ceil(highest));
    const int span = int(std::ceil(highest) - std::floor(lowest));
    m_valueAxis->setTickCount(span <= 12 ? span + 1 : 6);
}

}  // namespace veldantis
