#include "app/frmpicturepuzzle.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolTip>

#include "about/frmabout.h"
#include "about/frmhowtoplay.h"
#include "app/boardview.h"
#include "app/desktoplinks.h"
#include "app/hint.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/tiledrag.h"
#include "controls/look.h"
#include "controls/makers.h"
#include "game/playmode.h"
#include "picture/savedcopy.h"

using controls::addWindowShortcut;

FrmPicturePuzzle::FrmPicturePuzzle(PuzzleOptions options) : m_options(std::move(options))
{
    m_copyFolder = savedCopyFolder(m_options.programDirectory.isEmpty() ? findProgramFolder()
                                                                      : m_options.programDirectory);
    if (!m_options.endProgram) {
        m_options.endProgram = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                w->hide();
            QCoreApplication::exit(0);
        };
    }
    if (!m_options.decode)
        m_options.decode = [](const QString& path, picture::LoadWatch& watch) { return picture::decodePicture(path, watch); };
    if (!m_options.openUrl)
        m_options.openUrl = openOnDesktop;
    accessibility::install();
    setObjectName(QStringLiteral("frmPicturePuzzle"));
    setWindowTitle(QString::fromLatin1(controls::kProgramName));
    setProgramIconSoon(this);
    setBackColor(Qt::white);
    createControls();
    connectControls();
    addShortcuts();
    Form_Load();
}

FrmPicturePuzzle::~FrmPicturePuzzle()
{
    // The view goes before the boxes it made, which a screen reader may still ask after as
    // they go: it is then none.
    delete std::exchange(m_view, nullptr);
}

const TileDrag& FrmPicturePuzzle::tileDrag() const { return m_view->drag(); }
const QWidget* FrmPicturePuzzle::hintMark() const { return m_view->hintMark(); }

// Asked for while the view is still being made, too (a screen reader may look as the first
// boxes come).
controls::PictureBox* FrmPicturePuzzle::tileBox(int tile) const { return m_view ? m_view->tileBox(tile) : nullptr; }
controls::PictureBox* FrmPicturePuzzle::cellBox(int cell) const { return m_view ? m_view->cellBox(cell) : nullptr; }
controls::PictureBox* FrmPicturePuzzle::previewBox(int cell) const { return m_view ? m_view->previewBox(cell) : nullptr; }

QObject* FrmPicturePuzzle::previewObject() const { return m_view ? m_view->previewObject() : nullptr; }
QWidget* FrmPicturePuzzle::boardObject() const { return m_view ? m_view->focusArea() : nullptr; }

bool FrmPicturePuzzle::keptFromReaders(const QObject* child) const
{
    return m_view && m_view->keptFromReaders(child);
}

// The controls, their stand-ins for a screen reader, the Tab order and the timer, shown at
// the model's first value.
void FrmPicturePuzzle::createControls()
{
    m_view = new BoardView(this, *this);  // known before its boxes come: a screen reader may ask
    setUpControls(this, *m_view);
    render(m_puzzle, game::Cause::Start);  // before the change handlers are connected
}

// The handlers of the controls' events, the board's moves and the hint.
void FrmPicturePuzzle::connectControls()
{
    connect(m_view, &BoardView::moveAsked, this, &FrmPicturePuzzle::moveTile);
    connect(cmdStart, &QPushButton::clicked, this, &FrmPicturePuzzle::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &FrmPicturePuzzle::cmdStop_Click);
    connect(cmdLoadPic, &QPushButton::clicked, this, &FrmPicturePuzzle::cmdLoadPic_Click);
    connect(cmdExit, &QPushButton::clicked, this, &FrmPicturePuzzle::cmdExit_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmPicturePuzzle::Command1_Click);
    // The change handlers run when the value changes, whether the player or the program sets it.
    connect(chkUsePic, &QCheckBox::toggled, this, &FrmPicturePuzzle::chkUsePic_Click);
    connect(chkDispLoadPic, &QCheckBox::toggled, this, &FrmPicturePuzzle::chkDispLoadPic_Click);
    connect(tmrDuration, &QTimer::timeout, this, &FrmPicturePuzzle::tmrDuration_Timer);

    m_hint = new Hint(this, [this](int cell) { return m_view->tileOnCell(cell); });
    connect(m_hint, &Hint::shown, m_view, &BoardView::markHintedTile);
    connect(m_hint, &Hint::cleared, m_view, &BoardView::clearHintMark);
    setAcceptDrops(true);
}

