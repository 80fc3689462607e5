/*
 * A shadow label with hover looks: entry saves the shadow colour in force, switches to the hover
 * shadow and hands text colour and style to HoverLook; leaving restores the saved shadow before
 * HoverLook restores the text.
 */
#include "ui/controls/TVeskRxLabel.h"

namespace orvanta {

TVeskRxLabel::TVeskRxLabel(QWidget* parent) : TVeskRxLabel(QString(), parent) {}

TVeskRxLabel::TVeskRxLabel(const QString& text, QWidget* parent) : ShadowLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    m_colorMove = Qt::white;
    setShadowColor(Qt::white);
    m_shadowMove = Qt::black;
    m_styleMove = StyleOf(font());
    update();
}

void TVeskRxLabel::setFontColorMove(const QColor& color) {
    m_colorMove = color;
    update();
}

void TVeskRxLabel::setShadowColorMove(const QColor& color) {
    m_shadowMove = color;
    update();
}

void TVeskRxLabel::setFontStyleMove(FontStyles styles) {
    m_styleMove = styles;
    update();
}

void TVeskRxLabel::enterEvent(QEnterEvent* /*event*/) {
    // A second entry without a leave between would save the hover shadow as the resting one; the
    // check keeps the first saved colour.
    if (m_look.IsHovered()) {
        return;
    }
    m_savedShadow = shadowColor();
    setShadowColor(m_shadowMove);
    m_look.Enter(*this, m_colorMove, m_styleMove);
}

void TVeskRxLabel::leaveEvent(QEvent* /*event*/) {
    // A leave with no entry before it has no saved shadow to restore, so it changes nothing.
    if (!m_look.IsHovered()) {
        return;
    }
    setShadowColor(m_savedShadow);
    m_look.Leave(*this);
}

}  // namespace orvanta
