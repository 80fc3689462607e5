#pragma once

// The 16 x 16 size grip in the bottom-right corner of a sizeable window (the main window's
// status bar, the folder dialog's button row). Dragging it resizes its top-level window
// within the window's minimum and maximum sizes; when the drag ends, the window is put back
// inside the work area (ClampWindowToWorkArea).

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace orvanta {

class SizeGrip final : public QWidget {
    Q_OBJECT
public:
    explicit SizeGrip(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_resizing = false;
    QPoint m_pressAt;  // global
    QSize m_startSize;
};

}  // namespace orvanta
