// The yardstick for start-up: a minimal Qt widgets program, one tool window with one button.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Tool);
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(438, 276);
    QPushButton button(QStringLiteral("Button"), &window);
    button.move(5, 5);
    window.show();
    return app.exec();
}
