#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

// The main window's commands and the keys that give them, in one table: the window's
// shortcuts and its context menu are made from it, and so are the key lists people read
// (the board's tooltip, How to Play, a screen reader's first news on the board).
namespace keys {

enum class Command {
    Slide,         // the arrow keys: the tile beyond the empty cell into it
    Hint,
    Undo,
    Redo,
    HowToPlay,
    PastePicture,
    ContextMenu,
    SayState,      // for a screen reader: the counters in words
    Quit,
    NewGame,       // Enter, the default button's key, or the start button's mnemonic
    LoadPicture,   // the button's mnemonic
};

struct Entry {
    Command command;
    QList<QKeySequence> sequences;  // what the window answers (empty: keys of their own, as the arrows)
    QString keysInWords;            // as people read them: "Ctrl+Shift+Z or Ctrl+Y"
    QString action;                 // what they do, for the key lists: "make it again"
    bool listed;                    // in the tooltip and How to Play
    bool forReaders;                // in a screen reader's first news on the board
    QString menuText;               // in the context menu, with its mnemonic; empty: not there
};

// Every entry, in the order the lists name them.
std::span<const Entry> table();
const Entry& entry(Command command);

// The listed keys, a line each: "H: mark the tile to move next".
QString keysText();
// What a screen reader hears of the keys, as sentences in one line.
QString keysForReaders();

} // namespace keys
