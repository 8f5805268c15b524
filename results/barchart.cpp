#include "barchart.h"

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
// chart of its own that setChart() later orphans.
BarChart::BarChart(QWidget* parent) : QChartView(new QChart(), parent)
{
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
    if (isEmpty())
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
    m_sets[m_current]->setColor(color);
    m_sets[m_current]->setBorderColor(color);
}

void BarChart::setCurrentValue(double value)
{
    m_sets[m_current]->replace(m_current, value);
    updateAxis();
    viewport()->update();
}

double BarChart::value(int index) const
{
    return (index >= 0 && index < BAR_COUNT) ? m_sets[index]->at(index) : 0.0;
}

QColor BarChart::color(int index) const
{
    return (index >= 0 && index < BAR_COUNT) ? m_sets[index]->color() : QColor();
}

QPointF BarChart::barCentre(int index) const
{
    const QRectF area = chart()->plotArea();
    return {area.left() + (index + 0.5) * area.width() / BAR_COUNT, area.center().y()};
}

void BarChart::updateAxis()
{
    double highest = DEFAULT_AXIS_MAX;
    double lowest = 0;
    for (const QBarSet* set : m_sets) {
        for (int j = 0; j < BAR_COUNT; ++j) {
            highest = std::max(highest, set->at(j));
            lowest = std::min(lowest, set->at(j));
        }
    }
    m_valueAxis->setRange(std::floor(lowest), std::ceil(highest));
    const int span = int(std::ceil(highest) - std::floor(lowest));
    m_valueAxis->setTickCount(span <= 12 ? span + 1 : 6);
}

}  // namespace veldantis
