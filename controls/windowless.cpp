/*
 * Implements controls that have no window of their own and are painted by the surface they belong
 * to. Their geometry is kept in twips, and a setter that alters how a control looks stores the
 * value and calls changed(), which has the surface repaint the control's rectangle. The surface
 * later calls paint() with its own painter, so a paint() that changes the painter's state saves
 * and restores it.
 */
#include "controls/windowless.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/surface.h"

namespace controls {

namespace {
// Both the border's thickness and the inset of a label's text, in logical pixels.
constexpr int kBorderPixels = 1;
}

void drawFlatBorder(QPainter& painter, const QRect& r, const QColor& color)
{
    // The rectangle's device pixels: those whose centres lie inside it. At a fractional scale
    // its edges fall inside device pixels; a line drawn along them would fall half outside,
    // and where the neighbour's paint or the clip takes that half the line vanishes.
    const QTransform toDevice = painter.deviceTransform();
    // At scale 1.5 a 10-pixel rectangle at 1 spans device pixels 1.5 to 16.5; the rounding below
    // makes that 2 to 17, with 17 exclusive.
    const QRectF device = toDevice.mapRect(QRectF(r));
    const int left = static_cast<int>(std::floor(device.left() + 0.5));
    const int top = static_cast<int>(std::floor(device.top() + 0.5));
    const int right = static_cast<int>(std::floor(device.right() + 0.5));   // exclusive
    const int bottom = static_cast<int>(std::floor(device.bottom() + 0.5));  // exclusive
    const qreal scale = std::max(toDevice.m11(), 1.0);
    // Rounded down but at least one device pixel: 1 at scale 1.5, 2 at scale 2.
    const int width = std::max(1, static_cast<int>(std::floor(kBorderPixels * scale)));
    // The painter still applies its own transform, so the device rectangles are mapped back before
    // they are filled.
    const QTransform fromDevice = toDevice.inverted();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& line : {QRect(left, top, right - left, width), QRect(left, bottom - width, right - left, width),
                              QRect(left, top, width, bottom - top), QRect(right - width, top, width, bottom - top)})
        painter.fillRect(fromDevice.mapRect(QRectF(line)), color);
    painter.restore();
}


Windowless::Windowless(Surface* surface, QString name) : m_surface(surface), m_name(std::move(name)) {}

void Windowless::changed() const { m_surface->update(pixelRect()); }

void Windowless::setGeometryTwips(const TwipsRect& r)
{
    // Called on both sides of the assignment: the first repaints the place being left, the second
    // the new one.
    changed();
    m_rect = r;
    changed();
}

// The other three values come from the stored twips, not from pixels, so repeated single changes
// add up no rounding error.
void Windowless::setLeftTwips(int left) { setGeometryTwips({left, m_rect.top, m_rect.width, m_rect.height}); }
void Windowless::setTopTwips(int top) { setGeometryTwips({m_rect.left, top, m_rect.width, m_rect.height}); }
void Windowless::setWidthTwips(int width) { setGeometryTwips({m_rect.left, m_rect.top, width, m_rect.height}); }
void Windowless::setHeightTwips(int height) { setGeometryTwips({m_rect.left, m_rect.top, m_rect.width, height}); }

void Windowless::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed();
}

void Windowless::sendToBack() { m_surface->sendToBack(this); }

Shape::Shape(Surface* surface, QString name) : Windowless(surface, std::move(name)) {}

void Shape::setColor(const QColor& color)
{
    m_color = color;
    changed();
}

void Shape::paint(QPainter& painter) const
{
    painter.fillRect(pixelRect(), m_color);
}

Label::Label(Surface* surface, QString name) : Windowless(surface, std::move(name)) {}

void Label::setText(const QString& text)
{
    m_text = text;
    changed();
}
void Label::setFont(const QFont& font)
{
    m_font = font;
    changed();
}
void Label::setBackColor(const QColor& color)
{
    m_back = color;
    changed();
}
void Label::setForeColor(const QColor& color)
{
    m_fore = color;
    changed();
}
void Label::setAlignment(Qt::Alignment horizontal)
{
    m_alignment = horizontal;
    changed();
}
void Label::setBorder(bool flatBorder)
{
    m_border = flatBorder;
    changed();
}
void Label::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    changed();
}

void Label::paint(QPainter& painter) const
{
    const QRect r = pixelRect();
    painter.save();
    // Text too long for the label is cut at its edge. The restore at the end matters to the next
    // control, which would otherwise be painted under this clip.
    painter.setClipRect(r);
    painter.fillRect(r, m_back);
    QRect textRect = r;
    if (m_border) {
        drawFlatBorder(painter, r, Qt::black);
        textRect = r.adjusted(kBorderPixels, kBorderPixels, -kBorderPixels, -kBorderPixels);
    }
    painter.setFont(m_font);
    painter.setPen(m_fore);
    // m_alignment supplies the horizontal part only; text starts at the top, and without wrapping
    // it runs on past the right edge.
    int flags = static_cast<int>(m_alignment) | Qt::AlignTop;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(textRect, flags, m_text);
    painter.restore();
}

Image::Image(Surface* surface, QString name) : Windowless(surface, std::move(name)) {}

void Image::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    changed();
}

void Image::paint(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(pixelRect());
    // Drawn unscaled from the top-left corner: the clip cuts a larger picture, a smaller one
    // leaves the background showing, and a null pixmap draws nothing.
    painter.drawPixmap(pixelRect().topLeft(), m_pixmap);
    painter.restore();
}

} // namespace controls
