/*
 * Checks how the main window and the About window are laid out and drawn, and how the main window
 * answers the keyboard before and at the start of a game. Expected places are given in twips and
 * go through the program's own conversion, 15 twips to the pixel; colours and caption ink are read
 * from rendered images, whose device pixels are matched to logical ones by the device pixel ratio.
 * Except for the palette test, each case builds a new PuzzleFixture and so begins with an idle
 * window, its fifteen tiles at home and cell 15 empty.
 */
#include <QCheckBox>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "about/frmabout.h"
#include "controls/fonts.h"
#include "controls/look.h"
#include "app/tiledrag.h"
#include "controls/twips.h"
#include "puzzlefixture.h"

using controls::TwipsRect;

Q_DECLARE_METATYPE(TwipsRect)

namespace {

QRect pixels(const TwipsRect& r) { return controls::toPixels(r); }

// Renders the widget with its children and reads one pixel. The point is in logical pixels and the
// image in device pixels, so at a scale of 1.5 the point (208, 100) is read at (312, 150).
QColor pixelAt(QWidget* w, QPoint p)
{
    return w->grab().toImage().pixelColor(p * w->devicePixelRatioF());
}

// How far a caption's ink reaches when drawn from (0, 0) in `font` on a screen of `dpr`
// device pixels to the logical pixel, without wrapping or, given `wrapWidth`, wrapped at that
// width: the caption as the player's screen shows it.
QSizeF inkExtent(const QFont& font, const QString& text, qreal dpr, int wrapWidth = 0)
{
    const QSize room(2000, 400);
    QImage image(room * dpr, QImage::Format_RGB32);
    // From here on the painter takes logical coordinates, and the font comes out at the size and
    // with the hinting of a screen of this scale.
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's lines are read.
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        // With the mnemonic flag an ampersand is not drawn but underlines the next letter, as on
        // the control itself, and the underline counts as ink.
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | (wrapWidth ? Qt::TextWordWrap : 0);
        p.drawText(QRect(0, 0, wrapWidth ? wrapWidth : room.width(), room.height()), flags, text);
    }
    // Starting at -1 makes an image without ink measure 0 by 0.
    int right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Anything but pure white counts, so the faint edge pixels of smoothed letters are
            // measured too.
            if (line[x] != qRgb(255, 255, 255)) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Adding one turns the last inked index into a count. At a scale of 1.5 a last column of 149
    // gives 150 / 1.5 = 100 logical pixels.
    return {(right + 1) / dpr, (bottom + 1) / dpr};
}

