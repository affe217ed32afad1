#include "about/frmhowtoplay.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/twips.h"

namespace about {

namespace {

constexpr int kClientWidthTwips = 5400;
constexpr int kClientHeightTwips = 4350;
constexpr int kMarginTwips = 180;
constexpr int kButtonWidthTwips = 915;
constexpr int kButtonHeightTwips = 345;

} // namespace

FrmHowToPlay::FrmHowToPlay(const QIcon& icon, const QString& keys)
{
    setObjectName(QStringLiteral("frmHowToPlay"));
    setWindowTitle(QStringLiteral("How to Play"));
    setWindowIcon(icon);
    setBackColor(Qt::white);
    setAccessibleRole(QAccessible::Dialog);
    setClientSizeTwips(kClientWidthTwips, kClientHeightTwips);

    m_rules = new QLabel(this);
    m_rules->setObjectName(QStringLiteral("rules"));
    m_rules->setWordWrap(true);
    m_rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_rules->setText(QStringLiteral("<p>Start New Game deals the tiles. Put them back in order, 1 to 15 row by row, "
                                    "with the empty cell last.</p>"
                                    "<p>Drag a tile onto the empty cell beside it, above or below it. The last tile "
                                    "of a row also moves onto the empty first cell of the next row, and back.</p>"
                                    "<p>")
                     + keys.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                     + QStringLiteral("</p>"));
    const int margin = twips::toPixels(kMarginTwips);
    const int buttonHeight = twips::toPixels(kButtonHeightTwips);
    m_rules->setGeometry(margin, margin, twips::toPixels(kClientWidthTwips) - 2 * margin,
                         twips::toPixels(kClientHeightTwips) - 3 * margin - buttonHeight);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    const int buttonWidth = twips::toPixels(kButtonWidthTwips);
    cmdOK->setGeometry(twips::toPixels(kClientWidthTwips) - margin - buttonWidth,
                       twips::toPixels(kClientHeightTwips) - margin - buttonHeight, buttonWidth, buttonHeight);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    setOpeningFocus(cmdOK);
}

void FrmHowToPlay::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        return;
    default:
        ToolWindow::keyPressEvent(event);
    }
}

} // namespace about
