#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace controls {
class PictureBox;
}

// Dragging a tile with the mouse, inside one window. In automatic drag mode a left-button
// press on a tile starts the drag at once; while it lasts a translucent image of the tile
// follows the pointer at the offset where it was grabbed, and the tile stays put until a
// drop. Every pointer move is reported as a drag-over at that point of the window, and the
// release as a drop there; a handler may cancel the drag, which then ends at once with no
// drop. The image takes no mouse events, so it is never what lies under the pointer. A drag
// also ends when the window is hidden, minimised or left for another window, or when a move
// arrives without the button (its release went elsewhere).
class TileDrag : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(controls::PictureBox* source, QPoint windowPos)>;

    TileDrag(QWidget* window, Handler dragOver, Handler dragDrop);
    ~TileDrag() override;

    // The tile takes part from now on; whether a press drags it follows its drag mode.
    void addTile(controls::PictureBox* tile);

    // Cancels the drag under way: the image goes, no drop follows; the tile stays the drag's
    // source until the button is released.
    void cancel();
    // Ends the drag under way altogether, as when the game it belongs to ends.
    void end();
    bool isDragging() const { return m_active; }
    // From a press on a draggable tile until its release or the drag's end.
    bool isUnderWay() const { return m_source != nullptr; }
    QWidget* dragImage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Image;
    void exposeBehindImage();

    QWidget* m_window;
    Handler m_dragOver;
    Handler m_dragDrop;
    Image* m_image;
    controls::PictureBox* m_source = nullptr;  // set from press to release
    bool m_active = false;                     // false once cancelled
    QPoint m_grabOffset;
};
