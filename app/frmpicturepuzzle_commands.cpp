// The commands of the key table, from their keys and from the context menu; pictures that
// come from outside the file dialog (dropped on the window, pasted).
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

#include "about/frmhowtoplay.h"
#include "app/frmpicturepuzzle.h"
#include "app/boardview.h"
#include "app/commandsmenu.h"
#include "app/picturesource.h"
#include "app/tiledrag.h"
#include "game/playmode.h"
#include "game/verdicts.h"

void FrmPicturePuzzle::runCommand(keys::Command command)
{
    using keys::Command;
    switch (command) {
    case Command::Slide: break;  // the arrows, each a move of its own
    case Command::Hint: showHint(); break;
    case Command::Undo: takeBack(game::undo); break;
    case Command::Redo: takeBack(game::redo); break;
    case Command::HowToPlay: showHowToPlay(); break;
    case Command::PastePicture: pastePicture(); break;
    case Command::ContextMenu: {
        // At the control that has the keyboard, as a menu key opens it.
        const QWidget* focus = focusWidget() && focusWidget()->isVisible() ? focusWidget() : m_view->focusArea();
        openCommandsMenu(focus->mapToGlobal(focus->rect().center()));
        break;
    }
    case Command::SayState: sayState(); break;
    case Command::Quit: cmdExit_Click(); break;
    case Command::NewGame: cmdStart->click(); break;
    case Command::LoadPicture:
        if (game::picturesComeIn(m_puzzle))
            cmdLoadPic_Click();
        break;
    }
}

bool FrmPicturePuzzle::commandApplies(keys::Command command) const
{
    using keys::Command;
    const bool playing = game::playKeysApply(m_puzzle, m_view->drag().isUnderWay());
    switch (command) {
    case Command::Hint: return playing;
    case Command::Undo: return playing && game::undo(m_puzzle).has_value();
    case Command::Redo: return playing && game::redo(m_puzzle).has_value();
    case Command::PastePicture:
    case Command::LoadPicture: return game::picturesComeIn(m_puzzle);
    default: return true;
    }
}

void FrmPicturePuzzle::openCommandsMenu(QPoint globalPos)
{
    if (m_view->drag().isUnderWay())
        return;
    ::openCommandsMenu(
        this, globalPos, m_puzzle.phase == game::Phase::Idle,
        [this](keys::Command command) { return commandApplies(command); },
        [this](keys::Command command) { runCommand(command); });
}

void FrmPicturePuzzle::contextMenuEvent(QContextMenuEvent* event)
{
    openCommandsMenu(event->globalPos());
    event->accept();
}

void FrmPicturePuzzle::showHowToPlay()
{
    if (!m_howToPlay)
        m_howToPlay = std::make_unique<about::FrmHowToPlay>(windowIcon(), keys::keysText());
    m_howToPlay->showModeless();
}

void FrmPicturePuzzle::pastePicture()
{
    if (!game::picturesComeIn(m_puzzle))
        return;
    if (const OfferedPicture offer = pastedPicture(this); offer.kind != OfferedPicture::Kind::Nothing)
        loadOffered(offer);
}

// At other times the pointer shows that nothing can be dropped.
bool FrmPicturePuzzle::takesDrops() const
{
    return game::picturesComeIn(m_puzzle) && !m_view->drag().isUnderWay() && !m_loading;
}

void FrmPicturePuzzle::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void FrmPicturePuzzle::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesDrops())
        event->acceptProposedAction();
    else
        event->ignore();
}

void FrmPicturePuzzle::dropEvent(QDropEvent* event)
{
    if (!takesDrops()) {
        event->ignore();
        return;
    }
    const OfferedPicture offer = offeredPicture(*event->mimeData(), QStringLiteral("dropped picture"));
    event->acceptProposedAction();
    // Loaded once the drop is over, so that the program the picture came from is not kept
    // waiting for the load.
    QTimer::singleShot(0, this, [this, offer] {
        if (game::picturesComeIn(m_puzzle))
            loadOffered(offer);
    });
}
