#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "about/frmabout.h"
#include "about/frmhowtoplay.h"
#include "app/desktoplinks.h"
#include "controls/accessible.h"
#include "controls/twipsgeometry.h"
#include "puzzlefixture.h"

using controls::TwipsRect;

Q_DECLARE_METATYPE(TwipsRect)

namespace {

about::FrmAbout* openAbout(PuzzleFixture& f)
{
    QTest::mouseClick(f.ui->Command1, Qt::LeftButton);
    about::FrmAbout* about = f.w().aboutWindow();
    if (about && !QTest::qWaitForWindowExposed(about))
        qWarning("About window not exposed");
    return about;
}

controls::Label* label(about::FrmAbout* a, const QString& name)
{
    for (auto* c : a->windowlessControls()) {
        if (c->name() == name)
            return dynamic_cast<controls::Label*>(c);
    }
    return nullptr;
}

bool centred(const QWidget* w)
{
    const QRect screen = w->screen()->geometry();
    const QPoint d = w->frameGeometry().center() - screen.center();
    return qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
}

int aboutWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<about::FrmAbout*>(w) != nullptr;
    return n;
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    ShowCounter(QObject* watched, int& shown) : m_shown(shown) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_shown += event->type() == QEvent::Show;
        return false;
    }

private:
    int& m_shown;
};

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // F1 opens How to Play with the keyboard, centred, naming the rules and the keys; Esc,
    // Enter and OK close it, and the main window plays on.
    void howToPlay_data()
    {
        QTest::addColumn<int>("closedBy");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("OK") << 0;
    }
    void howToPlay()
    {
        QFETCH(int, closedBy);
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        QVERIFY(!w.howToPlayWindow());
        QTest::keyClick(&w, Qt::Key_F1);
        about::FrmHowToPlay* help = w.howToPlayWindow();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        QCOMPARE(help->windowTitle(), QStringLiteral("How to Play"));
        QVERIFY(centred(help));
        QString shown;
        for (const QLabel* l : help->findChildren<QLabel*>())
            shown += l->text();
        for (const char* said : {"Drag a tile onto the empty cell", "next row", "Arrow keys", "H:", "Ctrl+Z",
                                 "Ctrl+Shift+Z or Ctrl+Y", "T: say the moves and the time"})
            QVERIFY2(shown.contains(QLatin1String(said)), said);
        // All of it in the window, none cut off at its foot.
        const QLabel* rules = help->findChild<QLabel*>(QStringLiteral("rules"));
        QVERIFY(rules);
        QVERIFY2(rules->heightForWidth(rules->width()) <= rules->height(),
                 qPrintable(QStringLiteral("%1 px of text in %2").arg(rules->heightForWidth(rules->width())).arg(rules->height())));
        if (closedBy)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(closedBy));
        else
            QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.model().phase, game::Phase::Playing);
    }

    // The pointer resting on the board, on a tile or a cell, shows a tooltip naming the keys;
    // off the board, none.
    void theBoardsTooltipNamesTheKeys()
    {
        PuzzleFixture f;
        FrmPicturePuzzle& w = f.w();
        w.activateWindow();  // tooltips show in the active window
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseMove(w.windowHandle(), f.ui->picImage[5]->geometry().center());
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 10000);
        for (const char* key : {"Arrow keys", "H:", "Ctrl+Z", "Ctrl+Shift+Z or Ctrl+Y", "F1"})
            QVERIFY2(QToolTip::text().contains(QLatin1String(key)), key);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::mouseMove(w.windowHandle(), f.ui->picImageShow[5]->geometry().center());
        QTest::qWait(1500);  // longer than the tooltip's delay
        QVERIFY(!QToolTip::isVisible());
    }

    void oneWindowThatKeepsItsPlaceWhileOpen()
    {
        PuzzleFixture f;
        about::FrmAbout* a = openAbout(f);
        QVERIFY(a);
        QVERIFY(a->isVisible());
        QVERIFY(centred(a));
        QCOMPARE(a->parentWidget(), nullptr);  // no owner
        QCOMPARE(a->windowTitle(), QStringLiteral("Quorvel Picture Puzzle"));
        QCOMPARE(a->size(), QSize(330, 272));  // client area 4950 x 4080 twips
        a->move(a->pos() + QPoint(40, -30));
        const QPoint moved = a->pos();
        QTest::mouseClick(f.ui->Command1, Qt::LeftButton);
        QCOMPARE(f.w().aboutWindow(), a);
        QCOMPARE(aboutWindows(), 1);
        QCOMPARE(a->pos(), moved);
    }

    void closingUnloadsItSoItOpensCentredAgain_data()
    {
        QTest::addColumn<int>("how");  // 0 OK, 1 Enter, 2 Esc, 3 caption bar
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("caption bar's close button") << 3;
    }
    void closingUnloadsItSoItOpensCentredAgain()
    {
        QFETCH(int, how);
        PuzzleFixture f;
        about::FrmAbout* a = openAbout(f);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a->findChild<QPushButton*>("cmdOK")));
        a->move(a->pos() + QPoint(50, 50));
        switch (how) {
        case 0: QTest::mouseClick(a->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); break;
        case 1: QTest::keyClick(a, Qt::Key_Return); break;
        case 2: QTest::keyClick(a, Qt::Key_Escape); break;
        default: a->close(); break;
        }
        QVERIFY(a->isHidden());
        openAbout(f);
        QCOMPARE(f.w().aboutWindow(), a);
        QVERIFY(centred(a));
    }

    void clicksOpenTheLinks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Label4: the web address") << "Label4" << about::webLink();
        QTest::newRow("Label5: the name, mail") << "Label5" << about::mailLink();
        QTest::newRow("Label7: Contact us, mail") << "Label7" << about::mailLink();
        QTest::newRow("Label1: nothing") << "Label1" << QString();
        QTest::newRow("Label2: nothing") << "Label2" << QString();
        QTest::newRow("Label3: nothing") << "Label3" << QString();
        QTest::newRow("Label8: nothing") << "Label8" << QString();
    }
    void clicksOpenTheLinks()
    {
        QFETCH(QString, name);
        QFETCH(QString, opens);
        PuzzleFixture f;
        about::FrmAbout* a = openAbout(f);
        controls::Label* l = label(a, name);
        QVERIFY(l);
        const QPoint at = l->pixelRect().topLeft() + QPoint(3, 3);
        QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, at);
        if (opens.isEmpty()) {
            QVERIFY(f.opened.isEmpty());
        } else {
            QCOMPARE(f.opened, (QList<QUrl>{QUrl(opens), QUrl(opens)}));  // once per click
        }
        QVERIFY(a->isVisible());
    }

    // Where no program takes a link, or the one started answers that it could not open it, a
    // box says so and gives the address; About stays.
    void aLinkNothingOpensIsSaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("later");
        QTest::addColumn<QString>("said");
        const QString web = QStringLiteral("No program here opens web pages. The address is %1.").arg(about::webLink());
        const QString mail =
            QStringLiteral("No program here writes mail. The address is %1.").arg(QUrl(about::mailLink()).path());
        QTest::newRow("the web address") << "Label4" << false << web;
        QTest::newRow("Contact us") << "Label7" << false << mail;
        QTest::newRow("the web address, the opener failing") << "Label4" << true << web;
        QTest::newRow("Contact us, the opener failing") << "Label7" << true << mail;
    }
    void aLinkNothingOpensIsSaid()
    {
        QFETCH(QString, name);
        QFETCH(bool, later);
        QFETCH(QString, said);
        PuzzleFixture f;
        f.linksOpen = later;
        f.linksFailLater = later;
        about::FrmAbout* a = openAbout(f);
        f.closeMessageBoxSoon();
        QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, label(a, name)->pixelRect().topLeft() + QPoint(3, 3));
        QTRY_COMPARE(f.boxesAwaited, 0);
        QCOMPARE(f.lastBoxText, said);
        QCOMPARE(f.lastBoxTitle, QStringLiteral("Quorvel Picture Puzzle"));
        QVERIFY(a->isVisible());
    }

    // What a link did is told to a screen reader as it happens, by a notification that nobody
    // sees; a link that nothing opens is told by its box alone.
    void aLinkOpenedIsSaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("said");
        QTest::newRow("the web address") << "Label4" << true
                                         << QStringLiteral("Opening the web page %1.").arg(about::webLink());
        QTest::newRow("Contact us") << "Label7" << true
                                    << QStringLiteral("Writing a mail to %1.").arg(QUrl(about::mailLink()).path());
        QTest::newRow("the name, mail") << "Label5" << true
                                        << QStringLiteral("Writing a mail to %1.").arg(QUrl(about::mailLink()).path());
        QTest::newRow("the web address, nothing opens it") << "Label4" << false << QString();
    }
    void aLinkOpenedIsSaid()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        QFETCH(QString, said);
        PuzzleFixture f;
        f.linksOpen = opens;
        about::FrmAbout* a = openAbout(f);
        const QImage seen = a->grab().toImage();
        // The window's notification, as a screen reader finds it, and each time it shows.
        auto* noticeWidget = a->findChild<controls::Notice*>();
        QVERIFY(noticeWidget);
        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(noticeWidget);
        QVERIFY(notice);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QVERIFY(notice->state().invisible);
        int shown = 0;
        ShowCounter counter(notice->object(), shown);
        if (!opens)
            f.closeMessageBoxSoon();
        const QPoint at = label(a, name)->pixelRect().topLeft() + QPoint(3, 3);
        QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(f.boxesAwaited, 0);
        if (said.isEmpty()) {
            QCOMPARE(shown, 0);
            QVERIFY(notice->state().invisible);
            return;
        }
        QCOMPARE(notice->text(QAccessible::Name), said);
        QVERIFY(!notice->state().invisible);
        QVERIFY(notice->rect().isEmpty());
        QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(shown, 2);  // each time, the same words again too
        QCOMPARE(a->grab().toImage(), seen);  // nothing new in the window
    }

    // The desktop's opener as the program finds it in PATH: its answer that it could not open
    // the link is taken (no browser: xdg-open ends with 3, a failed action with 4), its
    // success is not a failure, and the link reaches it as one argument, as it is.
    void theDesktopsOpenerAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("failed");
        QTest::newRow("opened") << 0 << false;
        QTest::newRow("no program for it") << 3 << true;
        QTest::newRow("the action failed") << 4 << true;
    }
    void theDesktopsOpenerAnswers()
    {
        QFETCH(int, status);
        QFETCH(bool, failed);
        QTemporaryDir bin;
        const QString asked = bin.filePath(QStringLiteral("asked"));
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >\"%1\"\nexit %2\n")
                         .arg(asked)
                         .arg(status)
                         .toUtf8());
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        const auto restore = qScopeGuard([path] { qputenv("PATH", path); });
        bool saidFailed = false;
        const QUrl link(QStringLiteral("https://www.example.com/a page?x=1&y=$(true)"));
        QVERIFY(openOnDesktop(link, [&saidFailed] { saidFailed = true; }));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(asked).size() > 0, kHangGuardMs);
        QFile answer(asked);
        QVERIFY(answer.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(answer.readAll()).trimmed(),
                 QStringLiteral("1|") + QString::fromLatin1(link.toEncoded()));
        if (failed)
            QTRY_VERIFY_WITH_TIMEOUT(saidFailed, kHangGuardMs);
        QTest::qWait(200);  // the opener's end taken in
        QCOMPARE(saidFailed, failed);
    }

    void linksAreWellFormedAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("mail");
        QTest::newRow("web") << about::webLink() << false;
        QTest::newRow("second web") << about::secondWebLink() << false;
        QTest::newRow("mail") << about::mailLink() << true;
    }
    void linksAreWellFormedAddresses()
    {
        QFETCH(QString, link);
        QFETCH(bool, mail);
        const QUrl url(link, QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(url.errorString()));
        QCOMPARE(url.toString(), link);  // nothing in it that the shell would read otherwise
        if (mail) {
            QCOMPARE(url.scheme(), QStringLiteral("mailto"));
            const QStringList parts = url.path().split('@');
            QCOMPARE(parts.size(), 2);
            QVERIFY(!parts[0].isEmpty());
            QVERIFY(parts[1].contains('.'));
            QVERIFY(!url.hasQuery());
        } else {
            QVERIFY(url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
            QVERIFY(url.host().contains('.'));
            QVERIFY(url.userInfo().isEmpty());
        }
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TwipsRect>("place");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("hand");
        QTest::addColumn<QString>("tip");
        const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
        const QString second = about::secondWebLink();
        QTest::newRow("Label5") << "Label5" << "Quorvel Picture Puzzle" << TwipsRect{1200, 240, 4215, 255}
                                << buttonText << 9.75 << true << false << QString();
        QTest::newRow("Label2") << "Label2" << "Quorvel Picture Puzzle" << TwipsRect{1200, 960, 3495, 255}
                                << buttonText << 8.0 << false << false << QString();
        QTest::newRow("Label3") << "Label3" << "Version " PUZZLE_PROJECT_VERSION << TwipsRect{1200, 1200, 1335, 255} << buttonText
                                << 8.0 << false << false << QString();
        QTest::newRow("Label4") << "Label4" << about::webLink() << TwipsRect{1200, 1440, 3375, 255}
                                << QColor(0, 0, 192) << 8.0 << false << true << "Quorvel Picture Puzzle";
        QTest::newRow("Label1") << "Label1" << "Have questions?  Need technical support? "
                                << TwipsRect{1200, 2160, 3135, 255} << QColor(Qt::black) << 8.0 << false << true
                                << second;
        QTest::newRow("Label7") << "Label7" << "Contact us" << TwipsRect{1200, 2400, 1215, 255}
                                << QColor(0, 0, 255) << 9.75 << true << true << "Email us!";
        QTest::newRow("Label8") << "Label8" << "Quorvel Picture Puzzle is a trademark of its publisher." << TwipsRect{600, 3480, 3855, 495} << QColor(Qt::black)
                                << 8.0 << false << true << second;
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(TwipsRect, place);
        QFETCH(QColor, colour);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, hand);
        QFETCH(QString, tip);
        PuzzleFixture f;
        about::FrmAbout* a = openAbout(f);
        controls::Label* l = label(a, name);
        QVERIFY(l);
        QCOMPARE(l->text(), text);
        const TwipsRect r = l->geometryTwips();
        QCOMPARE((QList<int>{r.left, r.top, r.width, r.height}), (QList<int>{place.left, place.top, place.width, place.height}));
        QCOMPARE(l->foreColor(), colour);
        QCOMPARE(l->backColor(), QColor(Qt::white));
        QCOMPARE(l->font().pointSizeF(), points);
        QCOMPARE(l->font().bold(), bold);
        QVERIFY(!l->font().italic() && !l->font().underline());
        QCOMPARE(l->cursor().has_value(), hand);
        if (hand)
            QCOMPARE(l->cursor()->shape(), Qt::PointingHandCursor);
        QCOMPARE(l->toolTip(), tip);
        QCOMPARE(l->alignment(), Qt::AlignLeft);
    }

    void iconAndButton()
    {
        PuzzleFixture f;
        about::FrmAbout* a = openAbout(f);
        QCOMPARE(a->findWindowless<controls::Image>("imgsei(4)")->geometryTwips().left, 600);
        QCOMPARE(a->findWindowless<controls::Image>("imgsei(4)")->geometryTwips().top, 360);
        QCOMPARE(a->findWindowless<controls::Image>("imgsei(4)")->pixmap().size(), QSize(32, 32));
        QCOMPARE(a->findChild<QPushButton*>("cmdOK")->geometry(), controls::toPixels({1800, 2880, 1380, 345}));
        QCOMPARE(a->findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("&OK"));
        QVERIFY(a->findChild<QPushButton*>("cmdOK")->isDefault());
        // The background is white; the focus stops are OK and, by Tab only, the two links.
        QCOMPARE(a->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
        QStringList focusable;
        for (QWidget* child : a->findChildren<QWidget*>()) {
            if (child->focusPolicy() & Qt::ClickFocus)
                focusable << child->objectName();
        }
        QCOMPARE(focusable, QStringList{QStringLiteral("cmdOK")});
    }

    void theLinksByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    // Tab goes from OK to the web address, to Contact us and back to OK; the key opens the link
    // that has the focus; a frame shows round it while it has the focus, and nothing of it
    // stays once the focus has gone.
    void theLinksByKeyboard()
    {
        QFETCH(int, key);
        PuzzleFixture f;
        about::FrmAbout* a = openAbout(f);
        const QImage unfocused = a->grab().toImage();
        const QRect ok = a->findChild<QPushButton*>("cmdOK")->geometry();  // shows whether it has the focus
        const struct {
            const char* label;
            QString opens;
        } links[] = {{"Label4", about::webLink()}, {"Label7", about::mailLink()}};
        QList<QUrl> expected;
        for (const auto& link : links) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QRect frame = label(a, QLatin1String(link.label))->pixelRect().adjusted(-1, -1, 1, 1);
            QCOMPARE(QApplication::focusWidget()->geometry(), frame);
            QCOMPARE(QApplication::focusWidget()->accessibleName(), label(a, QLatin1String(link.label))->text());
            const QImage focused = a->grab().toImage();
            int changed = 0;
            for (int y = 0; y < focused.height(); ++y) {
                for (int x = 0; x < focused.width(); ++x) {
                    if (focused.pixel(x, y) != unfocused.pixel(x, y) && !ok.contains(x, y)) {
                        QVERIFY2(frame.contains(x, y), qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
                        QVERIFY(!frame.adjusted(1, 1, -1, -1).contains(x, y));  // the label's text stays
                        ++changed;
                    }
                }
            }
            QVERIFY2(changed > frame.width() / 2, "no focus frame");  // dots along the edge
            // As a keyboard sends them: the keypad's Enter comes with the keypad modifier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            expected << QUrl(link.opens);
            QCOMPARE(f.opened, expected);
            QVERIFY(a->isVisible());  // Enter on a link is no OK
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a->findChild<QPushButton*>("cmdOK")));
        QCOMPARE(a->grab().toImage(), unfocused);
    }

    void theGameGoesOnWhileItIsOpen()
    {
        PuzzleFixture f;
        QTest::mouseClick(f.ui->cmdStart, Qt::LeftButton);
        openAbout(f);
        f.now = f.now.addSecs(7);
        QSignalSpy ticks(f.ui->tmrDuration, &QTimer::timeout);
        QVERIFY(ticks.wait(1000));
        QCOMPARE(f.ui->lblTime->text(), QStringLiteral("0:00:07"));
        QTest::mouseClick(f.ui->cmdStop, Qt::LeftButton);  // the main window takes clicks
        QVERIFY(f.ui->cmdStop->isHidden());
    }

    void aWindowLargerThanTheScreenGoesPartlyOff()
    {
        PuzzleFixture f;
        about::FrmAbout* a = openAbout(f);
        a->close();
        const QRect screen = a->screen()->geometry();
        a->setClientSizeTwips((screen.width() + 200) * 15, 4080);
        a->showModeless();
        QVERIFY(a->frameGeometry().left() < screen.left());
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
