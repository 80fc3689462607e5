#include "ui/controls/TVeskBitBtn.h"

namespace orvanta {

TVeskBitBtn::TVeskBitBtn(QWidget* parent) : TVeskBitBtn(QString(), parent) {}

TVeskBitBtn::TVeskBitBtn(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    // The face keeps the palette's button colour and the text the parent's font.
    m_colorMove = Qt::white;
    m_styleMove = StyleOf(font());
    update();
}

void TVeskBitBtn::setFontColorMove(const QColor& color) {
    m_colorMove = color;
    update();
}

void TVeskBitBtn::setFontStyleMove(FontStyles styles) {
    m_styleMove = styles;
    update();
}

void TVeskBitBtn::enterEvent(QEnterEvent* /*event*/) {
    m_look.Enter(*this, m_colorMove, m_styleMove);
}

void TVeskBitBtn::leaveEvent(QEvent* /*event*/) {
    m_look.Leave(*this);
}

}  // namespace orvanta
