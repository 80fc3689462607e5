/*
 * Swaps the shadow colour on hover alongside HoverText's look, guarded by its hovered flag: the
 * shadow is saved before the base call sets the flag and restored before the base call clears it.
 */
#include "ui/controls/HoverShadowLabel.h"

namespace orvanta {

HoverShadowLabel::HoverShadowLabel(const QString& text, QWidget* parent) : HoverText(text, parent) {
    setShadowColor(Qt::white);
}

void HoverShadowLabel::enterEvent(QEnterEvent* event) {
    if (!isHovered()) {
        m_savedShadow = shadowColor();
        setShadowColor(m_shadowMove);
    }
    HoverText::enterEvent(event);
}

void HoverShadowLabel::leaveEvent(QEvent* event) {
    if (isHovered()) {
        setShadowColor(m_savedShadow);
    }
    HoverText::leaveEvent(event);
}

}  // namespace orvanta
