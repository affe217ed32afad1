#include "app/commandsmenu.h"

#include <QMenu>
#include <QTimer>

#include "game/playmode.h"

void openCommandsMenu(QWidget* window, QPoint globalPos, bool idle, const std::function<bool(keys::Command)>& applies,
                      const std::function<void(keys::Command)>& run)
{
    QMenu menu(window);
    menu.setObjectName(QStringLiteral("commandsMenu"));
    using keys::Command;
    for (const Command command : {Command::NewGame, Command::Hint, Command::Undo, Command::Redo,
                                  Command::PastePicture, Command::LoadPicture, Command::HowToPlay}) {
        if (command == Command::PastePicture || command == Command::HowToPlay)
            menu.addSeparator();
        const keys::Entry& entry = keys::entry(command);
        // As the start button's caption is: New Game in idle mode, Restart Game during one.
        const QString text = command != Command::NewGame ? entry.menuText
            : idle                                       ? QStringLiteral("&New Game")
                                                         : QString::fromLatin1(game::kRestartCaption);
        QAction* action = menu.addAction(text + QLatin1Char('\t') + entry.keysInWords.section(QStringLiteral(" or "), 0, 0));
        action->setEnabled(applies(command));
        QObject::connect(action, &QAction::triggered, window, [window, run, command] {
            // Once the menu has gone: a load or a dialog then starts from the window.
            QTimer::singleShot(0, window, [run, command] { run(command); });
        });
    }
    menu.exec(globalPos);
}
