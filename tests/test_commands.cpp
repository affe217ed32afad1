// The commands beyond the buttons: the one table of keys and what is made of it, the context
// menu, and pictures that come dropped on the window or pasted.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTest>
#include <QToolTip>

#include <set>

#include "about/frmhowtoplay.h"
#include "app/hint.h"
#include "app/keys.h"
#include "app/picturesource.h"
#include "app/tiledrag.h"
#include "picture/savedcopy.h"
#include "pictures.h"
#include "puzzlefixture.h"

namespace {

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using pictures::middleOf;

// What a menu showed: its entries' texts (without the keys shown beside them), which were
// enabled, and the keys.
struct MenuSeen {
    bool opened = false;
    bool closed = false;
    QStringList entries;
    QStringList enabled;
    QStringList keys;
};

// Opens the menu with `open`, reads it and chooses the entry `choose` (none: Esc).
MenuSeen seeMenu(const std::function<void()>& open, const QString& choose = {})
{
    MenuSeen seen;
    bool& shown = seen.opened;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || shown)
            return;
        shown = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString text = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            seen.entries << text;
            seen.keys << action->text().section(QLatin1Char('\t'), 1);
            if (action->isEnabled())
                seen.enabled << text;
            if (text == choose)
                chosen = action;
        }
        if (chosen && chosen->isEnabled())
            menu->setActiveAction(chosen);
        QTest::keyClick(menu, chosen && chosen->isEnabled() ? Qt::Key_Return : Qt::Key_Escape);
    });
    poll.start(10);
    open();
    if (QTest::qWaitFor([&shown] { return shown; }, kHangGuardMs))
        seen.closed = QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kHangGuardMs);
    QCoreApplication::processEvents();  // the chosen command runs once the menu has gone
    return seen;
}

