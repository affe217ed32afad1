#pragma once

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

#include "controls/windowless.h"

namespace controls {

// A widget whose own surface carries windowless controls (labels, shapes, images). They are
// painted in their stacking order on the surface, so every child widget lies above them,
// and the surface gives them their pointer, tooltip and click.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);
    ~Surface() override;

    template <typename Control>
    Control* addWindowless(const QString& name)
    {
        auto control = std::make_unique<Control>(this, name);
        Control* raw = control.get();
        m_windowless.push_back(std::move(control));
        update(raw->pixelRect());
        return raw;
    }

    // The topmost shown windowless control at a point of this surface, or none.
    Windowless* windowlessAt(QPoint pos) const;
    // Bottom first.
    std::vector<Windowless*> windowlessControls() const;
    // The windowless control of that name and type, as findChild() finds a child widget.
    template <typename Control>
    Control* findWindowless(const QString& name) const
    {
        for (const auto& control : m_windowless) {
            if (control->name() == name) {
                if (auto* found = dynamic_cast<Control*>(control.get()))
                    return found;
            }
        }
        return nullptr;
    }

    void setBackColor(const QColor& color);
    const QColor& backColor() const { return m_back; }

    // Puts the control beneath every other windowless control of this surface.
    void sendToBack(Windowless* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Paints what lies on the surface beneath the windowless controls (the background).
    virtual void paintBackground(QPainter& painter);
    // Paints what lies above them (a border).
    virtual void paintForeground(QPainter& painter);

    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updatePointer(QPoint pos);

    std::vector<std::unique_ptr<Windowless>> m_windowless;
    QColor m_back = Qt::white;
    Windowless* m_pressed = nullptr;
};

} // namespace controls
