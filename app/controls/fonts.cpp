/*
 * Builds the fonts by passing an ordered family list to one shared helper, so the faces differ
 * only in the family tried first; the dialog default is one of them at a fixed size and weight.
 */
#include "app/controls/fonts.h"

namespace controls {

namespace {
constexpr qreal kDialogPointSize = 8.0;
constexpr int kRegular = 400;

// The point size must be above zero, or Qt rejects it; the weight is on Qt's 1 to 1000 scale,
// where 400 is QFont::Normal.
QFont withFamilies(const QStringList& families, qreal pointSize, int weight)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(false);
    font.setUnderline(false);
    // Matters only when none of the listed families is installed: Qt then prefers some other
    // sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    return font;
}
} // namespace

QFont msSansSerif(qreal pointSize, int weight)
{
    return withFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")},
                        pointSize, weight);
}

QFont arial(qreal pointSize, int weight)
{
    return withFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")},
                        pointSize, weight);
}

QFont defaultDialogFont() { return msSansSerif(kDialogPointSize, kRegular); }

} // namespace controls
