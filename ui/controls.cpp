#include "controls.h"

#include "textfit.h"
#include "typography.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

namespace veldantis {

namespace {

// Password boxes show "*" for every character typed.
class AsteriskStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Decodes a label's picture the first time the label is shown, so that pages
// not yet visited cost nothing at start-up, and plays an animation only while
// the label is visible.
class PictureLoader : public QObject {
public:
    PictureLoader(QLabel* label, const QString& resource)
        : QObject(label), m_label(label), m_resource(resource)
    {
        label->installEventFilter(this);
        if (label->isVisible())
            load();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label) {
            if (event->type() == QEvent::Show)
                load();
            else if (event->type() == QEvent::Hide && m_movie)
                m_movie->setPaused(true);
            else if (event->type() == QEvent::Paint && m_loaded && !m_movie && fittedSize() != m_fittedTo)
                fit();  // another size or another screen's scale
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void load()
    {
        if (m_movie) {
            m_movie->setPaused(false);
            return;
        }
        if (m_loaded)
            return;
        m_loaded = true;
        if (m_resource.endsWith(QStringLiteral(".gif"))) {
            m_movie = new QMovie(m_resource, QByteArray(), m_label);
            m_label->setMovie(m_movie);
            m_movie->start();
        } else {
            fit();
        }
    }

    // The size, in device pixels, that the label stretches its picture to.
    QSize fittedSize() const { return m_label->contentsRect().size() * m_label->devicePixelRatio(); }

    // Keeps only the picture as the label paints it: the label (and Qt's
    // pixmap cache) would keep the decoded original beside the label's own
    // scaled copy, several times larger.
    // Scaled the way the label scales, from the same image, so that not a
    // pixel changes.
    void fit()
    {
        const QSize size = fittedSize();
        // Not QPixmap(m_resource): that one stays in the pixmap cache.
        const QPixmap original = QPixmap::fromImage(QImage(m_resource));
        m_fittedTo = size;
        if (size.isEmpty() || original.hasAlphaChannel()) {
            m_label->setScaledContents(true);
            m_label->setPixmap(original);
            return;
        }
        QImage fitted = original.toImage();
        if (fitted.size() != size)
            fitted = fitted.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // An opaque picture needs three bytes a pixel, not four; it now fills
        // the label exactly, so the label need not scale it (and keep a
        // second copy at four bytes).
        QPixmap pixmap = QPixmap::fromImage(fitted.convertToFormat(QImage::Format_RGB888), Qt::NoFormatConversion);
        pixmap.setDevicePixelRatio(m_label->devicePixelRatio());
        m_label->setScaledContents(false);
        m_label->setPixmap(pixmap);
    }

    QLabel* m_label = nullptr;
    QString m_resource;
    QMovie* m_movie = nullptr;
    bool m_loaded = false;
    QSize m_fittedTo;
};

}  // namespace

void applyFrame(QLabel* label, Frame frame)
{
    switch (frame) {
    case Frame::None:
        label->setFrameStyle(QFrame::NoFrame);
        break;
    case Frame::Raised:
        label->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
        break;
    case Frame::Line:
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        break;
    }
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& geometry,
                  const QString& text, const LabelLook& look)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setFont(look.font);
    setTextColor(label, look.color);
    applyFrame(label, look.frame);
    label->setAlignment(look.alignment);
    label->setWordWrap(look.wordWrap);
    return label;
}

QLabel* makePicture(QWidget* parent, const QString& name, const QRect& geometry,
                    const QString& resource, Frame frame)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    applyFrame(label, frame);
    showPicture(label, resource);
    return label;
}

void showPicture(QLabel* label, const QString& resource)
{
    label->setScaledContents(true);
    new PictureLoader(label, resource);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption, const QFont& font)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}

QRadioButton* makeRadio(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& caption, const QFont& font, const QColor& color)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setGeometry(geometry);
    radio->setFont(font);
    setTextColor(radio, color);
    return radio;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, const QRect& geometry, bool masked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setFont(layoutFont(FACE_SONG, 14));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    if (masked) {
        auto* style = new AsteriskStyle();
        style->setParent(edit);
        edit->setStyle(style);
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

QRect labelTextRect(const QLabel* label)
{
    QRect rect = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                -label->margin(), -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
        if (align & Qt::AlignTop)
            rect.setTop(rect.top() + indent);
        if (align & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - indent);
    }
    return rect;
}

int labelTextFlags(const QLabel* label)
{
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

bool labelTextFits(const QLabel* label)
{
    return labelInkOverflow(label).fits();
}

InkOverflow labelInkOverflow(const QLabel* label)
{
    // Qt clips a text to its rectangle only when the text's line boxes do not
    // fit there; otherwise ink may reach into the margin, but not past the frame.
    const QRect lines =
        label->fontMetrics().boundingRect(labelTextRect(label), labelTextFlags(label), label->text());
    return labelInkOverflow(label, lines);
}

InkOverflow labelInkOverflow(const QLabel* label, const QRect& lines)
{
    const QRect textRect = labelTextRect(label);
    const QRect inkLimit = textRect.contains(lines) ? label->contentsRect() : textRect;
    return measureInk(label->text(), label->font(), textRect, labelTextFlags(label), inkLimit, lines);
}

}  // namespace veldantis
