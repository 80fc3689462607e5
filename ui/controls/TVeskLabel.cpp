/*
 * A label that hands its hover look to its HoverLook member: entry passes the hover colour and
 * style, leaving asks it to restore the text, and the setters only store the values, which apply
 * from the next entry.
 */
#include "ui/controls/TVeskLabel.h"

namespace orvanta {

TVeskLabel::TVeskLabel(QWidget* parent) : TVeskLabel(QString(), parent) {}

TVeskLabel::TVeskLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    // No background of its own: the parent's colour shows through.
    setAutoFillBackground(false);
    m_colorMove = Qt::white;
    // Starts with the font's own style, so hovering changes only the colour until a hover style is
    // set.
    m_styleMove = StyleOf(font());
    update();
}

void TVeskLabel::setFontColorMove(const QColor& color) {
    m_colorMove = color;
    update();
}

void TVeskLabel::setFontStyleMove(FontStyles styles) {
    m_styleMove = styles;
    update();
}

void TVeskLabel::enterEvent(QEnterEvent* /*event*/) {
    m_look.Enter(*this, m_colorMove, m_styleMove);
}

void TVeskLabel::leaveEvent(QEvent* /*event*/) {
    m_look.Leave(*this);
}

}  // namespace orvanta