// What a drop or a paste offers.
enum class Offer { PictureFile, PictureData, BrowserPicture, Folder, RemoteAddress, TwoFilesPictureFirst,
                   TwoFilesTextFirst, TextOnly };

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QString file(const QString& name) const { return m_files.filePath(name); }

    std::unique_ptr<QMimeData> mimeFor(Offer offer) const
    {
        auto mime = std::make_unique<QMimeData>();
        const auto local = [this](const char* name) { return QUrl::fromLocalFile(file(QString::fromLatin1(name))); };
        switch (offer) {
        case Offer::PictureFile: mime->setUrls({local("blocks.png")}); break;
        case Offer::PictureData: mime->setData(QStringLiteral("image/png"), png(pictures::blocks(200, 100))); break;
        case Offer::BrowserPicture:
            mime->setUrls({QUrl(QStringLiteral("https://www.example.org/blocks.png"))});
            mime->setData(QStringLiteral("image/png"), png(pictures::blocks(200, 100)));
            break;
        case Offer::Folder: mime->setUrls({QUrl::fromLocalFile(m_files.path())}); break;
        case Offer::RemoteAddress: mime->setUrls({QUrl(QStringLiteral("https://www.example.org/blocks.png"))}); break;
        case Offer::TwoFilesPictureFirst: mime->setUrls({local("blocks.png"), local("words.png")}); break;
        case Offer::TwoFilesTextFirst: mime->setUrls({local("words.png"), local("blocks.png")}); break;
        case Offer::TextOnly: mime->setText(QStringLiteral("a line of text")); break;
        }
        return mime;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pictures::blocks(200, 100).save(file("blocks.png")));
        QVERIFY(pictures::writeFile(file("words.png"), "this is not a picture\n"));
    }

    // Every list people read names every listed key, and every key the table gives is one
    // the window answers (a shortcut of its own).
    void theKeyListsAndTheShortcutsComeFromTheTable()
    {
        PuzzleFixture f;
        std::set<QString> answered;
        for (const QShortcut* shortcut : f.w().findChildren<QShortcut*>())
            answered.insert(shortcut->key().toString());
        const QString listed = keys::keysText();
        const QString heard = keys::keysForReaders();
        for (const keys::Entry& entry : keys::table()) {
            for (const QKeySequence& sequence : entry.sequences)
                QVERIFY2(answered.count(sequence.toString()), qPrintable(sequence.toString()));
            const QString line = entry.keysInWords + QStringLiteral(": ") + entry.action;
            QCOMPARE(listed.contains(line), entry.listed);
            QCOMPARE(heard.contains(line + QLatin1Char('.')), entry.forReaders);
        }
        // How to Play lists them as the tooltip does.
        QTest::keyClick(&f.w(), Qt::Key_F1);
        QVERIFY(f.w().howToPlayWindow());
        QString shown;
        for (const QLabel* label : f.w().howToPlayWindow()->findChildren<QLabel*>())
            shown += label->text();
        for (const QString& line : listed.split(QLatin1Char('\n')))
            QVERIFY2(shown.contains(line.toHtmlEscaped()), qPrintable(line));
        f.w().howToPlayWindow()->close();
    }

    // The menu names the commands with their keys, enabled where the window would carry them
    // out; each does what its key does.
    void theMenuDoesWhatTheKeysDo()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto shiftF10 = [&w] { QTest::keyClick(&w, Qt::Key_F10, Qt::ShiftModifier); };

        const MenuSeen idle = seeMenu(shiftF10);
        QVERIFY(idle.opened);
        QCOMPARE(idle.entries, QStringList({"New Game", "Hint", "Undo", "Redo", "Paste Picture", "Load Picture",
                                            "How to Play"}));
        QCOMPARE(idle.keys, QStringList({"Enter", "H", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+V", "Alt+L", "F1"}));
        QCOMPARE(idle.enabled, QStringList({"New Game", "Paste Picture", "Load Picture", "How to Play"}));
        // A disabled entry does nothing.
        QVERIFY(seeMenu(shiftF10, QStringLiteral("Hint")).opened);
        QCOMPARE(f.model().phase, game::Phase::Idle);

        f.dealNext(boardWithEmptyCell(0));  // every tile a cell past its home
        QVERIFY(seeMenu(shiftF10, QStringLiteral("New Game")).opened);
        QCOMPARE(f.model().phase, game::Phase::Playing);
        const MenuSeen dealt = seeMenu(shiftF10);
        QCOMPARE(dealt.entries.front(), QStringLiteral("Restart Game"));
        QCOMPARE(dealt.enabled, QStringList({"Restart Game", "Hint", "How to Play"}));

        QTest::keyClick(&w, Qt::Key_Left);  // the tile after the empty cell into it
        QCOMPARE(f.model().moves, 1u);
        QVERIFY(seeMenu(shiftF10).enabled.contains(QStringLiteral("Undo")));
        seeMenu(shiftF10, QStringLiteral("Undo"));
        QCOMPARE(f.model().moves, 0u);  // as Ctrl+Z takes it back
        QCOMPARE(f.emptyCell(), 0);
        seeMenu(shiftF10, QStringLiteral("Redo"));
        QCOMPARE(f.model().moves, 1u);
        QCOMPARE(f.emptyCell(), 1);
        seeMenu(shiftF10, QStringLiteral("Hint"));
        QTRY_VERIFY_WITH_TIMEOUT(w.hintMark()->isVisible(), kHangGuardMs);

        // The right button on the board opens it too, and a drag under way keeps it shut.
        const MenuSeen right = seeMenu([&] {
            QTest::mousePress(w.windowHandle(), Qt::RightButton, Qt::NoModifier, f.tileCentre(0));
        });
        QTest::mouseRelease(w.windowHandle(), Qt::RightButton, Qt::NoModifier, f.tileCentre(0));
        QVERIFY(right.opened);
        QCOMPARE(right.entries.size(), 7);
        const int tile = f.tileOnCell(5);
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, f.tileCentre(tile));
        QVERIFY(w.tileDrag().isUnderWay());
        QTest::keyClick(&w, Qt::Key_F10, Qt::ShiftModifier);
        QTest::qWait(100);
        QVERIFY(!QApplication::activePopupWidget());
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, f.tileCentre(tile));

        seeMenu(shiftF10, QStringLiteral("How to Play"));
        QTRY_VERIFY(w.howToPlayWindow() && w.howToPlayWindow()->isVisible());
        w.howToPlayWindow()->close();
    }

    // A drop on the window, or Ctrl+V: a local file (the first of a list) or picture data is
    // loaded as Load Picture loads it; anything else is refused as a file that is not a
    // picture is, and during a game nothing can be dropped or pasted.
    void picturesDroppedOrPasted_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("offer");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("loaded");
        for (const bool paste : {false, true}) {
            const char* how = paste ? "paste: " : "drop: ";
            const auto row = [how](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QString::fromLatin1(how) + QLatin1String(name))); };
            row("a picture file") << paste << int(Offer::PictureFile) << false << true;
            row("picture data") << paste << int(Offer::PictureData) << false << true;
            row("a browser's picture: its address and data") << paste << int(Offer::BrowserPicture) << false << true;
            row("a folder") << paste << int(Offer::Folder) << false << false;
            row("a remote address") << paste << int(Offer::RemoteAddress) << false << false;
            row("two files, a picture first") << paste << int(Offer::TwoFilesPictureFirst) << false << true;
            row("two files, text first") << paste << int(Offer::TwoFilesTextFirst) << false << false;
            row("text") << paste << int(Offer::TextOnly) << false << false;
            row("a picture file during a game") << paste << int(Offer::PictureFile) << true << false;
        }
    }
    void picturesDroppedOrPasted()
    {
        QFETCH(bool, paste);
        QFETCH(int, offer);
        QFETCH(bool, playing);
        QFETCH(bool, loaded);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(f.ui->chkUsePic, Qt::LeftButton);  // ticked: a load shows on the tiles
        if (playing)
            QTest::keyClick(&w, Qt::Key_Return);
        const QString copy = picture::savedCopyPath(f.programDirectory);
        std::unique_ptr<QMimeData> mime = mimeFor(Offer(offer));
        if (paste) {
            const bool refusedInABox = !playing && Offer(offer) == Offer::TextOnly;
            if (refusedInABox)
                f.closeMessageBoxSoon();
            QGuiApplication::clipboard()->setMimeData(mime.release());
            QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
            if (refusedInABox) {
                QTRY_COMPARE_WITH_TIMEOUT(f.lastBoxText, QStringLiteral("The clipboard holds no picture and no picture file."),
                                          kHangGuardMs);
                QCOMPARE(f.lastBoxTitle, QStringLiteral("Quorvel Picture Puzzle"));
            }
        } else {
            const QPoint at = f.cellCentre(5);  // over a tile: a drop is never a tile's drag
            QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &enter);
            QCOMPARE(enter.isAccepted(), !playing);
            QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &drop);
            QCOMPARE(drop.isAccepted(), !playing);
            QTest::qWait(50);  // the load follows the drop
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.model().pictureLoaded, loaded, kHangGuardMs);
        QCOMPARE(QFile::exists(copy), loaded);
        QCOMPARE(f.model().moves, 0u);
        if (loaded) {
            for (int k = 0; k < 16; ++k)
                QCOMPARE(middleOf(f.ui->picImageShow[k]->image()), pictures::pieceColour(k));
            QCOMPARE(middleOf(f.ui->picImage[3]->image()), pictures::pieceColour(3));
            QCOMPARE(QImage(copy).size(), QSize(200, 100));
        }
    }
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
