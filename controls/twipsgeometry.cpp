#include "controls/twipsgeometry.h"

#include <QWidget>

#include "controls/twips.h"

namespace controls {

using twips::toPixels;

QRect toPixels(const TwipsRect& r)
{
    // Each value is rounded alone: left 7 and width 7 both give 0, although their sum, 14, would
    // give 1.
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

void setLeftTwips(QWidget* w, int left) { w->move(toPixels(left), w->y()); }
void setTopTwips(QWidget* w, int top) { w->move(w->x(), toPixels(top)); }
void setWidthTwips(QWidget* w, int width) { w->resize(toPixels(width), w->height()); }
void setHeightTwips(QWidget* w, int height) { w->resize(w->width(), toPixels(height)); }

void setGeometryTwips(QWidget* w, const TwipsRect& r)
{
    setWidthTwips(w, r.width);
    setHeightTwips(w, r.height);
    setLeftTwips(w, r.left);
    setTopTwips(w, r.top);
}

} // namespace controls
