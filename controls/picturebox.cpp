/*
 * Keeps two layers, a picture and a drawing, and paints them over the back colour, with the border
 * as foreground. Cls, Print and paintPicture all write to the drawing: each first brings it to the
 * box's present size and screen scale, then draws and asks for a repaint.
 */
#include "controls/picturebox.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace controls {

namespace {
constexpr int kBorderPixels = 1;
}

PictureBox::PictureBox(QWidget* parent, const QString& name, int index)
    : Surface(parent), m_name(name), m_index(index)
{
    // A negative index means the box is not one of a numbered set; otherwise "Box" with index 2 is
    // called "Box(2)".
    setObjectName(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
    setMouseTracking(false);
}

void PictureBox::setFlatBorder(bool border)
{
    m_border = border;
    update();
}

QRect PictureBox::drawingArea() const
{
    const int b = m_border ? kBorderPixels : 0;
    return rect().adjusted(b, b, -b, -b);
}

void PictureBox::clearPicture()
{
    m_picture = QPixmap();
    update();
}

QPixmap PictureBox::blankDrawing() const
{
    const qreal dpr = devicePixelRatioF();
    const QSize logical = drawingArea().size();
    // Rounded up so that no strip stays uncovered: 98 units at a scale of 1.25 make 122.5, hence
    // 123 pixels.
    QPixmap blank(QSize(static_cast<int>(std::ceil(logical.width() * dpr)),
                        static_cast<int>(std::ceil(logical.height() * dpr))));
    blank.setDevicePixelRatio(dpr);
    blank.fill(backColor());
    return blank;
}

void PictureBox::ensureDrawing()
{
    QPixmap fresh = blankDrawing();
    if (!m_drawing.isNull() && m_drawing.size() == fresh.size()
        && m_drawing.devicePixelRatio() == fresh.devicePixelRatio())
        return;
    // After a change of size or scale the old drawing is kept at the top left; added room shows
    // the back colour, and what no longer fits is lost.
    if (!m_drawing.isNull()) {
        QPainter p(&fresh);
        p.drawPixmap(0, 0, m_drawing);
    }
    m_drawing = fresh;
}

void PictureBox::Cls()
{
    ensureDrawing();
    m_drawing.fill(backColor());
    m_textPos = QPointF(0, 0);
    update();
}

void PictureBox::Print(const QString& text)
{
    ensureDrawing();
    {
        QPainter p(&m_drawing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font());
        p.setPen(m_fore);
        const QFontMetricsF metrics(font(), &m_drawing);
        // drawText wants the baseline, while m_textPos holds the top of the line: at y 0 with an
        // ascent of 11, the text is drawn at 11.
        p.drawText(QPointF(m_textPos.x(), m_textPos.y() + metrics.ascent()), text);
        // Only x moves on, so the next Print continues on the same line until Cls goes back to the
        // corner.
        m_textPos.rx() += metrics.horizontalAdvance(text);
    }
    update();
}

void PictureBox::paintPicture(const QPixmap& picture)
{
    ensureDrawing();
    {
        QPainter p(&m_drawing);
        // Replaces the pixels, transparency included, where the default mode would blend the
        // picture with what was there.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(0, 0, picture);
    }
    update();
}

QPixmap PictureBox::image() const
{
    // Before anything is drawn, callers get a blank sheet of the right size rather than a null
    // pixmap.
    return m_drawing.isNull() ? blankDrawing() : m_drawing;
}

void PictureBox::paintBackground(QPainter& painter)
{
    painter.fillRect(rect(), backColor());
    if (!m_picture.isNull())
        painter.drawPixmap(drawingArea().topLeft(), m_picture);
    if (m_persistent && !m_drawing.isNull())
        painter.drawPixmap(drawingArea().topLeft(), m_drawing);
}

void PictureBox::paintForeground(QPainter& painter)
{
    if (m_border)
        drawFlatBorder(painter, rect(), Qt::black);
}

} // namespace controls
