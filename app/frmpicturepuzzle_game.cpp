// Starting, restarting and stopping a game; the two play modes; the elapsed-time display; and
// the one place where the model reaches the screen.
#include <QCheckBox>
#include <QPushButton>

#include "app/frmpicturepuzzle.h"
#include "app/accessibility.h"
#include "app/hint.h"
#include "app/tiledrag.h"
#include "game/playmode.h"

void FrmPicturePuzzle::cmdStart_Click()
{
    m_drag->end();  // a drag of the game being replaced must not land on the new deal
    m_hint->forget();
    m_hint->prepare();  // the hint's tables, built while the player looks at the deal
    const game::ClockReading now = m_options.clock();
    const std::optional<board::Tags> chosen = m_options.shuffle ? m_options.shuffle() : std::nullopt;
    render(chosen ? game::deal(m_puzzle, *chosen, now) : game::deal(m_puzzle, m_generator, now));
    tmrDuration->start();
}

void FrmPicturePuzzle::cmdStop_Click()
{
    m_drag->end();
    m_hint->forget();
    render(game::stop(m_puzzle));
}

void FrmPicturePuzzle::tmrDuration_Timer() { render(game::tick(m_puzzle, m_options.clock())); }

// Shows `next`: every control that differs from what the model was is set anew (all of them
// the first time). A change handler that runs meanwhile finds the model already there.
void FrmPicturePuzzle::render(game::Puzzle next)
{
    const game::Puzzle before = std::exchange(m_puzzle, std::move(next));
    const game::Puzzle& now = m_puzzle;
    const bool all = !std::exchange(m_rendered, true);
    const auto changed = [&](auto member) { return all || before.*member != now.*member; };

    if (now.phase != game::Phase::Playing)
        tmrDuration->stop();
    const bool wasIdle = before.phase == game::Phase::Idle;
    const bool idle = now.phase == game::Phase::Idle;
    if (all || wasIdle != idle)
        SetPlayMode(!idle);
    else if (!idle && changed(&game::Puzzle::showPictureDuringPlay))
        setOuterWidthTwips(game::displayOptionWidthTwips(now.showPictureDuringPlay));
    SetTilesDragMode(now.phase == game::Phase::Playing ? controls::DragMode::Automatic : controls::DragMode::Manual);

    const bool boardChanged = changed(&game::Puzzle::tags) || wasIdle != idle;
    if (boardChanged) {
        if (idle)
            ArrangeGrid(board::GridKind::Tiles, board::kBoardLeftTwips, board::kBoardTopTwips);
        else
            for (int t = 0; t < board::kTileCount; ++t)
                MoveTileToCell(t, game::shownCell(now, t));
    }
    if (changed(&game::Puzzle::moveCount))
        lblMoveCount->setText(QString::fromStdString(now.moveCount));
    if (changed(&game::Puzzle::elapsed))
        lblTime->setText(now.elapsed);
    if (changed(&game::Puzzle::showPictureDuringPlay))
        chkDispLoadPic->setChecked(now.showPictureDuringPlay);
    if (changed(&game::Puzzle::usePicture))
        chkUsePic->setChecked(now.usePicture);
    if (!all && (boardChanged || changed(&game::Puzzle::moveCount)))
        accessibility::boardChanged(this);
}

void FrmPicturePuzzle::SetPlayMode(bool playing)
{
    const QWidget* focused = focusWidget();
    const game::PlayModeSettings mode = game::playModeSettings(playing, m_puzzle.showPictureDuringPlay);
    cmdStop->setVisible(mode.stopShown);
    shpStop->setVisible(mode.stopShown);
    cmdLoadPic->setVisible(mode.loadPictureShown);
    shpLoadPic->setVisible(mode.loadPictureShown);
    chkUsePic->setVisible(mode.usePictureShown);
    cmdStart->setText(mode.startCaption);
    setOuterHeightTwips(mode.heightTwips);
    if (mode.widthTwips)
        setOuterWidthTwips(*mode.widthTwips);
    // A command that hid itself (Stop Game, Load Picture) hands the focus to the default
    // button, not to whatever follows it in the Tab order (Exit, where Enter would end the
    // program).
    if (focused && focused != focusWidget())
        cmdStart->setFocus(Qt::OtherFocusReason);
    keepFocusInView();
}

// Controls that the window's edge cuts off stay shown and enabled, but Tab passes them by:
// the focus is never somewhere the player cannot see it.
void FrmPicturePuzzle::keepFocusInView()
{
    if (!cmdStart)
        return;  // not built yet
    const QRect client = rect();
    for (QWidget* control : {static_cast<QWidget*>(cmdStart), static_cast<QWidget*>(cmdStop),
                             static_cast<QWidget*>(cmdLoadPic), static_cast<QWidget*>(cmdExit),
                             static_cast<QWidget*>(Command1), static_cast<QWidget*>(chkDispLoadPic),
                             static_cast<QWidget*>(chkUsePic)}) {
        const bool inView = client.contains(control->geometry());
        control->setFocusPolicy(inView ? Qt::StrongFocus : Qt::NoFocus);
        if (!inView && control->hasFocus())
            cmdStart->setFocus(Qt::OtherFocusReason);
    }
}

void FrmPicturePuzzle::SetTilesDragMode(controls::DragMode mode)
{
    for (auto* tile : picImage)
        tile->setDragMode(mode);
}
