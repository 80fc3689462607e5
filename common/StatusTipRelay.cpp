/*
 * Forwards status-tip events from a popup to another window by filtering the popup's events and
 * sending each tip on as a new event.
 */
#include "common/StatusTipRelay.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QWidget>

namespace orvanta {

StatusTipRelay::StatusTipRelay(QWidget* popup, QWidget* window) : QObject(popup), m_window(window) {
    popup->installEventFilter(this);
}

bool StatusTipRelay::eventFilter(QObject* watched, QEvent* event) {
    // Once the window is destroyed, the QPointer reads null and tips reach the popup as before.
    // Returning true keeps the popup from handling a forwarded tip.
    if (event->type() == QEvent::StatusTip && m_window != nullptr) {
        QStatusTipEvent tip(static_cast<QStatusTipEvent*>(event)->tip());
        QCoreApplication::sendEvent(m_window, &tip);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvanta
