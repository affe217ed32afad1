#pragma once

#include <QRect>

#include "accessibility/accessibility.h"

class QAccessibleInterface;
class QObject;
class QWidget;

// The accessible objects of what the main window shows with no widget of its own: the two
// counters (labelled values) and the preview (one image of its 16 cells). Each reads its
// window through GameView.
namespace accessibility {

QAccessibleInterface* counterAccessible(QObject* counter);
QAccessibleInterface* previewAccessible(QObject* preview);

// Shared by the window's accessible objects: the game view of the window that holds
// `object`, and a rectangle of `w` on the screen.
GameView* windowOf(const QObject* object);
QRect globalRect(const QWidget* w, const QRect& local);

} // namespace accessibility
