#pragma once

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QObject>
#include <QShortcut>
#include <QString>

#include "controls/picturebox.h"
#include "controls/surface.h"
#include "controls/windowless.h"

class QCheckBox;
class QPushButton;

// The program's controls made as its windows have them: named, coloured, in their fonts.
namespace controls {

// A drop shadow: a grey shape painted on the surface.
Shape* addShadow(Surface* surface, const QString& name);
// A bordered label painted on the surface.
Label* addBorderedLabel(Surface* surface, const QString& name, const QString& text, const QFont& font,
                        const QColor& back, const QColor& fore, Qt::Alignment alignment);
// A push button that Enter presses while it has the focus.
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption);
// A check box on a ground of `back`, with the narrow gap between box and caption that the
// layouts' widths were made for, in the platform's look.
QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, const QColor& back);
// An element of a grid of picture boxes (`index` in its array), with a flat border, never
// focused.
PictureBox* addGridBox(QWidget* parent, const QString& name, int index, const QColor& back, const QColor& fore,
                       const QFont& font, bool persistent);

// A key that works anywhere in the window while it is active, before any control sees it.
template <typename Action>
void addWindowShortcut(QWidget* window, const QKeySequence& sequence, Action action)
{
    auto* shortcut = new QShortcut(sequence, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, action);
}

} // namespace controls
