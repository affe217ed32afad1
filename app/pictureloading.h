#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "picture/decode.h"
#include "picture/load.h"

class QWidget;

// A picture's load and its copy, run off the window's thread while the window waits for
// them: the window is painted meanwhile, and what the player does is taken after (the keys,
// the clicks; a quit waits). Where no thread can be made, the work runs on the calling thread.

// How long a load runs before its progress shows.
inline constexpr int kLoadProgressAfterMs = 1000;

// Runs `load`. One still under way after kLoadProgressAfterMs shows a small window of the
// program over `window`: the name, a bar as far as the file has been read (moving where that
// tells nothing) and Cancel. Cancel, or the program's end, ends the load as a refused file
// does: none, and the work's copy is discarded unfinished.
std::optional<picture::PictureCut> loadWithProgress(QWidget* window, const QString& name,
                                                    const std::function<picture::PictureCut(picture::LoadWatch&)>& load);

// Finishes `copy` (waits for its encoding, commits it durably in place of the old one):
// true once it is there. The program's end waits for it.
bool finishCopy(std::unique_ptr<picture::BitmapCopy> copy);
