#pragma once

#include "scoringkey.h"

#include <QChartView>
#include <QColor>

#include <array>

class QBarSet;
class QValueAxis;

namespace veldantis {

// The six-bar chart 柱状: a bar is made current by its index, then its colour
// and value are set. Each bar has a colour of its own. The series and axes
// are built the first time the view is shown; until then the bars are only
// kept.
class BarChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int BAR_COUNT = 6;

    explicit BarChart(QWidget* parent = nullptr);

    void setCurrentBar(int index);
    void setCurrentColor(const QColor& color);
    void setCurrentValue(double value);
    // The six scores bar by bar in the chart's order, each in its type's
    // colour, and in words in the description a screen reader reads.
    void showScores(const Scores& scores);

    int currentBar() const { return m_current; }
    double value(int index) const;
    QColor color(int index) const;
    // The centre of bar `index`, in the chart's own coordinates.
    QPointF barCentre(int index) const;

    // No bars: the chart before any result.
    void clear();
    bool isEmpty() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Each bar's score, written above it.
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void buildChart();
    void applyBar(int index);
    void updateAxis();

    std::array<double, BAR_COUNT> m_values{};
    std::array<QColor, BAR_COUNT> m_colors{};
    std::array<QBarSet*, BAR_COUNT> m_sets{};
    QValueAxis* m_valueAxis = nullptr;
    int m_current = 0;
};

}  // namespace veldantis
