#pragma once

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

#include "about/frmabout.h"
#include "accessibility/accessibility.h"
#include "app/keys.h"
#include "app/mainform.h"
#include "board/generator.h"
#include "board/moves.h"
#include "controls/toolwindow.h"
#include "game/clock.h"
#include "game/puzzle.h"
#include "picture/decode.h"
#include "picture/load.h"

class QCheckBox;
class QFileDialog;
struct OfferedPicture;
class QPushButton;
class TileDrag;
class Hint;
class BoardView;

namespace about {
class FrmHowToPlay;
}

// What the main window takes from outside: where the saved picture copy lives, the clock,
// the deals, and how the program ends. The program itself passes the defaults.
struct PuzzleOptions {
    QString programDirectory;                  // empty: the folder that holds the program
                                               // (the copy's place, when it can be written)
    game::Clock clock = game::localClockReading;
    // A deal chosen from outside (tests); empty, or giving none: the fixed generator's next deal.
    std::function<std::optional<board::Tags>()> shuffle;
    std::function<void()> endProgram;          // empty: close every window and quit at once
    about::LinkOpener openUrl;                 // empty: the desktop's opener (openOnDesktop)
    // Whether a screen reader listens; empty: whether the toolkit has an assistive client.
    std::function<bool()> readerListening;
    // How a chosen picture file is decoded (tests slow it); empty: picture::decodePicture.
    std::function<QImage(const QString& path, picture::LoadWatch& watch)> decode;
};

// The main window: the board of 16 cells with its 15 tiles, the preview grid of the loaded
// picture, the two counters and the bottom panel with the commands. It shows the puzzle model
// it holds (`model()`) and turns the player's actions into operations on it; the rules are
// in the board and game libraries, the picture load in the picture library. Its controls
// carry their names as object names (the arrays' elements share one name and differ by
// index).
class FrmPicturePuzzle : public controls::ToolWindow,
                         public accessibility::GameView,
                         protected MainWindowControls {
    Q_OBJECT
public:
    explicit FrmPicturePuzzle(PuzzleOptions options = {});
    ~FrmPicturePuzzle() override;

    // The window's controls by type, as its tests reach them.
    using Controls = MainWindowControls;
    const Controls& controlsView() const { return *this; }

    // Shows the window for the first time, centred on the screen.
    void showCentred()
    {
        centreOnScreen();
        show();
    }

    // What the window shows, read only.
    const game::Puzzle& model() const override { return m_puzzle; }
    const TileDrag& tileDrag() const;
    const Hint& hint() const { return *m_hint; }
    const QWidget* hintMark() const;
    about::FrmAbout* aboutWindow() const { return m_about.get(); }
    about::FrmHowToPlay* howToPlayWindow() const { return m_howToPlay.get(); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A picture dropped on the window from outside (a file manager, a browser).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What assistive technology reads (accessibility::GameView).
    QWidget* viewWidget() override { return this; }
    controls::PictureBox* tileBox(int tile) const override;
    controls::PictureBox* cellBox(int cell) const override;
    controls::PictureBox* previewBox(int cell) const override;
    QObject* previewObject() const override;
    QWidget* boardObject() const override;
    QObject* moveCounterObject() const override { return moveCounter; }
    QObject* durationCounterObject() const override { return durationCounter; }
    const controls::Label* counterLabel(const QObject* counter) const override
    {
        return MainWindowControls::counterLabel(counter);
    }
    bool keptFromReaders(const QObject* child) const override;

    void createControls();
    void connectControls();
    void addShortcuts();
    void Form_Load();
    void LayoutForm();

    // The model's next value, and everything on screen that shows it, in steps.
    void render(game::Puzzle next, game::Cause cause);
    void renderPhase(const ModelChange& change);
    void SetPlayMode(bool playing);
    void keepFocusInView();
    bool LoadPuzzlePicture(const QString& path, bool saveCopy);
    // What a load did; LoadPuzzlePicture's result is its `loaded()`.
    struct LoadOutcome {
        picture::PictureLoad load;
        bool copyAsked = false;
        bool loaded() const { return load.cut && (!copyAsked || load.copySaved); }
    };
    LoadOutcome showLoad(picture::PictureCut cut, bool saveCopy);
    QString copyPathFor(bool saveCopy) const;
    // A picture from the dialog, a drop or the clipboard, loaded as Load Picture loads it: the
    // copy saved, the faces painted as Use Picture in Puzzle says, a screen reader told.
    void loadOffered(const OfferedPicture& offer);
    // Ctrl+V, Shift+Insert: the clipboard's picture, or its first file.
    void pastePicture();
    // What a command of the key table does, from its key or the context menu.
    void runCommand(keys::Command command);
    // Whether the window carries the command out now (the menu disables the others).
    bool commandApplies(keys::Command command) const;
    // Whether a drop from outside is taken now: while a picture can come in and no tile is dragged.
    bool takesDrops() const;
    // The menu of commands at a point of the screen; none while a tile is dragged.
    void openCommandsMenu(QPoint globalPos);
    void showHowToPlay();

    void cmdStart_Click();
    void cmdStop_Click();
    void cmdLoadPic_Click();
    void cmdExit_Click();
    void Command1_Click();
    void chkUsePic_Click(bool checked);
    void chkDispLoadPic_Click(bool checked);
    void tmrDuration_Timer();

    // One move: the tile onto the cell if the rule takes it, and the solved board's message.
    void moveTile(int tile, int cell);
    void keyMove(board::KeyMove direction);
    // Ctrl+Z and Ctrl+Shift+Z (Ctrl+Y): `step` is game::undo or game::redo.
    void takeBack(std::optional<game::Puzzle> (*step)(const game::Puzzle&));
    void showHint();
    // T: the count and the time, said for a screen reader.
    void sayState();
    // Whether the play keys act now; when not, a screen reader hears why (no game, or one
    // that is over), a drag under way aside.
    bool playKeysAct();
    // While a screen reader listens, what a key or command does on the board is said there:
    // the board takes the keyboard focus first. Nothing changes for a player without one.
    void bringFocusToBoard();
    bool readerListening() const;

    PuzzleOptions m_options;
    QString m_copyFolder;  // where the saved copy lives (savedCopyFolder)
    QString m_lastPictureFolder;  // of the picture chosen last in this run
    QString m_lastPictureFilter;  // the dialog's filter when it closed last
    board::Generator m_generator;  // the deals, unless the options give them
    game::Puzzle m_puzzle;
    BoardView* m_view = nullptr;  // the board, its tiles, the preview, the drag and the hint's mark
    bool m_rendered = false;      // the controls show m_puzzle
    bool m_loading = false;       // a picture is being loaded
    Hint* m_hint = nullptr;
    std::unique_ptr<about::FrmAbout> m_about;
    std::unique_ptr<about::FrmHowToPlay> m_howToPlay;  // made at the first F1
};
