/*
 * Resizes the top-level window by dragging. A left press records the global point and the window's
 * size, each move sets the size to that start plus the drag offset, and the release puts the
 * window back inside the work area.
 */
#include "common/SizeGrip.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/Pictures.h"
#include "common/Placement.h"

namespace orvanta {

SizeGrip::SizeGrip(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
    setCursor(Qt::SizeFDiagCursor);
}

void SizeGrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.drawPixmap(0, 0, SizeGripPicture());
}

void SizeGrip::mousePressEvent(QMouseEvent* event) {
    QWidget* top = window();
    // A maximized or full-screen window keeps its size; the ignored press goes on to the parent.
    if (event->button() != Qt::LeftButton || top->isMaximized() || top->isFullScreen()) {
        event->ignore();
        return;
    }
    m_resizing = true;
    m_pressAt = event->globalPosition().toPoint();
    m_startSize = top->size();
    event->accept();
}

void SizeGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!m_resizing) {
        return;
    }
    QWidget* top = window();
    const QPoint delta = event->globalPosition().toPoint() - m_pressAt;
    // For example, a 400 x 300 start dragged 20 right and 10 up asks for 420 x 290, which is then
    // kept within the window's minimum and maximum.
    const QSize wanted = (m_startSize + QSize(delta.x(), delta.y()))
                             .expandedTo(top->minimumSize())
                             .boundedTo(top->maximumSize());
    top->resize(wanted);
}

void SizeGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_resizing || event->button() != Qt::LeftButton) {
        return;
    }
    m_resizing = false;
    ClampWindowToWorkArea(window());
}

}  // namespace orvanta