// The window's keys: the arrows, and every command of the key table.
void FrmPicturePuzzle::addShortcuts()
{
    // The arrow keys belong to the board in this window: they move tiles during a game and
    // never move the focus between the buttons (which a push button does with them).
    const std::pair<Qt::Key, board::KeyMove> arrows[] = {{Qt::Key_Left, board::KeyMove::Left},
                                                          {Qt::Key_Right, board::KeyMove::Right},
                                                          {Qt::Key_Up, board::KeyMove::Up},
                                                          {Qt::Key_Down, board::KeyMove::Down}};
    for (const auto& [key, direction] : arrows) {
        addWindowShortcut(this, QKeySequence(key), [this, d = direction] { keyMove(d); });
        // With a modifier they do nothing at all, rather than walk the focus.
        const Qt::KeyboardModifiers modified[] = {Qt::ShiftModifier,
                                                  Qt::ControlModifier,
                                                  Qt::AltModifier,
                                                  Qt::MetaModifier,
                                                  Qt::ShiftModifier | Qt::ControlModifier,
                                                  Qt::ShiftModifier | Qt::AltModifier};
        for (const Qt::KeyboardModifiers modifiers : modified)
            addWindowShortcut(this, QKeySequence(QKeyCombination(modifiers, key)), [] {});
    }
    // The commands' keys (H, T, undo and redo, F1, paste, the menu, Ctrl+Q …), as the table has them.
    for (const keys::Entry& entry : keys::table())
        for (const QKeySequence& sequence : entry.sequences)
            addWindowShortcut(this, sequence, [this, command = entry.command] { runCommand(command); });
}

void FrmPicturePuzzle::Form_Load()
{
    LayoutForm();
    // With no folder for it there is no saved copy to read.
    const bool ok = !m_copyFolder.isEmpty() && LoadPuzzlePicture(picture::savedCopyPath(m_copyFolder), false);
    game::Puzzle next = m_puzzle;
    next.usePicture = ok;
    render(next, game::Cause::Picture);
    m_view->PaintTiles();
}

void FrmPicturePuzzle::LayoutForm()
{
    setOuterSizeTwips(game::kWideWidthTwips, game::kIdleHeightTwips);
    m_view->layOut();
    layOutControls();
}

void FrmPicturePuzzle::chkUsePic_Click(bool checked)
{
    game::Puzzle next = m_puzzle;
    next.usePicture = checked;
    render(next, game::Cause::Option);
    m_view->PaintTiles();
}

void FrmPicturePuzzle::chkDispLoadPic_Click(bool checked)
{
    game::Puzzle next = m_puzzle;
    next.showPictureDuringPlay = checked;
    render(next, game::Cause::Option);
}

void FrmPicturePuzzle::cmdExit_Click()
{
    tmrDuration->stop();
    m_options.endProgram();
}

void FrmPicturePuzzle::Command1_Click()
{
    if (!m_about)
        m_about = std::make_unique<about::FrmAbout>(about::AboutOptions{m_options.openUrl, windowIcon()});
    m_about->showModeless();
}

bool FrmPicturePuzzle::event(QEvent* event)
{
    // While a screen reader listens, the keypad's keys are its own (Orca reads the line, the
    // word and the character with them): no shortcut of the window takes one, so the key goes
    // on to the reader. Without a reader the keypad's arrows play as the others do.
    if (event->type() == QEvent::ShortcutOverride
        && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::KeypadModifier) && readerListening()) {
        event->accept();
        return true;
    }
    // The pointer resting on the board (a tile, a cell or the margin round them, none of
    // which has a tooltip of its own) names the keys of play.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRect board = m_view->focusArea()->geometry();
        if (board.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), keys::keysText(), this, board);
            return true;
        }
    }
    return ToolWindow::event(event);
}

void FrmPicturePuzzle::keyPressEvent(QKeyEvent* event)
{
    // The main window's default button: Enter presses Start whenever no other button has the
    // focus (a focused button takes Enter itself).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdStart->click();
        return;
    }
    ToolWindow::keyPressEvent(event);
}

void FrmPicturePuzzle::resizeEvent(QResizeEvent* event)
{
    placeBottomPanel(size());
    ToolWindow::resizeEvent(event);
    keepFocusInView();
}
