#pragma once

#include <QObject>

#include <array>

#include "accessibility/accessibility.h"
#include "board/grid.h"
#include "controls/focusarea.h"
#include "controls/picturebox.h"
#include "controls/surface.h"
#include "game/puzzle.h"
#include "game/verdicts.h"
#include "picture/load.h"
#include "picture/tileface.h"

class TileDrag;

// The board's view: the 16 cells, the 15 tiles and the 16 cells of the picture's preview, the
// board's place in the Tab order (its focus area), the drag of a tile and the hint's mark.
// The boxes are children of the window, in their twips places and stacked among the window's
// shapes as the window's own controls would be; the view places and paints them, and nothing
// else does. It shows the model it is given with the cause of each change, tells the screen
// reader (through the window's GameView) what changed, and reports the moves a drop asks
// for. What lies under the pointer during a drag it asks the window.
class BoardView : public QObject {
    Q_OBJECT
public:
    struct Boxes {
        std::array<controls::PictureBox*, board::kCellCount> picHolder{};
        std::array<controls::PictureBox*, board::kTileCount> picImage{};
        std::array<controls::PictureBox*, board::kCellCount> picImageShow{};
    };

    BoardView(controls::Surface* window, accessibility::GameView& reader);
    ~BoardView() override;
    // Makes the boxes in the window (creation order is stacking order: cells, preview cells,
    // then tiles above the cells). A screen reader may ask the window after each as it comes,
    // so the window knows its view before.
    void createControls();
    // Makes the board's focus area, the preview's stand-in, the drag and the hint's mark: where
    // the window's controls have been made, so that the focus area comes after them in the
    // order the window's first focus is found in (the window's default button has it).
    void createFocusArea();

    const Boxes& boxes() const { return m_boxes; }
    // A box by its index, or none outside its array (also before the boxes are made).
    controls::PictureBox* tileBox(int tile) const { return boxAt(m_boxes.picImage, tile); }
    controls::PictureBox* cellBox(int cell) const { return boxAt(m_boxes.picHolder, cell); }
    controls::PictureBox* previewBox(int cell) const { return boxAt(m_boxes.picImageShow, cell); }
    controls::FocusArea* focusArea() const { return m_board; }
    QObject* previewObject() const { return m_previewObject; }
    const TileDrag& drag() const { return *m_drag; }
    TileDrag& drag() { return *m_drag; }
    const QWidget* hintMark() const { return m_hintMark; }
    // The drag's image and the hint's mark, which a screen reader does not read.
    bool keptFromReaders(const QObject* child) const;
    // The tile on `cell` as the board shows it, or none.
    QWidget* tileOnCell(int cell) const;

    // Every box in its size and place, the focus area round the cells.
    void layOut();
    // Shows `now`, which was `before` (the first time, `all`: everything is set): the tiles
    // on their cells (home in idle), whether they can be dragged; the reader is told.
    void show(const game::Puzzle& before, const game::Puzzle& now, game::Cause cause, bool all);
    // A load's pieces into their preview cells (the others keep theirs).
    void showPieces(const std::vector<picture::Piece>& pieces);
    // The tiles' faces anew: numbers, or the picture's pieces while the model says so.
    void PaintTiles();

    void markHintedTile(QWidget* tile);
    void clearHintMark();

signals:
    // A tile dropped on a cell: the move asked for, which the rules may refuse.
    void moveAsked(int tile, int cell);

private:
    template <std::size_t N>
    static controls::PictureBox* boxAt(const std::array<controls::PictureBox*, N>& boxes, int index)
    {
        return index >= 0 && index < static_cast<int>(N) ? boxes[static_cast<std::size_t>(index)] : nullptr;
    }
    void SetTilesDragMode(controls::DragMode mode);
    void ArrangeGrid(board::GridKind kind, int left0, int top0);
    void MoveTileToCell(int tile, int cell);

    // Drag and drop of tiles: every pointer move of a drag reaches the control under it.
    void dragOverAt(controls::PictureBox* source, QPoint pos);
    void dragDropAt(controls::PictureBox* source, QPoint pos);
    void dragOver(controls::PictureBox* source, game::Under under, int index);  // as game::dragVerdict says
    void Form_DragOver(controls::PictureBox* source);
    void picImage_DragOver(int index, controls::PictureBox* source);
    void picHolder_DragOver(int index, controls::PictureBox* source);
    void picHolder_DragDrop(int index, controls::PictureBox* source);

    controls::Surface* m_window;
    accessibility::GameView& m_reader;
    Boxes m_boxes;
    controls::FocusArea* m_board = nullptr;
    QObject* m_previewObject = nullptr;  // what a screen reader sees in place of the preview's cells
    TileDrag* m_drag = nullptr;
    QWidget* m_hintMark = nullptr;    // the frame over a hinted tile
    QWidget* m_hintedTile = nullptr;  // the tile it frames, which says so to readers
    game::Puzzle m_shown;             // what the boxes show
    picture::Pieces m_pieces;         // what the preview and the tiles' picture faces show
};
