// A program of its own that drags a picture out of its window, as a file manager or a browser
// does: a press in its window starts a drag of a file's address (text/uri-list) or of a
// picture's data alone (image/png), by the window system's own protocol (XDND on X). Once
// the drag ends it prints what the target did, "copied" or "refused", serves the data a few
// seconds longer and quits.
//   drag-source --file PATH | --image PATH
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Source : public QWidget {
public:
    Source(bool asFile, QString path) : m_asFile(asFile), m_path(std::move(path))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 120);
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::darkGreen);
        setPalette(palette);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* mime = new QMimeData;
        if (m_asFile) {
            mime->setUrls({QUrl::fromLocalFile(m_path)});
        } else {
            QFile file(m_path);
            if (!file.open(QIODevice::ReadOnly))
                QCoreApplication::exit(2);
            mime->setData(QStringLiteral("image/png"), file.readAll());
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        std::printf("dragging\n");  // the drag has the pointer from here on
        std::fflush(stdout);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("%s\n", done == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
        // The drag ends at the drop, before the target has asked for the data: it is served a
        // while longer, as a file manager that goes on running serves it.
        QTimer::singleShot(3000, qApp, &QCoreApplication::quit);
    }

private:
    bool m_asFile;
    QString m_path;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("--file") && args[1] != QLatin1String("--image"))) {
        std::fprintf(stderr, "usage: drag-source --file PATH | --image PATH\n");
        return 2;
    }
    Source source(args[1] == QLatin1String("--file"), args[2]);
    source.move(20, 500);
    source.show();
    return app.exec();
}
