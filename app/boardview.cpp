#include "app/boardview.h"

#include <algorithm>

#include "app/hint.h"
#include "app/keys.h"
#include "app/tiledrag.h"
#include "board/moves.h"
#include "controls/fonts.h"
#include "controls/look.h"
#include "controls/makers.h"
#include "controls/twipsgeometry.h"
#include "controls/windowless.h"

namespace {

constexpr qreal kTilePointSize = 18.0;

template <std::size_t N>
int indexIn(const std::array<controls::PictureBox*, N>& boxes, const QWidget* w)
{
    const auto it = std::find(boxes.begin(), boxes.end(), w);
    return it == boxes.end() ? -1 : static_cast<int>(it - boxes.begin());
}

} // namespace

BoardView::BoardView(controls::Surface* window, accessibility::GameView& reader)
    : QObject(window), m_window(window), m_reader(reader)
{
}

void BoardView::createControls()
{
    controls::Surface* window = m_window;
    const QFont dialogFont = controls::defaultDialogFont();
    const QColor back = controls::windowBackground();
    const QColor fore = controls::windowText();
    for (int i = 0; i < board::kCellCount; ++i)
        m_boxes.picHolder[i] = controls::addGridBox(window, QStringLiteral("picHolder"), i, back, fore, dialogFont, false);
    for (int i = 0; i < board::kCellCount; ++i)
        m_boxes.picImageShow[i] = controls::addGridBox(window, QStringLiteral("picImageShow"), i, back, fore, dialogFont, true);
    const QFont tileFont = controls::msSansSerif(kTilePointSize, QFont::Bold);
    for (int i = 0; i < board::kTileCount; ++i)
        m_boxes.picImage[i] = controls::addGridBox(window, QStringLiteral("picImage"), i, controls::kLightYellow,
                                         controls::kDarkBlue, tileFont, true);
}

void BoardView::createFocusArea()
{
    controls::Surface* window = m_window;

    // The board's place in the Tab order, which a screen reader reads as the board's table in
    // place of the cells; and what it sees for the preview.
    m_board = new controls::FocusArea(window, QStringLiteral("board"));
    // The keys, as a screen reader says them when the board first takes the focus: the ones a
    // sighted player is shown, and T, which says what the counters show.
    m_board->setAccessibleDescription(keys::keysForReaders());
    connect(m_board, &controls::FocusArea::focusEntered, this, [this] { accessibility::boardFocused(&m_reader); });
    connect(m_board, &controls::FocusArea::focusLeft, this,
            [this](Qt::FocusReason reason) { accessibility::boardLeft(&m_reader, reason); });
    m_previewObject = new QObject(window);
    m_previewObject->setObjectName(QStringLiteral("preview"));

    m_drag = new TileDrag(
        window, [this](controls::PictureBox* s, QPoint p) { dragOverAt(s, p); },
        [this](controls::PictureBox* s, QPoint p) { dragDropAt(s, p); });
    for (auto* tile : m_boxes.picImage)
        m_drag->addTile(tile);
    m_hintMark = new HintMark(window);
}

BoardView::~BoardView() = default;

bool BoardView::keptFromReaders(const QObject* child) const
{
    return (m_drag && child == m_drag->dragImage()) || child == m_hintMark;
}

QWidget* BoardView::tileOnCell(int cell) const
{
    const int tile = board::boardOf(m_shown.tags)[static_cast<std::size_t>(cell)];
    return tile >= 0 ? m_boxes.picImage[static_cast<std::size_t>(tile)] : nullptr;
}

void BoardView::layOut()
{
    for (int i = 0; i < board::kCellCount; ++i) {
        controls::setHeightTwips(m_boxes.picHolder[i], board::kElementTwips);
        controls::setWidthTwips(m_boxes.picHolder[i], board::kElementTwips);
        controls::setHeightTwips(m_boxes.picImageShow[i], board::kElementTwips);
        controls::setWidthTwips(m_boxes.picImageShow[i], board::kElementTwips);
        if (i < board::kTileCount) {
            controls::setHeightTwips(m_boxes.picImage[i], board::kElementTwips);
            controls::setWidthTwips(m_boxes.picImage[i], board::kElementTwips);
            m_boxes.picImage[i]->raise();  // tile 14 ends topmost
        }
    }
    ArrangeGrid(board::GridKind::Cells, board::kBoardLeftTwips, board::kBoardTopTwips);
    ArrangeGrid(board::GridKind::Tiles, board::kBoardLeftTwips, board::kBoardTopTwips);
    ArrangeGrid(board::GridKind::Preview, board::kPreviewLeftTwips, board::kPreviewTopTwips);
    // The board's focus frame runs in the margin round the cells, clear of the tiles.
    m_board->setGeometry(m_boxes.picHolder.front()->geometry().united(m_boxes.picHolder.back()->geometry())
                             .adjusted(-3, -3, 3, 3));
}

void BoardView::show(const game::Puzzle& before, const game::Puzzle& now, game::Cause cause, bool all)
{
    m_shown = now;
    const bool playing = now.phase == game::Phase::Playing;
    SetTilesDragMode(playing ? controls::DragMode::Automatic : controls::DragMode::Manual);
    const bool idle = now.phase == game::Phase::Idle;
    const bool placed = all || before.tags != now.tags || (before.phase == game::Phase::Idle) != idle;
    if (placed) {
        if (idle)
            ArrangeGrid(board::GridKind::Tiles, board::kBoardLeftTwips, board::kBoardTopTwips);
        else
            for (int t = 0; t < board::kTileCount; ++t)
                MoveTileToCell(t, game::shownCell(now, t));
    }
    if (!all && (placed || before.moves != now.moves))
        accessibility::boardChanged(&m_reader, before, cause);
}

