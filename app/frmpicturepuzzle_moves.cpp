// Moving tiles by drag and drop and by key, and the solved board.
#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>

#include "accessibility/accessibility.h"
#include "app/frmpicturepuzzle.h"
#include "app/boardview.h"
#include "app/hint.h"
#include "app/tiledrag.h"
#include "board/moves.h"
#include "game/verdicts.h"

void FrmPicturePuzzle::moveTile(int tile, int cell)
{
    const std::optional<game::Puzzle> next = game::move(m_puzzle, tile, cell);
    if (!next)
        return;
    m_hint->forget();
    render(*next, game::Cause::Move);
    if (m_puzzle.phase == game::Phase::Solved) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Great Job!!!"),
                        QStringLiteral("You Have Solved the Picture Puzzle!!!"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("solvedMessage"));
        box.button(QMessageBox::Ok)->setIcon(QIcon());  // a plain OK button, as on every platform
        box.exec();
        activateWindow();  // the keyboard back, where a window manager leaves it nowhere
        bringFocusToBoard();
        accessibility::solvedSaid(this);
    }
}

// An arrow key moves the tile beyond the empty cell into it, as a drop there would, while a
// game is being played (not in idle, not once solved) and no drag is under way.
void FrmPicturePuzzle::keyMove(board::KeyMove direction)
{
    if (!playKeysAct())
        return;
    const board::Board cells = board::boardOf(m_puzzle.tags);
    const int empty = board::emptyCellOf(cells);
    Q_ASSERT(empty >= 0);
    const std::optional<int> from = board::keyMoveSource(empty, direction);
    if (!from) {
        accessibility::keyRefused(this, direction);
        return;
    }
    moveTile(cells[*from], empty);
}

// Undo and redo apply while a game is being played and no drag is under way; they are shown
// as a move is, and count as the model says.
void FrmPicturePuzzle::takeBack(std::optional<game::Puzzle> (*step)(const game::Puzzle&))
{
    if (!playKeysAct())
        return;
    const std::optional<game::Puzzle> next = step(m_puzzle);
    if (!next) {
        accessibility::nothingToTakeBack(this, step == &game::undo);
        return;
    }
    m_hint->forget();
    render(*next, step == &game::undo ? game::Cause::Undo : game::Cause::Redo);
}

// H marks the tile to move next on the way to the solved board; it is no move and counts
// nothing. Only while a game is being played and no drag is under way.
void FrmPicturePuzzle::showHint()
{
    if (!playKeysAct())
        return;
    m_hint->ask(board::boardOf(m_puzzle.tags));
}

bool FrmPicturePuzzle::playKeysAct()
{
    if (m_view->drag().isUnderWay())
        return false;
    bringFocusToBoard();
    if (game::playKeysApply(m_puzzle, false))
        return true;
    accessibility::noGameSaid(this);
    return false;
}

void FrmPicturePuzzle::sayState()
{
    bringFocusToBoard();
    accessibility::stateSaid(this);
}

bool FrmPicturePuzzle::readerListening() const
{
    return m_options.readerListening ? m_options.readerListening() : QAccessible::isActive();
}

void FrmPicturePuzzle::bringFocusToBoard()
{
    controls::FocusArea* board = m_view->focusArea();
    if (readerListening() && !board->hasFocus())
        board->setFocus(Qt::OtherFocusReason);
}
