#include "app/tiledrag.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

#include "controls/picturebox.h"

namespace {
constexpr qreal kImageOpacity = 0.6;
} // namespace

class TileDrag::Image : public QWidget {
public:
    explicit Image(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("dragImage"));
        hide();
    }
    void setPicture(const QPixmap& picture)
    {
        m_picture = picture;
        resize(picture.deviceIndependentSize().toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(kImageOpacity);
        p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

TileDrag::TileDrag(QWidget* window, Handler dragOver, Handler dragDrop)
    : QObject(window), m_window(window), m_dragOver(std::move(dragOver)),
      m_dragDrop(std::move(dragDrop)), m_image(new Image(window))
{
    window->installEventFilter(this);
}

TileDrag::~TileDrag() = default;

QWidget* TileDrag::dragImage() const { return m_image; }

void TileDrag::addTile(controls::PictureBox* tile) { tile->installEventFilter(this); }

void TileDrag::cancel()
{
    m_active = false;
    exposeBehindImage();
    m_image->hide();
}

void TileDrag::end()
{
    cancel();
    if (m_source)
        m_source->setMouseTracking(false);
    m_source = nullptr;
}

void TileDrag::exposeBehindImage()
{
    // At a fractional display scale the image's edges fall inside device pixels, and what Qt
    // repaints behind a moved or hidden widget can leave a sliver of them: the pixels around
    // it are repainted too.
    const qreal dpr = m_window->devicePixelRatioF();
    if (m_image->isVisible() && dpr != std::floor(dpr))
        m_window->update(m_image->geometry().adjusted(-1, -1, 1, 1));
}

bool TileDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        // A window that is hidden, minimised or left for another one loses the pointer, and
        // the release may never come back to the tile: the drag ends there.
        const bool lost = event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate
            || (event->type() == QEvent::WindowStateChange && m_window->isMinimized());
        if (lost && m_source)
            end();
        return false;
    }
    auto* tile = static_cast<controls::PictureBox*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || tile->dragMode() != controls::DragMode::Automatic)
            return false;
        // A drag whose release never came (the mouse was taken away) ends here.
        end();
        m_source = tile;
        // The tile holds the mouse until the release; tracking, it also hears of a move with
        // no button held, when the release went to another program.
        tile->setMouseTracking(true);
        m_active = true;
        m_grabOffset = mouse->position().toPoint();
        m_image->setPicture(tile->grab());
        m_image->move(tile->pos());
        m_image->show();
        m_image->raise();
        m_dragOver(tile, tile->mapTo(m_window, m_grabOffset));
        return true;
    }
    case QEvent::MouseMove: {
        if (tile != m_source)
            return false;
        if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            end();  // the release went elsewhere
            return true;
        }
        if (m_active) {
            const QPoint at = tile->mapTo(m_window, static_cast<QMouseEvent*>(event)->position().toPoint());
            exposeBehindImage();
            m_image->move(at - m_grabOffset);
            m_dragOver(tile, at);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (tile != m_source || mouse->button() != Qt::LeftButton)
            return tile == m_source;
        const bool dropping = m_active;
        const QPoint at = tile->mapTo(m_window, mouse->position().toPoint());
        end();
        if (dropping)
            m_dragDrop(tile, at);
        return true;
    }
    default:
        return false;
    }
}
