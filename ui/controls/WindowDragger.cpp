/*
 * An event filter that moves its window with the pointer. A press records the global pointer and
 * the window's position, each move places the window at that position plus the pointer's travel,
 * and the release of the last button ends the drag, restores the screen cursor and clamps the
 * window. The dragger swallows presses always and moves and releases while a drag lasts.
 */
#include "ui/controls/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>

#include "common/Placement.h"

namespace orvanta {

WindowDragger::WindowDragger(QWidget* window) : QObject(window), m_window(window) {
    attach(window);
}

void WindowDragger::attach(QWidget* surface) {
    if (surface != nullptr) {
        surface->installEventFilter(this);
    }
}

void WindowDragger::reset() {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    SetScreenCursor(m_screenBefore);
}

bool WindowDragger::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A press during a drag, from a second button, is swallowed without starting again, so the
        // first grab point stays.
        case QEvent::MouseButtonDblClick: {
            if (!m_dragging) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                m_screenBefore = ScreenCursor();
                SetScreenCursor(CursorSlot::Move);
                m_dragging = true;
                m_grab = mouse->globalPosition().toPoint();
                m_windowStart = m_window->pos();
            }
            return true;
        }
        case QEvent::MouseMove: {
            if (!m_dragging) {
                return false;
            }
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Example: grab at (500, 300), window at (100, 100), pointer now at (530, 290): the
            // window goes to (130, 90).
            m_window->move(m_windowStart + (mouse->globalPosition().toPoint() - m_grab));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_dragging || mouse->buttons() != Qt::NoButton) {
                return m_dragging;  // the drag ends with the last button
            }
            m_dragging = false;
            SetScreenCursor(m_screenBefore);
            ClampWindowToWorkArea(m_window);
            emit dragFinished();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace orvanta
