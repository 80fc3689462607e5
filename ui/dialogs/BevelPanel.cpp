/*
 * A panel that paints itself: the bevel is drawn one pixel ring at a time from the outside in,
 * then the border ring, then the face fills what is left. The contents margins always equal the
 * bevel width plus the border width, so a layout fills only the inside.
 */
#include "ui/dialogs/BevelPanel.h"

#include <QPainter>

#include <algorithm>

namespace orvanta {

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {}

void BevelPanel::setBevel(int width, const QColor& topLeft, const QColor& bottomRight) {
    m_bevelWidth = std::max(0, width);
    m_topLeft = topLeft;
    m_bottomRight = bottomRight;
    UpdateMargins();
}

void BevelPanel::setBorder(int width, const QColor& color) {
    m_borderWidth = std::max(0, width);
    m_border = color;
    UpdateMargins();
}

void BevelPanel::setFace(const QColor& color) {
    m_face = color;
    update();
}

void BevelPanel::UpdateMargins() {
    const int edge = m_bevelWidth + m_borderWidth;
    setContentsMargins(edge, edge, edge, edge);
    update();
}

void BevelPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    QRect r = rect();
    // Each pass draws the top and left lines, then the bottom and right ones starting one pixel in
    // so the shared corners keep the top-left colour, and shrinks the rectangle by one pixel per
    // side. A panel that is too small ends the loop early.
    for (int i = 0; i < m_bevelWidth && r.isValid(); ++i) {
        p.setPen(m_topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(m_bottomRight);
        p.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
        p.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    if (m_borderWidth > 0 && r.isValid()) {
        const QRect inner =
            r.adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
        // Clipping to the ring between r and inner lets one fill draw only the border, leaving the
        // inside for the face.
        QRegion ring(r);
        ring -= QRegion(inner);
        p.setClipRegion(ring);
        p.fillRect(r, m_border);
        p.setClipping(false);
        r = inner;
    }
    if (m_face.isValid() && r.isValid()) {
        p.fillRect(r, m_face);
    }
}

}  // namespace orvanta
