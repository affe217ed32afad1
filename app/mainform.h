#pragma once

#include <QTimer>

#include <array>

#include "board/grid.h"
#include "controls/picturebox.h"
#include "controls/surface.h"
#include "game/playmode.h"
#include "game/puzzle.h"

class BoardView;
class QCheckBox;
class QPushButton;

// A change of the model as the window shows it: `all` the first time, when every control is set.
struct ModelChange {
    const game::Puzzle& before;
    const game::Puzzle& now;
    bool all;
    // Whether the member differs (or everything is set).
    template <typename Member>
    bool operator()(Member member) const { return all || before.*member != now.*member; }
};

// The main window's controls, as its form has them: made in their stacking order, laid out in
// twips. The window holds them and gives them to its tests by type; it sets their values, and
// the board view places and paints the board's boxes.
struct MainWindowControls {
    std::array<controls::PictureBox*, board::kCellCount> picHolder{};
    std::array<controls::PictureBox*, board::kTileCount> picImage{};
    std::array<controls::PictureBox*, board::kCellCount> picImageShow{};
    controls::PictureBox* picBtmPanel = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdLoadPic = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* chkDispLoadPic = nullptr;
    QCheckBox* chkUsePic = nullptr;
    controls::Label* lblMoves = nullptr;
    controls::Label* lblMoveCount = nullptr;
    controls::Label* lblDuration = nullptr;
    controls::Label* lblTime = nullptr;
    controls::Shape* shpBoardBk = nullptr;
    controls::Shape* shpLoadedPic = nullptr;
    controls::Shape* shpMoves = nullptr;
    controls::Shape* shpDuration = nullptr;
    controls::Shape* Shape1 = nullptr;
    controls::Shape* shpStart = nullptr;
    controls::Shape* shpStop = nullptr;
    controls::Shape* shpLoadPic = nullptr;
    controls::Shape* shpExit = nullptr;
    QTimer* tmrDuration = nullptr;
    // What a screen reader sees for the counters, which have no widgets of their own.
    QObject* moveCounter = nullptr;
    QObject* durationCounter = nullptr;

    // Makes every control in `window`, the board's boxes through `view` (beneath the others,
    // its focus area after them), with the Tab order and the timer. Their values are the
    // window's to set.
    void setUpControls(controls::Surface* window, BoardView& view);
    // Every control in its size and place but the bottom panel, which follows the window's
    // bottom edge (placeBottomPanel).
    void layOutControls();
    void placeBottomPanel(QSize client);
    // The counters' values and the option boxes' ticks, as the change has them (the boxes set
    // with their signals held: nothing here calls back into the model).
    void showValues(const ModelChange& change);
    // The commands and their shadows a play mode shows, and the start button's caption.
    void showPlayMode(const game::PlayModeSettings& mode);
    // The controls the keyboard focus can be on, in the Tab order.
    std::array<QWidget*, 7> focusableControls() const;
    // The label that shows a counter's value, or none.
    const controls::Label* counterLabel(const QObject* counter) const;
};
