/*
 * Draws a QLabel's plain text twice, first in the shadow colour shifted m_shadowSize pixels toward
 * one corner, then in the normal text colour. Rich text, pixmaps and empty text go to QLabel's own
 * painting with no shadow. Only the plain-text case grows the size hints by the shadow size. Every
 * setter repaints, and setShadowSize also asks the layout to recompute.
 */
#include "ui/controls/ShadowLabel.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace orvanta {

ShadowLabel::ShadowLabel(QWidget* parent) : ShadowLabel(QString(), parent) {}

ShadowLabel::ShadowLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ShadowLabel::setShadowColor(const QColor& color) {
    m_shadowColor = color;
    update();
}

void ShadowLabel::setShadowSize(int pixels) {
    // Negative sizes clamp to 0, which leaves out the shadow and adds nothing to the size hints.
    m_shadowSize = std::max(0, pixels);
    updateGeometry();
    update();
}

void ShadowLabel::setShadowPosition(ShadowPosition position) {
    m_position = position;
    update();
}

// For example, size 2 gives (2, 2) for LowerRight and (-2, -2) for UpperLeft.
QPoint ShadowLabel::ShadowOffset() const {
    const int s = m_shadowSize;
    switch (m_position) {
        case ShadowPosition::UpperLeft:
            return {-s, -s};
        case ShadowPosition::UpperRight:
            return {s, -s};
        case ShadowPosition::LowerLeft:
            return {-s, s};
        case ShadowPosition::LowerRight:
            return {s, s};
    }
    return {};
}

bool ShadowLabel::DrawsPlainText() const {
    if (!pixmap().isNull() || text().isEmpty()) {
        return false;
    }
    // Auto text counts as plain only when Qt::mightBeRichText finds no markup.
    return textFormat() == Qt::PlainText ||
           (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

QSize ShadowLabel::sizeHint() const {
    const QSize base = QLabel::sizeHint();
    // For example, an 80 x 20 hint with a shadow size of 2 becomes 82 x 22, so the shrunk text
    // area in paintEvent still fits the text.
    return DrawsPlainText() ? base + QSize(m_shadowSize, m_shadowSize) : base;
}

QSize ShadowLabel::minimumSizeHint() const {
    const QSize base = QLabel::minimumSizeHint();
    return DrawsPlainText() ? base + QSize(m_shadowSize, m_shadowSize) : base;
}

void ShadowLabel::paintEvent(QPaintEvent* event) {
    if (!DrawsPlainText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const int m = margin();
    QRect area = contentsRect().adjusted(m, m, -m, -m);
    const QPoint offset = ShadowOffset();
    // Leave room on the shadow's side so that the shadow stays inside the label.
    QRect textRect = area.adjusted(std::max(0, -offset.x()), std::max(0, -offset.y()),
                                   -std::max(0, offset.x()), -std::max(0, offset.y()));
    // The label's alignment and word wrap are passed on, so the text lays out as QLabel would
    // place it.
    int flags = static_cast<int>(alignment());
    if (wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    p.setFont(font());
    // At size 0 the shadow would sit exactly under the text, so it is skipped.
    if (m_shadowSize > 0) {
        p.setPen(m_shadowColor);
        p.drawText(textRect.translated(offset), flags, text());
    }
    // A disabled label greys its text through the Disabled group, while the shadow keeps its
    // colour.
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(textRect, flags, text());
}

}  // namespace orvanta
