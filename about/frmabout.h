#pragma once

#include <QIcon>
#include <QUrl>

#include <functional>

#include "controls/toolwindow.h"

class QPushButton;

namespace controls {
class Notice;
} // namespace controls

namespace about {

// Opens a link in the desktop's program for it: false when nothing could be started for it;
// `failed` is called if the program started answers later that it could not open it.
using LinkOpener = std::function<bool(const QUrl& link, const std::function<void()>& failed)>;

struct AboutOptions {
    LinkOpener openUrl;
    QIcon icon;                                // the program's, shown in the window and its frame
};

// The links, as the build set them.
QString webLink();
QString mailLink();
QString secondWebLink();

// "Version" and the program's version, as the build set it.
QString versionText();

// The About window: the program's icon, name and version, the publisher's web address and a
// mail link. Modeless and without an owner: the main window goes on working while it is open.
// It is created once and reused; closing it unloads it, so the next opening centres it again.
// Its controls carry their names (the labels as windowless controls, see findWindowless).
class FrmAbout : public controls::ToolWindow {
    Q_OBJECT
public:
    explicit FrmAbout(AboutOptions options);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_QueryUnload(QCloseEvent* event);
    void cmdOK_Click();
    void Label4_Click();
    void Label5_Click();
    void Label7_Click();
    // Opens a link and tells a screen reader so; where nothing can, says so and gives the
    // address.
    void openLink(const QUrl& link);
    void linkNotOpened(const QUrl& link);

    controls::Image* imgsei = nullptr;  // the icon (element 4 of its array)
    controls::Label* Label1 = nullptr;
    controls::Label* Label2 = nullptr;
    controls::Label* Label3 = nullptr;
    controls::Label* Label4 = nullptr;
    controls::Label* Label5 = nullptr;
    controls::Label* Label7 = nullptr;
    controls::Label* Label8 = nullptr;
    QPushButton* cmdOK = nullptr;
    controls::Notice* linkNews = nullptr;  // what a link did, for a screen reader
    AboutOptions m_options;
};

} // namespace about
