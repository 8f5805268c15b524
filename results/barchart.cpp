#include "barchart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace veldantis {

namespace {
// The plot area puts each bar's centre over the middle of its label below the
// chart (labels 92 px apart, the first centred 87 px from the chart's left).
constexpr qreal PLOT_LEFT = 41;
constexpr qreal PLOT_TOP = 12;
constexpr qreal PLOT_WIDTH = 552;
constexpr qreal PLOT_HEIGHT = 250;
constexpr qreal DEFAULT_AXIS_MAX = 10;
}  // namespace

BarChart::BarChart(QWidget* parent) : QChartView(parent)
{
    showPlaceholder();
}

void BarChart::showEvent(QShowEvent* event)
{
    buildChart();
    QChartView::showEvent(event);
}

void BarChart::buildChart()
{
    if (m_valueAxis)
        return;
    auto* chart = new QChart();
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
    axisFont.setPixelSize(11);
    m_valueAxis->setLabelsFont(axisFont);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    series->attachAxis(m_valueAxis);

    chart->setPlotArea(QRectF(PLOT_LEFT, PLOT_TOP, PLOT_WIDTH, PLOT_HEIGHT));
    QChart* unused = this->chart();  // the empty one every view starts with
    setChart(chart);
    delete unused;
    setRenderHint(QPainter::Antialiasing, false);
    setFrameStyle(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));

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

void BarChart::showPlaceholder()
{
    const double values[BAR_COUNT] = {6, 0, 12, 0, 0, 0};
    for (int i = 0; i < BAR_COUNT; ++i) {
        setCurrentBar(i);
        setCurrentColor(i == 0 ? QColor(255, 0, 0) : QColor(200, 10, 10));
        setCurrentValue(values[i]);
    }
    setCurrentBar(0);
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
    }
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