// The room a control gives its caption, in logical pixels of the control.
QRect captionRoom(QWidget* control)
{
    // The style is asked for the contents rectangle, so the room excludes whatever bevel or margin
    // the running style takes.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        // initFrom() copies only what every widget has, such as its rectangle and font metrics;
        // the caption must be added by hand.
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    // A control that is no push button has to be a check box; its contents rectangle leaves out
    // the box that is ticked.
    auto* box = qobject_cast<QCheckBox*>(control);
    Q_ASSERT(box);
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void windowOuterSizeAndCentring()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvel Picture Puzzle"));
        // The outer size includes the frame, whatever the platform's frame is.
        QTRY_COMPARE(w.frameGeometry().size(), QSize(442, 297));
        const QMargins m = w.frameMargins();
        // The frame is taken off the fixed outer size. With borders of 1 pixel and a title bar of
        // 30, the inside would be 440 by 266.
        QCOMPARE(w.size(), QSize(442 - m.left() - m.right(), 297 - m.top() - m.bottom()));
        // Equal lower and upper limits leave the user nothing to resize.
        QCOMPARE(w.minimumSize(), w.maximumSize());  // not resizable
        const QRect screen = w.screen()->geometry();
        // One pixel of play allows for rounding, since QRect::center() cannot name the middle of
        // an even width or height exactly.
        QVERIFY(qAbs(w.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(w.frameGeometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!w.windowIcon().isNull());
    }

    // A request to fill the screen, from a compositor or a title bar, is taken back: the window
    // keeps its size and place.
    void fullScreenAndMaximiseAreTakenBack_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
    }
    void fullScreenAndMaximiseAreTakenBack()
    {
        QFETCH(int, state);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QTRY_COMPARE(w.frameGeometry().size(), QSize(442, 297));
        const QRect before = w.geometry();
        // Setting the state from the test plays the part of the compositor or title bar that asks
        // for it.
        w.setWindowState(Qt::WindowState(state));
        QTRY_VERIFY(!(w.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)));
        // At a fractional scale the place comes back to within the rounding of a device pixel.
        auto near = [&] {
            // The size must come back exactly; the place may be off by two pixels, the horizontal
            // and vertical distances added together.
            return w.size() == before.size() && (w.geometry().topLeft() - before.topLeft()).manhattanLength() <= 2;
        };
        QTRY_VERIFY(near());
        // The wait gives late window events time to arrive. Both checks are then repeated, so a
        // window that is right for a moment and changes again still fails.
        QTest::qWait(50);
        QCOMPARE(w.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized), Qt::WindowStates());
        QVERIFY2(near(), qPrintable(QStringLiteral("at %1, %2 in %3 x %4")
                                        .arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
    }

    void gridElements()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        for (int i = 0; i < 16; ++i) {
            // Column is i % 4 and row is i / 4. Cell 6 lies in column 2, row 1, so it starts at
            // 1575, 825 twips, or pixel 105, 55. A cell is 51 pixels wide on a pitch of 50, so
            // neighbours share one line of pixels.
            const TwipsRect cell{75 + 750 * (i % 4), 75 + 750 * (i / 4), 765, 765};
            QCOMPARE(ui.picHolder[i]->geometry(), pixels(cell));
            // The preview repeats the grid from 3375 twips, pixel 225, just beyond the right edge
            // of the 222-pixel playing window.
            const TwipsRect preview{3375 + 750 * (i % 4), 75 + 750 * (i / 4), 765, 765};
            QCOMPARE(ui.picImageShow[i]->geometry(), pixels(preview));
            // There are sixteen cells but fifteen tiles; cell 15 has none.
            if (i < 15) {
                QCOMPARE(ui.picImage[i]->geometry(), pixels(cell));
                QVERIFY(w.model().tags.at(i).empty());  // not placed by any deal yet
            }
        }
    }

    void controlsInTwips_data()
    {
        // Places count from the corner of the control's own parent, so a top of 75 on the bottom
        // panel is not the same height as 75 on the window.
        QTest::addColumn<QString>("name");
        QTest::addColumn<TwipsRect>("place");
        QTest::newRow("Command1") << "Command1" << TwipsRect{5475, 3725, 915, 315};
        QTest::newRow("cmdStart") << "cmdStart" << TwipsRect{75, 75, 1440, 315};
        QTest::newRow("cmdStop") << "cmdStop" << TwipsRect{1650, 75, 1440, 315};
        QTest::newRow("cmdLoadPic") << "cmdLoadPic" << TwipsRect{3375, 75, 1815, 315};
        QTest::newRow("cmdExit") << "cmdExit" << TwipsRect{5475, 75, 915, 315};
        QTest::newRow("chkDispLoadPic") << "chkDispLoadPic" << TwipsRect{150, 525, 3015, 240};
        QTest::newRow("chkUsePic") << "chkUsePic" << TwipsRect{3450, 525, 1815, 240};
    }
    void controlsInTwips()
    {
        QFETCH(QString, name);
        QFETCH(TwipsRect, place);
        PuzzleFixture f;
        auto* control = f.w().findChild<QWidget*>(name);
        QVERIFY(control);
        // Some places are not whole pixels: 3725 twips is 248.33. The expected value therefore
        // goes through the same conversion as the program's.
        QCOMPARE(control->geometry(), pixels(place));
    }

    void windowlessControlsInTwips_data()
    {
        // These labels and shapes are painted by the surface they lie on and are not widgets, so
        // findChild() cannot reach them; onPanel says which surface to search.
        QTest::addColumn<QString>("name");
        QTest::addColumn<TwipsRect>("place");
        QTest::addColumn<bool>("onPanel");
        QTest::newRow("shpBoardBk") << "shpBoardBk" << TwipsRect{150, 150, 3015, 3015} << false;
        QTest::newRow("shpLoadedPic") << "shpLoadedPic" << TwipsRect{3450, 150, 3015, 3015} << false;
        QTest::newRow("shpMoves") << "shpMoves" << TwipsRect{150, 3375, 3015, 315} << false;
        QTest::newRow("shpDuration") << "shpDuration" << TwipsRect{150, 3825, 3015, 315} << false;
        QTest::newRow("Shape1") << "Shape1" << TwipsRect{5550, 3849, 915, 315} << false;
        QTest::newRow("lblMoves") << "lblMoves" << TwipsRect{75, 3300, 2265, 315} << false;
        QTest::newRow("lblMoveCount") << "lblMoveCount" << TwipsRect{2325, 3300, 765, 315} << false;
        QTest::newRow("lblDuration") << "lblDuration" << TwipsRect{75, 3750, 2265, 315} << false;
        QTest::newRow("lblTime") << "lblTime" << TwipsRect{2325, 3750, 765, 315} << false;
        QTest::newRow("shpStart") << "shpStart" << TwipsRect{150, 150, 1440, 315} << true;
        QTest::newRow("shpStop") << "shpStop" << TwipsRect{1725, 150, 1440, 315} << true;
        QTest::newRow("shpLoadPic") << "shpLoadPic" << TwipsRect{3450, 150, 1815, 315} << true;
        QTest::newRow("shpExit") << "shpExit" << TwipsRect{5550, 150, 915, 315} << true;
    }
    void windowlessControlsInTwips()
    {
        QFETCH(QString, name);
        QFETCH(TwipsRect, place);
        QFETCH(bool, onPanel);
        PuzzleFixture f;
        // The cast gives both branches of the choice one type, the base class that the panel and
        // the window share.
        controls::Surface* surface = onPanel ? static_cast<controls::Surface*>(f.ui->picBtmPanel) : &f.w();
        const auto all = surface->windowlessControls();
        const auto it = std::find_if(all.begin(), all.end(), [&](auto* c) { return c->name() == name; });
        QVERIFY(it != all.end());
        const TwipsRect r = (*it)->geometryTwips();
        // Each side is compared by itself, so a failure tells which one is off.
        QCOMPARE(r.left, place.left);
        QCOMPARE(r.top, place.top);
        QCOMPARE(r.width, place.width);
        QCOMPARE(r.height, place.height);
    }

    // Every caption of both windows is whole in the box it is given, with the font the
    // program chose for it, at this run's display scale (the suite runs at 1, 1.5 and 2).
    void everyCaptionIsWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        for (const char* name : {"cmdStart", "cmdStop", "cmdLoadPic", "cmdExit", "Command1", "chkDispLoadPic",
                                 "chkUsePic", "lblMoves", "lblMoveCount", "lblDuration", "lblTime"})
            QTest::newRow(name) << "frmPicturePuzzle" << name;
        for (const char* name : {"cmdOK", "Label1", "Label2", "Label3", "Label4", "Label5", "Label7", "Label8"})
            QTest::newRow(name) << "frmAbout" << name;
    }
    void everyCaptionIsWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        // Opens the About window before its surface is asked for below.
        ui.Command1->click();
        controls::Surface* surface = window == "frmAbout" ? static_cast<controls::Surface*>(w.aboutWindow()) : &w;
        const qreal dpr = surface->devicePixelRatioF();
        // The start button changes its caption when a game begins, so both captions must fit, not
        // just the one now shown. An empty list means that the control's present text is the only
        // one.
        const QStringList captions = name == "cmdStart" ? QStringList{"&Start New Game", "&Restart Game"} : QStringList{};
        // Child widgets are tried first; a name not found among them is looked up among the
        // windowless controls further down.
        if (auto* control = surface->findChild<QWidget*>(name)) {
            const QRect room = captionRoom(control);
            const QString text = qobject_cast<QAbstractButton*>(control)->text();
            qInfo("%s in %s", qPrintable(name), qPrintable(QFontInfo(control->font()).family()));
            for (const QString& caption : captions.isEmpty() ? QStringList{text} : captions) {
                const QSizeF ink = inkExtent(control->font(), caption, dpr);
                // The width is held against the contents rectangle, the height against the whole
                // control. The ink is measured from the top of the drawing area, so blank space
                // above the letters counts in its height.
                QVERIFY2(ink.width() <= room.width() && ink.height() <= control->height(),
                         qPrintable(QStringLiteral("\"%1\" in %2 (%3 pt): %4 x %5 px in %6 x %7")
                                        .arg(caption, QFontInfo(control->font()).family())
                                        .arg(control->font().pointSizeF())
                                        .arg(ink.width()).arg(ink.height()).arg(room.width()).arg(control->height())));
            }
            return;
        }
        const auto all = surface->windowlessControls();
        const auto it = std::find_if(all.begin(), all.end(), [&](auto* c) { return c->name() == name; });
        QVERIFY(it != all.end());
        auto* label = dynamic_cast<controls::Label*>(*it);
        QVERIFY(label);
        // A border takes one pixel on each side, so a bordered label loses two in width and two in
        // height.
        const int border = label->hasBorder() ? 1 : 0;
        const QSize room = label->pixelRect().size() - QSize(2 * border, 2 * border);
        qInfo("%s in %s", qPrintable(name), qPrintable(QFontInfo(label->font()).family()));
        // A wrapping label is measured at its own inner width, so text that needs too many lines
        // shows up as too much height. The others are measured on one line, where too long a text
        // shows up as too much width.
        const QSizeF ink = inkExtent(label->font(), label->text(), dpr, label->wordWrap() ? room.width() : 0);
        QVERIFY2(ink.width() <= room.width() && ink.height() <= room.height(),
                 qPrintable(QStringLiteral("\"%1\" in %2 (%3 pt): %4 x %5 px in %6 x %7")
                                .arg(label->text(), QFontInfo(label->font()).family())
                                .arg(label->font().pointSizeF())
                                .arg(ink.width()).arg(ink.height()).arg(room.width()).arg(room.height())));
    }

    void panelFollowsTheBottomEdge()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QCOMPARE(ui.picBtmPanel->geometry(), QRect(0, w.height() - 56, w.width(), 56));
        // 5445 twips is the height of a game's window, 363 pixels. The panel goes down by the 66
        // pixels gained and keeps its own 56, which uncovers the counter rows it hides when idle.
        w.setOuterHeightTwips(5445);
        QCOMPARE(ui.picBtmPanel->geometry(), QRect(0, w.height() - 56, w.width(), 56));
    }

    void stackingAtTheOverlapStrips()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        // Neighbouring elements overlap by one pixel; the higher-numbered tile is on top.
        const QPoint between0and1(ui.picImage[1]->x(), ui.picImage[0]->geometry().center().y());
        // Tile 0 covers columns 5 to 55 and tile 1 starts at 55, so that one column belongs to
        // both.
        QCOMPARE(w.childAt(between0and1), ui.picImage[1]);
        // The same holds for rows: row 55 is the last of tile 0 and the first of tile 4.
        const QPoint between0and4(ui.picImage[0]->geometry().center().x(), ui.picImage[4]->y());
        QCOMPARE(w.childAt(between0and4), ui.picImage[4]);
        const QPoint between10and11(ui.picImage[11]->x(), ui.picImage[11]->geometry().center().y());
        QCOMPARE(w.childAt(between10and11), ui.picImage[11]);
        // Tiles cover their cells; only the empty cell shows.
        QCOMPARE(w.childAt(f.cellCentre(5)), ui.picImage[5]);
        QCOMPARE(w.childAt(f.cellCentre(15)), ui.picHolder[15]);
        // The top strip of cell 15 lies under tile 11.
        QCOMPARE(w.childAt(QPoint(f.cellCentre(15).x(), ui.picHolder[15]->y())), ui.picImage[11]);
        // The About button lies in front of the panel.
        QCOMPARE(w.childAt(ui.Command1->geometry().center()), ui.Command1);
        // Labels and shapes lie on the surface beneath every child window.
        QCOMPARE(w.childAt(QPoint(208, 100)), nullptr);
        // The tiles end at column 205 and the shape behind them runs on to 210, so column 208
        // meets the shape alone. childAt() knows only widgets and finds none there.
        QCOMPARE(w.windowlessAt(QPoint(208, 100)), ui.shpBoardBk);
    }

    void colours()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        const QColor lightYellow(255, 255, 192);
        // Twenty pixels right of and below the centre is still inside the 51-pixel tile but clear
        // of its digit.
        QCOMPARE(pixelAt(&w, f.tileCentre(0) + QPoint(20, 20)), lightYellow);
        QCOMPARE(pixelAt(&w, QPoint(208, 100)), QColor(128, 128, 128));  // board shadow
        QCOMPARE(pixelAt(&w, f.cellCentre(15)), QColor(Qt::white));     // the empty cell
        QCOMPARE(pixelAt(&w, ui.picImageShow[0]->geometry().center()), QColor(Qt::white));
        QCOMPARE(pixelAt(&w, ui.picImage[0]->geometry().topLeft()), QColor(Qt::black));  // flat border
        // One pixel further in the face already begins, so the border is a single pixel wide.
        QCOMPARE(pixelAt(&w, ui.picImage[0]->geometry().topLeft() + QPoint(1, 1)), lightYellow);
        // The labels' colours, alignment and text are read as properties, with no need to pick a
        // pixel free of letters.
        QCOMPARE(ui.lblMoves->backColor(), QColor(224, 224, 224));
        QCOMPARE(ui.lblMoves->foreColor(), QColor(0, 0, 192));
        QCOMPARE(ui.lblMoves->alignment(), Qt::AlignRight);
        QCOMPARE(ui.lblMoveCount->alignment(), Qt::AlignHCenter);
        QCOMPARE(ui.lblMoves->text(), QStringLiteral("Total Moves "));
        QCOMPARE(ui.lblDuration->text(), QStringLiteral("Duration "));
        QCOMPARE(ui.lblMoveCount->text(), QStringLiteral("0"));
        QCOMPARE(ui.lblTime->text(), QStringLiteral("0:00:00"));
    }

    // The program's colours are the toolkit's own light ones, role by role and group by group,
    // whatever the desktop's theme: the highlight of a chosen file, the disabled text and the rest.
    void thePaletteIsTheToolkitsLightOne()
    {
        // A style made by the factory belongs to the caller, so the pointer that owns it deletes
        // it at the end of the test.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);
        const QPalette expected = fusion->standardPalette();
        const QPalette palette = controls::programPalette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = QPalette::ColorRole(role);
                // NoRole has a number among the roles but stands for no colour, so there is
                // nothing to compare.
                if (r == QPalette::NoRole)
                    continue;
                QVERIFY2(palette.color(group, r) == expected.color(group, r),
                         qPrintable(QStringLiteral("group %1, role %2: %3, the toolkit's %4")
                                        .arg(group)
                                        .arg(role)
                                        .arg(palette.color(group, r).name(QColor::HexArgb))
                                        .arg(expected.color(group, r).name(QColor::HexArgb))));
            }
        }
        // A fixed value beside the comparison: the loop alone would pass with any colours that the
        // two palettes have in common.
        QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), QColor(48, 140, 198));
    }

    void numberedFacesAndFonts()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QCOMPARE(ui.picImage[0]->font().pointSizeF(), 18.0);
        QCOMPARE(ui.picImage[0]->font().weight(), QFont::Bold);
        QCOMPARE(ui.lblMoves->font().pointSizeF(), 9.75);
        QCOMPARE(ui.lblMoves->font().weight(), QFont::Normal);
        // The face is drawn in one of the families the program asks for, not a fallback.
        const QString family = QFontInfo(ui.picImage[0]->font()).family();
        QVERIFY2(QStringList({"MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"}).contains(family),
                 qPrintable("the tiles are drawn in " + family));
        // Each face has dark blue digits starting one space from the left, drawn in the tile's
        // persistent drawing; two-digit numbers start at the same place.
        const auto firstInk = [](const QImage& face) {
            // Going column by column makes the first hit the leftmost inked column, whatever its
            // height.
            for (int x = 0; x < face.width(); ++x)
                for (int y = 0; y < face.height(); ++y)
                    if (face.pixelColor(x, y) != QColor(255, 255, 192))
                        return x;
            return -1;
        };
        const QImage one = ui.picImage[0]->image().toImage();
        const QImage fifteen = ui.picImage[14]->image().toImage();
        // The drawing fills the tile inside its border, 51 - 2 = 49 logical pixels each way, so at
        // a scale of 2 the image is 98 by 98.
        QCOMPARE(one.size(), QSize(49, 49) * w.devicePixelRatioF());
        // The width of a space is in logical pixels, so the inked column is divided by the scale
        // before the two are compared. Three pixels of play leave room for the blank margin at a
        // digit's left side.
        const int space = QFontMetrics(ui.picImage[0]->font()).horizontalAdvance(QLatin1Char(' '));
        const qreal dpr = ui.picImage[0]->image().devicePixelRatio();
        QVERIFY(qAbs(firstInk(one) / dpr - space) <= 3);
        QVERIFY(qAbs(firstInk(fifteen) / dpr - space) <= 3);
        bool darkBlue = false;
        // Both loops stop at the first match, or the next pixel would overwrite the result.
        // Smoothed edges are blends, so the test needs just one pixel of the full colour.
        for (int x = 0; x < one.width() && !darkBlue; ++x)
            for (int y = 0; y < one.height() && !darkBlue; ++y)
                darkBlue = one.pixelColor(x, y) == QColor(0, 0, 192);
        QVERIFY(darkBlue);
    }

    void idleStateAfterStart()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        QCOMPARE(ui.cmdStart->text(), QStringLiteral("&Start New Game"));
        QVERIFY(ui.cmdStop->isHidden());
        QVERIFY(ui.cmdLoadPic->isVisible());
        QVERIFY(ui.chkUsePic->isVisible());
        QVERIFY(!ui.chkDispLoadPic->isChecked());
        QVERIFY(!ui.chkUsePic->isChecked());  // no saved copy beside the program
        QVERIFY(!w.model().pictureLoaded);
        QVERIFY(!ui.tmrDuration->isActive());
        // Two ticks a second, so the time on display lags the clock by about half a second at most
        // while ticks come on time.
        QCOMPARE(ui.tmrDuration->interval(), 500);
        for (auto* tile : ui.picImage)
            QCOMPARE(tile->dragMode(), controls::DragMode::Manual);
        // The counter rows lie under the panel; the About button is in reach.
        QCOMPARE(w.childAt(QPoint(215, twips::toPixels(3750) + 5)), ui.picBtmPanel);
        QCOMPARE(w.childAt(ui.Command1->geometry().center()), ui.Command1);
    }

    void nothingCanBeDraggedWhileIdle()
    {
        // Tile 11 lies right above the empty cell 15, so it is not for want of a free neighbour
        // that it stays put.
        PuzzleFixture f;
        // Both values are taken while the button is still down. After the release a tile that had
        // been dragged and sent home would look just like one that never moved.
        bool dragging = false;
        QRect whileHeld;
        // Held where it was pressed (a move over a neighbour would end any drag at once).
        f.drag(11, {}, [&] {
            dragging = f.w().tileDrag().isDragging();
            whileHeld = f.ui->picImage[11]->geometry();
        });
        QVERIFY2(!dragging, "a press on a tile started a drag while idle");
        QCOMPARE(whileHeld, f.ui->picHolder[11]->geometry());  // it never followed the pointer
        QCOMPARE(f.ui->picImage[11]->geometry(), f.ui->picHolder[11]->geometry());
    }

    // The main keyboard's Enter and the keypad's (which comes with the keypad modifier).
    void enterPressesStartUnlessAnotherButtonHasTheFocus_data()
    {
        // The key and its modifiers travel through the table as plain numbers and are turned back
        // into Qt's types for the key press.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterPressesStartUnlessAnotherButtonHasTheFocus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        // The check box has the focus but is not a push button, so Enter passes it by and reaches
        // the window's default button, Start.
        ui.chkDispLoadPic->setFocus();
        QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ui.cmdStart->text(), QStringLiteral("&Restart Game"));
        QCOMPARE(w.model().phase, game::Phase::Playing);
        // Stop is shown only during a game, so this half depends on the start just made. Had Start
        // taken this Enter as well, the game would have been dealt again and Stop would still be
        // visible.
        ui.cmdStop->setFocus();
        QTest::keyClick(ui.cmdStop, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(ui.cmdStop->isHidden());  // the focused button took Enter
    }

    void mnemonics()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        const MainControls& ui = *f.ui;
        w.activateWindow();
        // Shortcuts work only in the active window, and activation takes effect some time after it
        // is asked for.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // With the focus on Exit, neither control pressed below owes its press to having the
        // focus.
        ui.cmdExit->setFocus();
        // A mnemonic presses its control the way a click does (after the button's animation).
        QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(ui.chkDispLoadPic->isChecked());
        // S belongs to the idle caption, Start New Game. Once the game runs the caption is Restart
        // Game and the letter is R, so the changed text shows that the press arrived.
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(ui.cmdStart->text(), QStringLiteral("&Restart Game"));
    }

    void focusOrder()
    {
        PuzzleFixture f;
        const MainControls& ui = *f.ui;
        // The chain is the order in which Tab moves on. The cast is there because QCOMPARE wants
        // both sides to be of one type.
        QCOMPARE(ui.cmdStart->nextInFocusChain(), static_cast<QWidget*>(ui.cmdStop));
        QCOMPARE(ui.cmdLoadPic->nextInFocusChain(), static_cast<QWidget*>(ui.cmdExit));
        QCOMPARE(ui.chkUsePic->nextInFocusChain(), static_cast<QWidget*>(ui.Command1));
        // A tile takes no focus, so a click on it leaves the focus where it was and Tab passes it
        // by.
        QCOMPARE(ui.picImage[3]->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
