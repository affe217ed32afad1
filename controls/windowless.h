#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

#include "controls/twipsgeometry.h"

class QPainter;

namespace controls {

class Surface;

// A flat one-pixel border along the inside of `r` (logical pixels of the painter), drawn on
// whole device pixels at every display scale: as many as fit in one logical pixel, at least
// one, so that it never covers what is drawn inside it.
void drawFlatBorder(QPainter& painter, const QRect& r, const QColor& color);

// A control without a window of its own: it is painted on its container's surface, beneath
// every child widget of that container, and hit-tested by the container. Its place is kept
// in twips exactly as set.
class Windowless {
public:
    virtual ~Windowless() = default;
    Windowless(const Windowless&) = delete;
    Windowless& operator=(const Windowless&) = delete;

    const QString& name() const { return m_name; }
    Surface* surface() const { return m_surface; }

    void setGeometryTwips(const TwipsRect& r);
    void setLeftTwips(int left);
    void setTopTwips(int top);
    void setWidthTwips(int width);
    void setHeightTwips(int height);
    const TwipsRect& geometryTwips() const { return m_rect; }
    QRect pixelRect() const { return toPixels(m_rect); }

    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    void setToolTip(const QString& text) { m_toolTip = text; }
    const QString& toolTip() const { return m_toolTip; }
    void setCursor(const QCursor& cursor) { m_cursor = cursor; }
    const std::optional<QCursor>& cursor() const { return m_cursor; }

    // Runs when the player presses and releases the left button over the control.
    std::function<void()> onClick;

    void sendToBack();

    virtual void paint(QPainter& painter) const = 0;

protected:
    Windowless(Surface* surface, QString name);
    void changed() const;

private:
    Surface* m_surface;
    QString m_name;
    TwipsRect m_rect;
    bool m_visible = true;
    QString m_toolTip;
    std::optional<QCursor> m_cursor;
};

// A filled, outlined rectangle (the program's drop shadows).
class Shape final : public Windowless {
public:
    Shape(Surface* surface, QString name);
    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }
    void paint(QPainter& painter) const override;

private:
    QColor m_color;
};

// Text from the top edge of its rectangle, cut off at its edges.
class Label final : public Windowless {
public:
    Label(Surface* surface, QString name);
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void setFont(const QFont& font);
    const QFont& font() const { return m_font; }
    void setBackColor(const QColor& color);  // opaque background
    const QColor& backColor() const { return m_back; }
    void setForeColor(const QColor& color);
    const QColor& foreColor() const { return m_fore; }
    void setAlignment(Qt::Alignment horizontal);
    Qt::Alignment alignment() const { return m_alignment; }
    void setBorder(bool flatBorder);
    bool hasBorder() const { return m_border; }
    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }
    void paint(QPainter& painter) const override;

private:
    QString m_text;
    QFont m_font;
    QColor m_back = Qt::white;
    QColor m_fore = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_border = false;
    bool m_wordWrap = false;
};

// A picture shown unscaled from the top-left corner of its rectangle.
class Image final : public Windowless {
public:
    Image(Surface* surface, QString name);
    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_pixmap; }
    void paint(QPainter& painter) const override;

private:
    QPixmap m_pixmap;
};

} // namespace controls
