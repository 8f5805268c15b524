#pragma once

#include "textfit.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace veldantis {

// Frames of the window's controls.
enum class Frame {
    None,
    Raised,  // a three-dimensional raised edge
    Line,    // a one-pixel line around the control
};

// Controls placed directly on a tab page are laid out in the tab control's
// coordinates, tab strip included; the strip is TAB_STRIP_HEIGHT high.
inline constexpr int TAB_STRIP_HEIGHT = 20;
inline QRect onPage(int left, int top, int width, int height)
{
    return {left, top - TAB_STRIP_HEIGHT, width, height};
}

inline const QColor BLACK{0, 0, 0};
inline const QColor BLUE{0, 0, 255};
inline const QColor RED{255, 0, 0};

struct LabelLook {
    QFont font;
    QColor color = BLACK;
    Frame frame = Frame::None;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
};

QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& geometry,
                  const QString& text, const LabelLook& look);
// Shows `resource` stretched to fill the label. The picture is decoded when
// the label is first shown; an animated GIF plays while the label is visible.
void showPicture(QLabel* label, const QString& resource);
// A picture box: a label showing `resource`.
QLabel* makePicture(QWidget* parent, const QString& name, const QRect& geometry,
                    const QString& resource, Frame frame);
QPushButton* makeButton(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption, const QFont& font);
QRadioButton* makeRadio(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption, const QFont& font, const QColor& color);
QLineEdit* makeEdit(QWidget* parent, const QString& name, const QRect& geometry, bool masked);

void applyFrame(QLabel* label, Frame frame);
void setTextColor(QWidget* widget, const QColor& color);

// The rectangle in which a label draws its text, in the label's coordinates
// (contents rectangle less margin and the indent Qt gives framed labels).
QRect labelTextRect(const QLabel* label);
// The flags a label draws its plain text with.
int labelTextFlags(const QLabel* label);
// True when every painted pixel of the label's text shows: inside its text
// rectangle where Qt clips to it, else inside the frame.
bool labelTextFits(const QLabel* label);
// How far the painted text reaches past what labelTextFits allows.
InkOverflow labelInkOverflow(const QLabel* label);
// The same when `lines`, the label's text laid out by its font metrics in
// labelTextRect(), is already known.
InkOverflow labelInkOverflow(const QLabel* label, const QRect& lines);

}  // namespace veldantis
