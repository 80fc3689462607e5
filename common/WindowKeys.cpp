/*
 * Handles key presses sent to the window itself: F1 calls AboutHook, Escape rejects a dialog or
 * closes any other window when set to EscapeKey::Closes, and every other key passes on.
 */
#include "common/WindowKeys.h"

#include <QDialog>
#include <QKeyEvent>

#include "common/AboutHook.h"

namespace orvanta {

WindowKeys::WindowKeys(QWidget* window, EscapeKey escape)
    : QObject(window), m_window(window), m_escape(escape) {
    window->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != QEvent::KeyPress) {
        return false;
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_F1:
            AboutHook();
            return true;
        case Qt::Key_Escape:
            if (m_escape == EscapeKey::Closes) {
                if (auto* dialog = qobject_cast<QDialog*>(m_window)) {
                    dialog->reject();
                } else {
                    m_window->close();
                }
            }
            // Escape is consumed even when ignored, so it never reaches the window's own handling.
            return true;
        default:
            return false;
    }
}

}  // namespace orvanta
