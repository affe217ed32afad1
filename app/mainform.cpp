#include "app/mainform.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/boardview.h"
#include "controls/fonts.h"
#include "controls/look.h"
#include "controls/makers.h"
#include "controls/twips.h"

namespace {

using controls::addButton;
using controls::addShadow;
using controls::kDarkBlue;
using controls::kLightGrey;
using controls::windowBackground;
using controls::windowText;
const QColor kWhite(Qt::white);

constexpr int kPanelHeightTwips = 840;
constexpr qreal kCounterPointSize = 9.75;
constexpr int kCellStripTwips = 15;  // value labels overlap their caption labels by this

controls::Label* addCounterLabel(controls::Surface* surface, const QString& name, const QString& text,
                                 const QColor& back, const QColor& fore, Qt::Alignment alignment)
{
    return controls::addBorderedLabel(surface, name, text, controls::msSansSerif(kCounterPointSize, QFont::Normal),
                                      back, fore, alignment);
}

QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption)
{
    return controls::addCheckBox(parent, name, caption, kWhite);
}

QObject* addStandIn(QObject* parent, const QString& name)
{
    auto* object = new QObject(parent);
    object->setObjectName(name);
    return object;
}

} // namespace

void MainWindowControls::setUpControls(controls::Surface* window, BoardView& view)
{
    // First the board's boxes, beneath every other control.
    view.createControls();
    const BoardView::Boxes& boxes = view.boxes();
    picHolder = boxes.picHolder;
    picImage = boxes.picImage;
    picImageShow = boxes.picImageShow;

    shpBoardBk = addShadow(window, QStringLiteral("shpBoardBk"));
    shpLoadedPic = addShadow(window, QStringLiteral("shpLoadedPic"));
    Shape1 = addShadow(window, QStringLiteral("Shape1"));
    lblMoves = addCounterLabel(window, QStringLiteral("lblMoves"), QStringLiteral("Total Moves "), kLightGrey,
                               kDarkBlue, Qt::AlignRight);
    lblMoveCount = addCounterLabel(window, QStringLiteral("lblMoveCount"), QStringLiteral("0"), windowBackground(),
                                   windowText(), Qt::AlignHCenter);
    lblDuration = addCounterLabel(window, QStringLiteral("lblDuration"), QStringLiteral("Duration "), kLightGrey,
                                  kDarkBlue, Qt::AlignRight);
    lblTime = addCounterLabel(window, QStringLiteral("lblTime"), QStringLiteral("0:00:00"), windowBackground(),
                              windowText(), Qt::AlignHCenter);
    shpMoves = addShadow(window, QStringLiteral("shpMoves"));
    shpDuration = addShadow(window, QStringLiteral("shpDuration"));

    picBtmPanel = new controls::PictureBox(window, QStringLiteral("picBtmPanel"));
    picBtmPanel->setBackColor(kWhite);
    picBtmPanel->setFocusPolicy(Qt::NoFocus);
    shpStart = addShadow(picBtmPanel, QStringLiteral("shpStart"));
    shpStop = addShadow(picBtmPanel, QStringLiteral("shpStop"));
    shpLoadPic = addShadow(picBtmPanel, QStringLiteral("shpLoadPic"));
    shpExit = addShadow(picBtmPanel, QStringLiteral("shpExit"));
    cmdStart = addButton(picBtmPanel, QStringLiteral("cmdStart"), QString::fromLatin1(game::kStartCaption));
    cmdStop = addButton(picBtmPanel, QStringLiteral("cmdStop"), QStringLiteral("&Stop Game"));
    cmdLoadPic = addButton(picBtmPanel, QStringLiteral("cmdLoadPic"), QStringLiteral("&Load Picture"));
    cmdExit = addButton(picBtmPanel, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    chkDispLoadPic = addCheckBox(picBtmPanel, QStringLiteral("chkDispLoadPic"),
                                 QStringLiteral("&Display Loaded Picture During Play"));
    chkUsePic = addCheckBox(picBtmPanel, QStringLiteral("chkUsePic"), QStringLiteral("Use &Picture in Puzzle"));

    Command1 = addButton(window, QStringLiteral("Command1"), QStringLiteral("About"));  // in front of the panel

    view.createFocusArea();
    moveCounter = addStandIn(window, QStringLiteral("moveCounter"));
    durationCounter = addStandIn(window, QStringLiteral("durationCounter"));
    picBtmPanel->setAccessibleName(QStringLiteral("Commands"));

    const std::array<QWidget*, 7> order = focusableControls();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    QWidget::setTabOrder(order.back(), view.focusArea());

    tmrDuration = new QTimer(window);
    tmrDuration->setObjectName(QStringLiteral("tmrDuration"));
    tmrDuration->setInterval(game::kDurationIntervalMs);
}

void MainWindowControls::layOutControls()
{
    shpBoardBk->setGeometryTwips({150, 150, 3015, 3015});
    shpLoadedPic->setGeometryTwips({3450, 150, 3015, 3015});
    lblMoves->setGeometryTwips({75, 3300, 2265, 315});
    const auto& moves = lblMoves->geometryTwips();
    lblMoveCount->setGeometryTwips({moves.width + moves.left - kCellStripTwips, 3300, 765, 315});
    shpMoves->setGeometryTwips({150, 3375, 3015, 315});
    shpMoves->sendToBack();
    lblDuration->setGeometryTwips({75, 3750, 2265, 315});
    const auto& duration = lblDuration->geometryTwips();
    lblTime->setGeometryTwips({duration.width + duration.left - kCellStripTwips, 3750, 765, 315});
    shpDuration->setGeometryTwips({150, 3825, 3015, 315});
    shpDuration->sendToBack();

    controls::setHeightTwips(picBtmPanel, kPanelHeightTwips);
    controls::setGeometryTwips(cmdStart, {75, 75, 1440, 315});
    shpStart->setGeometryTwips({150, 150, 1440, 315});
    controls::setGeometryTwips(cmdStop, {1650, 75, 1440, 315});
    shpStop->setGeometryTwips({1725, 150, 1440, 315});
    controls::setGeometryTwips(cmdLoadPic, {3375, 75, 1815, 315});
    shpLoadPic->setGeometryTwips({3450, 150, 1815, 315});
    controls::setGeometryTwips(cmdExit, {5475, 75, 915, 315});
    shpExit->setGeometryTwips({5550, 150, 915, 315});
    controls::setGeometryTwips(Command1, {5475, 3725, 915, 315});
    Shape1->setGeometryTwips({5550, 3849, 915, 315});
    controls::setGeometryTwips(chkDispLoadPic, {150, 525, 3015, 240});
    controls::setGeometryTwips(chkUsePic, {3450, 525, 1815, 240});
    for (QPushButton* button : {cmdStop, cmdLoadPic, cmdExit, Command1})
        controls::fitCaption(button);
    controls::fitCaption(cmdStart, {QString::fromLatin1(game::kStartCaption), QString::fromLatin1(game::kRestartCaption)});
    controls::fitCaption(chkDispLoadPic);
    controls::fitCaption(chkUsePic);
}

void MainWindowControls::placeBottomPanel(QSize client)
{
    // Aligned to the bottom edge: full width, following that edge.
    const int panelHeight = twips::toPixels(kPanelHeightTwips);
    picBtmPanel->setGeometry(0, client.height() - panelHeight, client.width(), panelHeight);
}

void MainWindowControls::showValues(const ModelChange& change)
{
    if (change(&game::Puzzle::moves))
        lblMoveCount->setText(game::moveCountText(change.now));
    if (change(&game::Puzzle::elapsedSeconds))
        lblTime->setText(game::elapsedText(change.now));
    if (change(&game::Puzzle::showPictureDuringPlay)) {
        const QSignalBlocker held(chkDispLoadPic);
        chkDispLoadPic->setChecked(change.now.showPictureDuringPlay);
    }
    if (change(&game::Puzzle::usePicture)) {
        const QSignalBlocker held(chkUsePic);
        chkUsePic->setChecked(change.now.usePicture);
    }
}

void MainWindowControls::showPlayMode(const game::PlayModeSettings& mode)
{
    cmdStop->setVisible(mode.stopShown);
    shpStop->setVisible(mode.stopShown);
    cmdLoadPic->setVisible(mode.loadPictureShown);
    shpLoadPic->setVisible(mode.loadPictureShown);
    chkUsePic->setVisible(mode.usePictureShown);
    cmdStart->setText(mode.startCaption);
}

std::array<QWidget*, 7> MainWindowControls::focusableControls() const
{
    return {cmdStart, cmdStop, cmdLoadPic, cmdExit, chkDispLoadPic, chkUsePic, Command1};
}

const controls::Label* MainWindowControls::counterLabel(const QObject* counter) const
{
    if (counter == moveCounter)
        return lblMoveCount;
    return counter == durationCounter ? lblTime : nullptr;
}
