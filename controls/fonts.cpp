/*
 * Builds fonts from lists of families in order of preference, and gives a button or check box a
 * narrow font when its caption would not fit. To decide, it asks the control's style how wide the
 * text may be and measures the captions in the present font. The control therefore needs its final
 * size and font before it is fitted.
 */
#include "controls/fonts.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace controls {

namespace {
constexpr qreal kDialogPointSize = 8.0;

// A new QFont starts as the application's font, so italic and underline are switched off
// explicitly rather than inherited.
QFont withFamilies(const QStringList& families, qreal pointSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
} // namespace

QFont msSansSerif(qreal pointSize, QFont::Weight weight)
{
    return withFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")},
                        pointSize, weight);
}

QFont arial(qreal pointSize, QFont::Weight weight)
{
    return withFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")},
                        pointSize, weight);
}

QFont defaultDialogFont() { return msSansSerif(kDialogPointSize, QFont::Normal); }

QFont narrowFace(const QFont& font)
{
    // Only size and weight carry over. The font must have its size in points, as pointSizeF()
    // gives -1 for one set in pixels.
    QFont narrow = withFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                                 QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Nimbus Sans Narrow")},
                                font.pointSizeF(), font.weight());
    narrow.setStretch(QFont::Condensed);
    return narrow;
}

namespace {

// The option takes over the control's present rectangle, so the answer holds for its current size
// only. Check boxes are asked separately because their indicator takes part of the width.
int captionRoom(QAbstractButton* control)
{
    QStyleOptionButton option;
    option.initFrom(control);
    option.text = control->text();
    const auto element = qobject_cast<QCheckBox*>(control) ? QStyle::SE_CheckBoxContents
                                                            : QStyle::SE_PushButtonContents;
    return control->style()->subElementRect(element, &option, control).width();
}

qreal captionWidth(const QFont& font, const QString& caption)
{
    // The text as shown: the mnemonic's "&" takes no room. A pixel is kept for the last
    // glyph's overhang beyond its advance.
    constexpr qreal kOverhangPixels = 1.0;
    return QFontMetricsF(font).size(Qt::TextShowMnemonic, caption).width() + kOverhangPixels;
}

} // namespace

void fitCaption(QAbstractButton* control, const QStringList& captions)
{
    const int room = captionRoom(control);
    const QFont font = control->font();
    // A given list replaces the present text, so it must name every caption the control will show.
    const QStringList all = captions.isEmpty() ? QStringList{control->text()} : captions;
    for (const QString& caption : all) {
        // One caption that is too wide settles it for all, so the face stays the same when the
        // caption changes. An exact fit keeps the font: with 60 pixels of room, 60 stays and 60.5
        // goes narrow.
        if (captionWidth(font, caption) > room) {
            control->setFont(narrowFace(font));
            return;
        }
    }
}

} // namespace controls
