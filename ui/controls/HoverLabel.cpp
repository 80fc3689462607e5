#include "ui/controls/HoverLabel.h"

#include <QPainter>
#include <QPen>

namespace orvanta {

bool HoverLabel::showsFocusFrame() const {
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void HoverLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!showsFocusFrame()) {
        return;
    }
    // The classic dotted focus rectangle: it shows on any background the dialog has.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Active, QPalette::WindowText), 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace orvanta
