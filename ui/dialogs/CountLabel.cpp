#include "ui/dialogs/CountLabel.h"

#include <QPainter>

#include "common/QtText.h"
#include "platform/NumberFormat.h"

namespace orvanta {

namespace {

// The number of characters before separators: digits and a minus sign. A change in it is
// the only change that can alter the label's width.
int DigitCount(std::int64_t value) {
    int n = value < 0 ? 2 : 1;
    while (value >= 10 || value <= -10) {
        value /= 10;
        ++n;
    }
    return n;
}

}  // namespace

CountLabel::CountLabel(QWidget* parent) : QWidget(parent) {}

void CountLabel::setCount(std::int64_t count) {
    if (count == m_count) {
        return;
    }
    const bool wider = DigitCount(count) != DigitCount(m_count);
    m_count = count;
    if (wider) {
        updateGeometry();
    }
    // Asking once until the paint is cheaper than asking at every count: a pass may count a
    // hundred thousand times between two paints.
    if (!m_repaintAsked) {
        m_repaintAsked = true;
        update();
    }
}

QString CountLabel::text() const {
    return FromUtf8(m_format ? m_format(m_count) : FormatCount(m_count));
}

void CountLabel::setFormat(Format format) {
    m_format = std::move(format);
    updateGeometry();
    update();
}

void CountLabel::setTextColor(const QColor& color) {
    m_color = color;
    update();
}

void CountLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

QSize CountLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
}

void CountLabel::paintEvent(QPaintEvent* /*event*/) {
    m_repaintAsked = false;
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_color);
    p.drawText(rect(), static_cast<int>(m_alignment), text());
}

}  // namespace orvanta
