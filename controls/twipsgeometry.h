#pragma once

#include <QRect>

class QWidget;

// Positions and sizes of child widgets in twips, measured from the container's client area.
namespace controls {

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

QRect toPixels(const TwipsRect& r);

void setLeftTwips(QWidget* w, int left);
void setTopTwips(QWidget* w, int top);
void setWidthTwips(QWidget* w, int width);
void setHeightTwips(QWidget* w, int height);
// Width, Height, Left, Top, in that order.
void setGeometryTwips(QWidget* w, const TwipsRect& r);

} // namespace controls
