// Starting, restarting and stopping a game; the two play modes; the elapsed-time display; and
// the one place where the model reaches the screen.
#include <QPushButton>

#include "app/frmpicturepuzzle.h"
#include "app/boardview.h"
#include "app/hint.h"
#include "app/tiledrag.h"
#include "game/playmode.h"

void FrmPicturePuzzle::cmdStart_Click()
{
    m_view->drag().end();  // a drag of the game being replaced must not land on the new deal
    m_hint->forget();
    m_hint->prepare();  // the hint's tables, if the start-up did not unpack them
    bringFocusToBoard();  // where a screen reader hears the new deal
    const game::ClockReading now = m_options.clock();
    const std::optional<board::Tags> chosen = m_options.shuffle ? m_options.shuffle() : std::nullopt;
    render(chosen ? game::deal(m_puzzle, *chosen, now) : game::deal(m_puzzle, m_generator, now), game::Cause::Deal);
    tmrDuration->start();
}

void FrmPicturePuzzle::cmdStop_Click()
{
    m_view->drag().end();
    m_hint->forget();
    render(game::stop(m_puzzle), game::Cause::Stop);
}

void FrmPicturePuzzle::tmrDuration_Timer() { render(game::tick(m_puzzle, m_options.clock()), game::Cause::Tick); }

// Shows `next`: every control that differs from what the model was is set anew (all of them
// the first time). Rendering only writes to the controls: nothing it sets calls back into
// the model (the check boxes are set with their signals held).
void FrmPicturePuzzle::render(game::Puzzle next, game::Cause cause)
{
    const game::Puzzle before = std::exchange(m_puzzle, std::move(next));
    const ModelChange change{before, m_puzzle, !std::exchange(m_rendered, true)};
    renderPhase(change);
    showValues(change);
    m_view->show(before, m_puzzle, cause, change.all);
    if (m_hint)  // made once the first rendering is done
        m_hint->follow(m_puzzle, cause);
}

// The timer, the play mode (commands, window size) and whether tiles can be dragged.
void FrmPicturePuzzle::renderPhase(const ModelChange& change)
{
    const game::Puzzle& now = change.now;
    if (now.phase != game::Phase::Playing)
        tmrDuration->stop();
    const bool wasIdle = change.before.phase == game::Phase::Idle;
    const bool idle = now.phase == game::Phase::Idle;
    if (change.all || wasIdle != idle)
        SetPlayMode(!idle);
    else if (!idle && change(&game::Puzzle::showPictureDuringPlay))
        setOuterWidthTwips(game::displayOptionWidthTwips(now.showPictureDuringPlay));
}

void FrmPicturePuzzle::SetPlayMode(bool playing)
{
    const QWidget* focused = focusWidget();
    const game::PlayModeSettings mode = game::playModeSettings(playing, m_puzzle.showPictureDuringPlay);
    showPlayMode(mode);
    // One resize for the new mode: a window resized twice in a row can lose the paint of
    // the area the first resize gave it.
    if (mode.widthTwips)
        setOuterSizeTwips(*mode.widthTwips, mode.heightTwips);
    else
        setOuterHeightTwips(mode.heightTwips);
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
    for (QWidget* control : focusableControls()) {
        const bool inView = client.contains(control->geometry());
        control->setFocusPolicy(inView ? Qt::StrongFocus : Qt::NoFocus);
        if (!inView && control->hasFocus())
            cmdStart->setFocus(Qt::OtherFocusReason);
    }
}
