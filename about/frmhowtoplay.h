#pragma once

#include <QIcon>

#include "controls/toolwindow.h"

class QLabel;
class QPushButton;

namespace about {

// "How to Play" (F1 in the main window): the rules in a few lines, the row-end moves and the
// keys (`keys`, a line each, as the main window lists them). Modeless and without an owner,
// like About: created once and reused, centred at each opening; Enter, Esc, OK and the
// caption's close button close it.
class FrmHowToPlay : public controls::ToolWindow {
    Q_OBJECT
public:
    FrmHowToPlay(const QIcon& icon, const QString& keys);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_rules = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace about
