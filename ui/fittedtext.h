#pragma once

#include "controls.h"

#include <QScrollArea>

class QLabel;

namespace veldantis {

// A result label that keeps its laid-out rectangle whatever it is given to
// show: a text that does not fit at the laid-out font shrinks, down to a
// legible size; beyond that the box scrolls. The label inside keeps its name.
class FittedText : public QScrollArea {
    Q_OBJECT
public:
    FittedText(QWidget* parent, const QString& labelName, const QRect& geometry,
               const LabelLook& look, int minimumPixels);

    QLabel* label() const { return m_label; }
    QString text() const;
    void setText(const QString& text);
    bool isScrolling() const;

private:
    QLabel* m_label = nullptr;
    QFont m_font;
    Qt::Alignment m_alignment;
    int m_minimumPixels = 12;
};

}  // namespace veldantis
