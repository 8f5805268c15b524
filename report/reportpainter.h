#pragma once

#include "scoringkey.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <initializer_list>

class QPagedPaintDevice;

namespace veldantis {

// Lays the report out from top to bottom on A4 pages: paragraphs wrap to
// the text width and break between lines onto a new page; nothing shrinks.
class ReportPainter {
public:
    enum class Style { Title, Heading, Body, Small, Label, Code, TypeName, Fine };
    struct Run {
        QString text;
        Style style;
    };

    explicit ReportPainter(QPagedPaintDevice& device);
    ReportPainter(const ReportPainter&) = delete;
    ReportPainter& operator=(const ReportPainter&) = delete;

    // Runs of text as one wrapped paragraph; `color` for runs without a colour of their style.
    void paragraph(std::initializer_list<Run> runs, const QColor& color = QColor(0, 0, 0));
    void heading(const QString& text);
    void rule();
    // The six scores as bars, left to right R, I, A, S, E, C in the screen's colours.
    void barChart(const Scores& scores);
    // Starts a new page unless `lines` body lines still fit on this one.
    void keepTogether(int lines);
    // Starts a new page, unless nothing is drawn on this one yet.
    void pageBreak();
    // Ends the last page; returns the number of pages.
    int finish();

    static QFont font(Style style);

private:
    qreal mm(qreal millimetres) const;
    void need(qreal height);
    void footer();

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QRectF m_area;
    qreal m_y = 0;
    int m_pages = 1;
};

}  // namespace veldantis
