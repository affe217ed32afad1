// Starting, restarting and stopping a game; the two play modes; the elapsed-time display.
#include <QCheckBox>
#include <QPushButton>

#include "app/frmpicturepuzzle.h"
#include "app/accessibility.h"
#include "app/hint.h"
#include "app/tiledrag.h"
#include "board/shuffle.h"
#include "game/playmode.h"

void FrmPicturePuzzle::cmdStart_Click()
{
    m_drag->end();  // a drag of the game being replaced must not land on the new deal
    m_hint->forget();
    board::ShuffleTiles(m_tags, m_generator, [this](int tile, int cell) {
        MoveTileToCell(static_cast<std::int16_t>(tile), static_cast<std::int16_t>(cell));
    });
    SetPlayMode(true);
    lblMoveCount->setText(QStringLiteral("0"));
    lblTime->setText(QStringLiteral("0:00:00"));
    m_gameStartTime = m_options.clock();
    tmrDuration->start();
    accessibility::boardChanged(this);
}

void FrmPicturePuzzle::cmdStop_Click()
{
    m_drag->end();
    m_hint->forget();
    tmrDuration->stop();
    SetPlayMode(false);
    ArrangeGrid(board::kGridTiles, board::kBoardLeftTwips, board::kBoardTopTwips);
    accessibility::boardChanged(this);
}

void FrmPicturePuzzle::SetPlayMode(bool playing)
{
    const game::PlayModeSettings mode =
        game::playModeSettings(playing, chkDispLoadPic->isChecked() ? 1 : 0);
    cmdStop->setVisible(mode.stopShown);
    shpStop->setVisible(mode.stopShown);
    cmdLoadPic->setVisible(mode.loadPictureShown);
    shpLoadPic->setVisible(mode.loadPictureShown);
    chkUsePic->setVisible(mode.usePictureShown);
    cmdStart->setText(mode.startCaption);
    setOuterHeightTwips(mode.heightTwips);
    SetTilesDragMode(static_cast<std::int16_t>(mode.tileDragMode));
    if (mode.widthTwips)
        setOuterWidthTwips(*mode.widthTwips);
}

void FrmPicturePuzzle::SetTilesDragMode(std::int16_t mode)
{
    for (auto* tile : picImage)
        tile->setDragMode(mode);
}

void FrmPicturePuzzle::tmrDuration_Timer()
{
    lblTime->setText(game::elapsedText(game::spanSeconds(m_gameStartTime, m_options.clock())));
}
