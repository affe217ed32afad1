#pragma once

#include <QUrl>

#include <functional>

// Opens `link` (a web page, a mail link) in the desktop's program for it, as the desktop's
// opener (xdg-open) finds it. False when nothing could be started for it. `failed` is called
// when the opener, having started, answers within a few seconds that it could not open the
// link (no web browser, no mail program: it says so by its exit status). An opener that runs
// longer holds a program it started (a browser of its own) and is left to it, also when the
// program ends. Inside a sandbox, or where no opener is found, the toolkit's open action
// takes the link, and only its own refusal counts.
bool openOnDesktop(const QUrl& link, const std::function<void()>& failed);
