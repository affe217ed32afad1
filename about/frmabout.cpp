#include "about/frmabout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "controls/accessible.h"
#include "controls/focusarea.h"
#include "controls/fonts.h"
#include "controls/look.h"

namespace about {

namespace {

using controls::kBlue;
using controls::kDarkBlue;
constexpr qreal kHeadingPointSize = 9.75;
// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the client area is 330 x
// 272 pixels. The rectangles in the constructor are laid out by hand within this size and don't
// follow if it changes.
constexpr int kClientWidthTwips = 4950;
constexpr int kClientHeightTwips = 4080;

} // namespace

// QStringLiteral takes only a string literal, so the build must define each of these macros with
// its quotes.
QString webLink() { return QStringLiteral(PUZZLE_WEB_LINK); }
QString mailLink() { return QStringLiteral(PUZZLE_MAIL_LINK); }
QString secondWebLink() { return QStringLiteral(PUZZLE_SECOND_WEB_LINK); }
// The compiler joins the two adjacent literals, so a build value of "1.2" would give "Version
// 1.2".
QString versionText() { return QStringLiteral("Version " PUZZLE_VERSION); }

FrmAbout::FrmAbout(AboutOptions options) : m_options(std::move(options))
{
    setObjectName(QStringLiteral("frmAbout"));
    const QString programName = QString::fromLatin1(controls::kProgramName);
    setWindowTitle(programName);
    setWindowIcon(m_options.icon);
    setBackColor(Qt::white);
    setClientSizeTwips(kClientWidthTwips, kClientHeightTwips);

    const QColor buttonText = palette().color(QPalette::ButtonText);
    const QFont dialogFont = controls::defaultDialogFont();
    const auto addLabel = [&](const QString& name, const QString& text, const QFont& font,
                              const QColor& fore, const controls::TwipsRect& r) {
        auto* label = addWindowless<controls::Label>(name);
        label->setText(text);
        label->setFont(font);
        label->setForeColor(fore);
        label->setBackColor(Qt::white);
        label->setAlignment(Qt::AlignLeft);
        label->setWordWrap(true);
        label->setGeometryTwips(r);
        return label;
    };

    imgsei = addWindowless<controls::Image>(QStringLiteral("imgsei(4)"));
    imgsei->setGeometryTwips({600, 360, 480, 480});
    imgsei->setPixmap(m_options.icon.pixmap(imgsei->pixelRect().size()));
    Label5 = addLabel(QStringLiteral("Label5"), programName, controls::arial(kHeadingPointSize, QFont::Bold),
                      buttonText, {1200, 240, 4215, 255});
    Label2 = addLabel(QStringLiteral("Label2"), programName, dialogFont, buttonText, {1200, 960, 3495, 255});
    Label3 = addLabel(QStringLiteral("Label3"), versionText(), dialogFont, buttonText, {1200, 1200, 1335, 255});
    Label4 = addLabel(QStringLiteral("Label4"), webLink(), dialogFont, kDarkBlue, {1200, 1440, 3375, 255});
    Label1 = addLabel(QStringLiteral("Label1"), QStringLiteral("Have questions?  Need technical support? "),
                      dialogFont, Qt::black, {1200, 2160, 3135, 255});
    Label7 = addLabel(QStringLiteral("Label7"), QStringLiteral("Contact us"),
                      controls::msSansSerif(kHeadingPointSize, QFont::Bold), kBlue, {1200, 2400, 1215, 255});
    Label8 = addLabel(QStringLiteral("Label8"),
                      programName + QStringLiteral(" is a trademark of its publisher."), dialogFont,
                      Qt::black, {600, 3480, 3855, 495});

    // The platform's pointing hand stands in for the hand pointers.
    const QCursor hand(Qt::PointingHandCursor);
    Label4->setCursor(hand);
    Label1->setCursor(hand);
    Label7->setCursor(hand);
    Label8->setCursor(hand);
    Label4->setToolTip(programName);
    Label1->setToolTip(secondWebLink());
    Label7->setToolTip(QStringLiteral("Email us!"));
    Label8->setToolTip(secondWebLink());
    Label4->onClick = [this] { Label4_Click(); };
    Label5->onClick = [this] { Label5_Click(); };
    Label7->onClick = [this] { Label7_Click(); };

    // The labels a screen reader reads, the links saying what they open.
    controls::exposeToAccessibility(Label5, QAccessible::Link, QStringLiteral("Writes a mail to %1").arg(QUrl(mailLink()).path()));
    controls::exposeToAccessibility(Label2, QAccessible::StaticText);
    controls::exposeToAccessibility(Label3, QAccessible::StaticText);
    controls::exposeToAccessibility(Label1, QAccessible::StaticText);
    controls::exposeToAccessibility(Label8, QAccessible::StaticText);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    controls::setGeometryTwips(cmdOK, {1800, 2880, 1380, 345});
    connect(cmdOK, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);

    // The web address and "Contact us" are reached with Tab after OK, and Enter or Space opens
    // them; a screen reader reads them as links. The window is read as a dialog, whose text a
    // screen reader reads out when it opens.
    controls::addFocusableLink(Label4, QStringLiteral("Opens the web page %1").arg(webLink()));
    controls::addFocusableLink(Label7, QStringLiteral("Writes a mail to %1").arg(QUrl(mailLink()).path()));
    linkNews = new controls::Notice(this, QStringLiteral("linkNews"));
    setAccessibleRole(QAccessible::Dialog);
    setOpeningFocus(cmdOK);
}

void FrmAbout::cmdOK_Click() { close(); }

void FrmAbout::Label4_Click() { openLink(QUrl(webLink())); }
void FrmAbout::Label5_Click() { openLink(QUrl(mailLink())); }
void FrmAbout::Label7_Click() { openLink(QUrl(mailLink())); }

void FrmAbout::openLink(const QUrl& link)
{
    const bool mail = link.scheme() == QLatin1String("mailto");
    const QPointer<FrmAbout> self(this);
    if (!m_options.openUrl(link, [self, link] {
            if (self)
                self->linkNotOpened(link);
        })) {
        linkNotOpened(link);
        return;
    }
    linkNews->say(mail ? QStringLiteral("Writing a mail to %1.").arg(link.path())
                       : QStringLiteral("Opening the web page %1.").arg(link.toString()));
}

void FrmAbout::linkNotOpened(const QUrl& link)
{
    const bool mail = link.scheme() == QLatin1String("mailto");
    QMessageBox box(QMessageBox::Information, QString::fromLatin1(controls::kProgramName),
                    (mail ? QStringLiteral("No program here writes mail. The address is %1.")
                          : QStringLiteral("No program here opens web pages. The address is %1."))
                        .arg(mail ? link.path() : link.toString()),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("linkNotOpened"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // a plain OK button, as the program's other boxes have
    box.exec();
}

// Qt passes a key up to the window only when the focused child has not accepted it, so a child
// that takes Enter for itself does not close the window.
void FrmAbout::keyPressEvent(QKeyEvent* event)
{
    // cmdOK is the default and the cancel button: Enter and Esc both press it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Goes through the button's clicked signal, so keys and mouse share one way to close.
        cmdOK->click();
        return;
    default:
        ToolWindow::keyPressEvent(event);
    }
}

void FrmAbout::Form_QueryUnload(QCloseEvent* event) { event->accept(); }

// Form_QueryUnload accepts the event first, then the base class handles it and could still change
// the outcome.
void FrmAbout::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload(event);
    ToolWindow::closeEvent(event);
}

} // namespace about
