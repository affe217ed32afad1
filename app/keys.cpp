#include "app/keys.h"

#include <algorithm>
#include <array>

namespace keys {

std::span<const Entry> table()
{
    // The start button's entry in the menu takes the button's caption (New Game or Restart Game).
    static const std::array<Entry, 11> entries{{
        {Command::Slide, {}, QStringLiteral("Arrow keys"), QStringLiteral("slide the tile beyond the empty cell into it"),
         true, true, {}},
        {Command::Hint, {QKeySequence(Qt::Key_H)}, QStringLiteral("H"), QStringLiteral("mark the tile to move next"),
         true, true, QStringLiteral("&Hint")},
        {Command::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, QStringLiteral("Ctrl+Z"),
         QStringLiteral("take the last move back"), true, true, QStringLiteral("&Undo")},
        {Command::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         QStringLiteral("Ctrl+Shift+Z or Ctrl+Y"), QStringLiteral("make it again"), true, true, QStringLiteral("Re&do")},
        {Command::HowToPlay, {QKeySequence(Qt::Key_F1)}, QStringLiteral("F1"), QStringLiteral("how to play"), true, true,
         QStringLiteral("How to Pla&y")},
        {Command::PastePicture, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         QStringLiteral("Ctrl+V or Shift+Insert"), QStringLiteral("paste a picture when no game is being played"), true, true,
         QStringLiteral("&Paste Picture")},
        {Command::ContextMenu, {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)},
         QStringLiteral("Right button, Menu key or Shift+F10"), QStringLiteral("a menu of the commands"), true, true, {}},
        {Command::SayState, {QKeySequence(Qt::Key_T)}, QStringLiteral("T"), QStringLiteral("say the moves and the time"),
         true, true, {}},
        {Command::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, QStringLiteral("Ctrl+Q"), QStringLiteral("quit"), false,
         false, {}},
        {Command::NewGame, {}, QStringLiteral("Enter"), QStringLiteral("deal the tiles"), false, false, {}},
        {Command::LoadPicture, {}, QStringLiteral("Alt+L"), QStringLiteral("load a picture"), false, false,
         QStringLiteral("&Load Picture")},
    }};
    return entries;
}

const Entry& entry(Command command)
{
    const std::span<const Entry> all = table();
    return *std::find_if(all.begin(), all.end(), [command](const Entry& e) { return e.command == command; });
}

QString keysText()
{
    QStringList lines;
    for (const Entry& e : table())
        if (e.listed)
            lines << e.keysInWords + QStringLiteral(": ") + e.action;
    return lines.join(QLatin1Char('\n'));
}

QString keysForReaders()
{
    QStringList sentences;
    for (const Entry& e : table())
        if (e.forReaders)
            sentences << e.keysInWords + QStringLiteral(": ") + e.action + QLatin1Char('.');
    return sentences.join(QLatin1Char(' '));
}

} // namespace keys
