#pragma once

#include <QPixmap>

#include "controls/surface.h"

namespace controls {

// Manual: the box cannot be dragged; automatic: a left-button press starts a drag.
enum class DragMode { Manual, Automatic };

// A picture box: a child window with a background colour, a text colour, a font and a flat
// one-pixel border, which can keep what is drawn into it (persistent drawing). The drawing
// covers the area inside the border, is held at the screen's device resolution and repaints
// the box whenever it is uncovered or moved.
class PictureBox : public Surface {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name, int index = -1);

    // A box of a control array has the array's name and its element number; its object name
    // is both, "picImage(3)". Any other box has the index -1 and its name as object name.
    const QString& name() const { return m_name; }
    int index() const { return m_index; }

    void setForeColor(const QColor& color) { m_fore = color; }
    const QColor& foreColor() const { return m_fore; }
    void setFlatBorder(bool border);
    void setPersistentDrawing(bool on) { m_persistent = on; }

    void setDragMode(DragMode mode) { m_dragMode = mode; }
    DragMode dragMode() const { return m_dragMode; }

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

    QString m_name;
    int m_index;
    QColor m_fore = Qt::black;
    bool m_border = false;
    bool m_persistent = false;
    DragMode m_dragMode = DragMode::Manual;
    QPixmap m_picture;
    QPixmap m_drawing;
    QPointF m_textPos;
};

} // namespace controls
