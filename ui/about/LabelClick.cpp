/*
 * Filters one control's mouse events so that a left press followed by a left release inside the
 * control runs the stored callback. The filter is parented to the control, so Qt deletes it
 * together with the control.
 */
#include "ui/about/LabelClick.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace orvanta {

LabelClick::LabelClick(QWidget* control, std::function<void()> onClick)
    : QObject(control), m_control(control), m_onClick(std::move(onClick)) {
    control->installEventFilter(this);
}

bool LabelClick::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_control) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_pressed = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A release counts only after a tracked press, and it is swallowed even when it lands
            // outside the control. Other buttons pass on to the control.
            if (mouse->button() != Qt::LeftButton || !m_pressed) {
                break;
            }
            m_pressed = false;
            // Released elsewhere: the user changed their mind.
            if (m_control->rect().contains(mouse->position().toPoint()) && m_onClick) {
                m_onClick();
            }
            return true;
        }
        default:
            break;
    }
    return false;
}

}  // namespace orvanta
