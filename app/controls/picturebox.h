#pragma once

#include <QPixmap>

#include "app/controls/surface.h"

namespace controls {

// A picture box: a child window with a background colour, a text colour, a font and a flat
// one-pixel border, which can keep what is drawn into it (persistent drawing). The drawing
// covers the area inside the border, is held at the screen's device resolution and repaints
// the box whenever it is uncovered or moved.
class PictureBox : public Surface {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name, int index = -1);

    int index() const { return m_index; }  // element number in its control array, -1 if none

    void setForeColor(const QColor& color) { m_fore = color; }
    const QColor& foreColor() const { return m_fore; }
    void setFlatBorder(bool border);
    bool hasFlatBorder() const { return m_border; }
    void setPersistentDrawing(bool on) { m_persistent = on; }
    bool hasPersistentDrawing() const { return m_persistent; }

    // 0 manual: the box cannot be dragged; 1 automatic: a left-button press starts a drag.
    void setDragMode(int mode) { m_dragMode = mode; }
    int dragMode() const { return m_dragMode; }

    // Drawing area inside the border, in logical pixels.
    QRect drawingArea() const;

    // Removes the background picture.
    void clearPicture();

    // Fills the drawing with the background colour; the text position returns to (0, 0).
    void Cls();
    // Prints text at the text position, its top-left corner there, in the box's font and text
    // colour, and moves the text position past it.
    void Print(const QString& text);
    // Copies a picture into the drawing with its top-left corner at (0, 0), unscaled,
    // replacing what lies beneath.
    void paintPicture(const QPixmap& picture);
    // The persistent drawing as a picture of the drawing area's size.
    QPixmap image() const;

protected:
    void paintBackground(QPainter& painter) override;
    void paintForeground(QPainter& painter) override;

private:
    // A drawing of the area's size at the screen's resolution, filled with the background.
    QPixmap blankDrawing() const;
    void ensureDrawing();

    int m_index;
    QColor m_fore = Qt::black;
    bool m_border = false;
    bool m_persistent = false;
    int m_dragMode = 0;
    QPixmap m_picture;
    QPixmap m_drawing;
    QPointF m_textPos;
};

} // namespace controls
