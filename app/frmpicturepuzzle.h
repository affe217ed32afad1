#pragma once

#include <QTimer>
#include <QUrl>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/controls/picturebox.h"
#include "app/controls/toolwindow.h"
#include "board/generator.h"
#include "board/moves.h"
#include "board/tags.h"
#include "game/clock.h"

class QCheckBox;
class QFileDialog;
class QPushButton;
class TileDrag;
class Hint;


namespace about {
class FrmAbout;
}

// What the main window takes from outside: where the saved picture copy lives, the clock,
// and how the program ends. The program itself passes the defaults.
struct PuzzleOptions {
    QString programDirectory;                  // empty: the folder that holds the program
    game::Clock clock = game::localClockReading;
    std::function<void()> endProgram;          // empty: close every window and quit at once
    std::function<void(const QUrl&)> openUrl;  // empty: the desktop's open action
};

// The main window: the board of 16 cells with its 15 tiles, the preview grid of the loaded
// picture, the two counters and the bottom panel with the commands. Every control lives
// here; the rules are in the board, game and picture libraries, the handlers below turn the
// player's actions into calls on them.
class FrmPicturePuzzle : public controls::ToolWindow {
    Q_OBJECT
public:
    explicit FrmPicturePuzzle(PuzzleOptions options = {});
    ~FrmPicturePuzzle() override;

    // Shows the window for the first time, centred on the screen.
    void showCentred();

    // The controls, for the About window's owner and for tests that play as a user would.
    std::array<controls::PictureBox*, 16> picHolder{};
    std::array<controls::PictureBox*, 15> picImage{};
    std::array<controls::PictureBox*, 16> picImageShow{};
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
    QFileDialog* openDialog();  // cdgOpen, set up on first use

    const board::Tag& tileTag(int tile) const { return m_tags[tile]; }
    bool pictureLoaded() const { return m_pictureLoaded; }
    const QString& programDirectory() const { return m_programDirectory; }
    about::FrmAbout* aboutWindow() const { return m_about.get(); }
    TileDrag& tileDrag() const { return *m_drag; }
    Hint& hint() const { return *m_hint; }

    void ArrangeGrid(std::int32_t kind, std::int32_t left0, std::int32_t top0);
    void MoveTileToCell(std::int16_t tile, std::int16_t cell);
    void PaintTiles();
    bool LoadPuzzlePicture(const QString& path, bool saveCopy);
    void SetPlayMode(bool playing);
    void SetTilesDragMode(std::int16_t mode);

    void cmdStart_Click();
    void cmdStop_Click();
    void cmdLoadPic_Click();
    void cmdExit_Click();
    void Command1_Click();
    void chkUsePic_Click();
    void chkDispLoadPic_Click();
    void tmrDuration_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void Form_Load();
    void LayoutForm();

    // Drag and drop of tiles: every pointer move of a drag reaches the control under it.
    void dragOverAt(controls::PictureBox* source, QPoint pos);
    void dragDropAt(controls::PictureBox* source, QPoint pos);
    void Form_DragOver(controls::PictureBox* source);
    void picImage_DragOver(int index, controls::PictureBox* source);
    void picHolder_DragOver(int index, controls::PictureBox* source);
    void picHolder_DragDrop(int index, controls::PictureBox* source);
    // One move: the tile onto the cell, counted, and the solved board's end of the game.
    void moveTile(int tile, int cell);
    void keyMove(board::KeyMove direction);
    // A game is being played: dealt, not solved, not stopped.
    bool isPlaying() const;
    void showHint();

    QFileDialog* cdgOpen = nullptr;
    QString m_lastPictureFolder;  // of the picture chosen last in this run
    PuzzleOptions m_options;
    QString m_programDirectory;
    board::Tags m_tags;
    board::Generator m_generator;
    bool m_pictureLoaded = false;
    game::ClockReading m_gameStartTime;
    TileDrag* m_drag = nullptr;
    Hint* m_hint = nullptr;
    std::unique_ptr<about::FrmAbout> m_about;
};
