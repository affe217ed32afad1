#include "controls/makers.h"

#include <QCheckBox>
#include <QProxyStyle>
#include <QPushButton>

#include "controls/look.h"

namespace controls {

namespace {

class CheckBoxStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_CheckBoxLabelSpacing)
            return kCheckBoxLabelSpacingPixels;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    static constexpr int kCheckBoxLabelSpacingPixels = 4;
};

} // namespace

Shape* addShadow(Surface* surface, const QString& name)
{
    auto* shape = surface->addWindowless<Shape>(name);
    shape->setColor(kShadowGrey);
    return shape;
}

Label* addBorderedLabel(Surface* surface, const QString& name, const QString& text, const QFont& font,
                        const QColor& back, const QColor& fore, Qt::Alignment alignment)
{
    auto* label = surface->addWindowless<Label>(name);
    label->setText(text);
    label->setFont(font);
    label->setBackColor(back);
    label->setForeColor(fore);
    label->setAlignment(alignment);
    label->setBorder(true);
    return label;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter presses the button that has the focus
    return button;
}

QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, const QColor& back)
{
    auto* box = new QCheckBox(caption, parent);
    static auto* style = new CheckBoxStyle;
    box->setStyle(style);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Window);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, back);
    box->setPalette(palette);
    return box;
}

PictureBox* addGridBox(QWidget* parent, const QString& name, int index, const QColor& back, const QColor& fore,
                       const QFont& font, bool persistent)
{
    auto* box = new PictureBox(parent, name, index);
    box->setBackColor(back);
    box->setForeColor(fore);
    box->setFont(font);
    box->setFlatBorder(true);
    box->setPersistentDrawing(persistent);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace controls
