#pragma once

#include <QFont>
#include <QStringList>

class QAbstractButton;

// The faces the windows ask for, each followed by close metric-compatible sans-serif faces,
// so that a machine without the first one still shows text of the same size and weight.
namespace controls {

QFont msSansSerif(qreal pointSize, QFont::Weight weight);
QFont arial(qreal pointSize, QFont::Weight weight);
// Controls with no font of their own: "MS Sans Serif", 8 point, regular.
QFont defaultDialogFont();

// The same font in a narrow face (Liberation Sans Narrow, metric-compatible with Arial
// Narrow, else a condensed face): same point size and weight, about a fifth narrower.
QFont narrowFace(const QFont& font);

// The boxes were made for faces narrower than the fallbacks: a button or check box whose
// caption (or any of `captions`, for one that changes its caption) is wider than the room
// its style gives the text takes the narrow face of its font; one that fits keeps its font.
void fitCaption(QAbstractButton* control, const QStringList& captions = {});

} // namespace controls
