#pragma once

#include <QFont>
#include <QStringList>

// The faces the windows ask for, each followed by close metric-compatible sans-serif faces,
// so that a machine without the first one still shows text of the same size and weight.
namespace controls {

QFont msSansSerif(qreal pointSize, int weight);
QFont arial(qreal pointSize, int weight);
// Controls with no font of their own: "MS Sans Serif", 8 point, regular.
QFont defaultDialogFont();

} // namespace controls