void BoardView::showPieces(const std::vector<picture::Piece>& pieces)
{
    picture::keepPieces(m_pieces, pieces);
    for (const picture::Piece& piece : pieces) {
        const auto cell = static_cast<std::size_t>(piece.number);
        m_boxes.picImageShow[cell]->paintPicture(QPixmap::fromImage(m_pieces[cell]));
    }
}

void BoardView::PaintTiles()
{
    for (auto* tile : m_boxes.picImage) {
        tile->clearPicture();
        tile->Cls();
    }
    const bool pictureFaces = m_shown.usePicture && m_shown.pictureLoaded;
    for (int i = 0; i < board::kTileCount; ++i) {
        controls::PictureBox* tile = m_boxes.picImage[i];
        const picture::TileFace face = picture::tileFace(m_pieces, i, pictureFaces);
        if (!face.picture) {
            tile->Print(face.text);
        } else if (!face.piece.isNull()) {
            tile->paintPicture(QPixmap::fromImage(face.piece));
        } else {
            // The blank of a preview cell no load reached.
            QPixmap blank = tile->image();
            blank.fill(controls::windowBackground());
            tile->paintPicture(blank);
        }
    }
    accessibility::facesChanged(&m_reader);
}

// The hinted tile framed, its description saying why, and announced to assistive technology.
void BoardView::markHintedTile(QWidget* tile)
{
    clearHintMark();
    m_hintedTile = tile;
    m_hintMark->setGeometry(tile->geometry());
    m_hintMark->raise();
    m_hintMark->show();
    tile->setAccessibleDescription(QStringLiteral("Hint: move this tile"));
    if (const auto* box = qobject_cast<const controls::PictureBox*>(tile))
        accessibility::hintShown(&m_reader, box->index());
}

void BoardView::clearHintMark()
{
    m_hintMark->hide();
    if (m_hintedTile) {
        m_hintedTile->setAccessibleDescription(QString());
        m_hintedTile = nullptr;
    }
}

void BoardView::SetTilesDragMode(controls::DragMode mode)
{
    for (auto* tile : m_boxes.picImage)
        tile->setDragMode(mode);
}

void BoardView::ArrangeGrid(board::GridKind kind, int left0, int top0)
{
    for (const board::GridPlace& place : board::gridPlaces(left0, top0)) {
        controls::PictureBox* element = nullptr;
        switch (kind) {
        case board::GridKind::Cells: element = m_boxes.picHolder[place.index]; break;
        case board::GridKind::Tiles:
            if (place.index < board::kTileCount)  // there is no tile 15
                element = m_boxes.picImage[place.index];
            break;
        case board::GridKind::Preview: element = m_boxes.picImageShow[place.index]; break;
        }
        if (!element)
            continue;
        controls::setLeftTwips(element, place.leftTwips);
        controls::setTopTwips(element, place.topTwips);
    }
}

// The tile's control onto the cell's place (the record is the model's).
void BoardView::MoveTileToCell(int tile, int cell)
{
    Q_ASSERT(tile >= 0 && tile < board::kTileCount && cell >= 0 && cell < board::kCellCount);
    controls::PictureBox* target = m_boxes.picImage[tile];
    target->move(target->x(), m_boxes.picHolder[cell]->y());
    target->move(m_boxes.picHolder[cell]->x(), target->y());
}

// What lies under the pointer decides who hears of the drag: a tile, a cell, or the window's
// own surface (a shape painted on it counts as the surface; a label does not). Every other
// control, and anything outside the window, lets the drag go on and ignores a release.
void BoardView::dragOverAt(controls::PictureBox* source, QPoint pos)
{
    if (!m_window->rect().contains(pos))
        return;
    const QWidget* hit = m_window->childAt(pos);
    if (!hit) {
        if (!dynamic_cast<controls::Label*>(m_window->windowlessAt(pos)))
            Form_DragOver(source);
        return;
    }
    if (const int tile = indexIn(m_boxes.picImage, hit); tile >= 0)
        picImage_DragOver(tile, source);
    else if (const int cell = indexIn(m_boxes.picHolder, hit); cell >= 0)
        picHolder_DragOver(cell, source);
}

void BoardView::dragDropAt(controls::PictureBox* source, QPoint pos)
{
    if (!m_window->rect().contains(pos))
        return;
    if (const int cell = indexIn(m_boxes.picHolder, m_window->childAt(pos)); cell >= 0)
        picHolder_DragDrop(cell, source);
}

void BoardView::dragOver(controls::PictureBox* source, game::Under under, int index)
{
    if (game::dragVerdict(m_shown, source->index(), under, index) == game::DragVerdict::Cancel)
        m_drag->cancel();
}

void BoardView::Form_DragOver(controls::PictureBox* source) { dragOver(source, game::Under::Surface, 0); }

void BoardView::picImage_DragOver(int index, controls::PictureBox* source)
{
    dragOver(source, game::Under::Tile, index);
}

void BoardView::picHolder_DragOver(int index, controls::PictureBox* source)
{
    dragOver(source, game::Under::Cell, index);
}

// The pointer can jump onto a cell between two mouse events without a drag-over there, and a
// drag can outlive its game: the model's move applies the whole rule at the drop.
void BoardView::picHolder_DragDrop(int index, controls::PictureBox* source)
{
    emit moveAsked(source->index(), index);
}
