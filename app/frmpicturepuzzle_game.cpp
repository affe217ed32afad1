// Starting, restarting and stopping a game; the two play modes; the elapsed-time display; and
// the one place where the model reaches the screen.
#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/frmpicturepuzzle.h"
#include "accessibility/accessibility.h"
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
    const Change change{before, m_puzzle, !std::exchange(m_rendered, true)};
    renderPhase(change);
    renderCounters(change);
    renderOptions(change);
    m_view->show(before, m_puzzle, cause, change.all);
}

// The timer, the play mode (commands, window size) and whether tiles can be dragged.
void FrmPicturePuzzle::renderPhase(const Change& change)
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

void FrmPicturePuzzle::renderCounters(const Change& change)
{
    if (change(&game::Puzzle::moves))
        lblMoveCount->setText(game::moveCountText(change.now));
    if (change(&game::Puzzle::elapsedSeconds))
        lblTime->setText(game::elapsedText(change.now));
}

void FrmPicturePuzzle::renderOptions(const Change& change)
{
    if (change(&game::Puzzle::showPictureDuringPlay)) {
        const QSignalBlocker held(chkDispLoadPic);
        chkDispLoadPic->setChecked(change.now.showPictureDuringPlay);
    }
    if (change(&game::Puzzle::usePicture)) {
        const QSignalBlocker held(chkUsePic);
        chkUsePic->setChecked(change.now.usePicture);
    }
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
