/*
 * Holds a position clamped into 0 .. maximum and paints a bar of proportional width over a
 * background, with the whole percentage centred on it. Each setter records the percentage and bar
 * width before it changes anything, then Changed compares them with the new ones and repaints only
 * on a difference. All mouse events end at the gauge.
 */
#include "ui/dialogs/ProgressGauge.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace orvanta {

ProgressGauge::ProgressGauge(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle with the back colour, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressGauge::setMaximum(std::int32_t maximum) {
    const int oldPercent = percent();
    const int oldBar = BarWidth(width());
    m_maximum = std::max<std::int32_t>(0, maximum);
    // A lower maximum pulls the position down with it: position 50 with a new maximum 30 becomes
    // 30.
    m_position = std::clamp(m_position, std::int32_t{0}, m_maximum);
    Changed(oldPercent, oldBar);
}

void ProgressGauge::setPosition(std::int32_t position) {
    const int oldPercent = percent();
    const int oldBar = BarWidth(width());
    m_position = std::clamp(position, std::int32_t{0}, m_maximum);
    Changed(oldPercent, oldBar);
}

void ProgressGauge::step() {
    if (m_position < m_maximum) {
        setPosition(m_position + 1);
    }
}

int ProgressGauge::percent() const {
    if (m_maximum == 0) {
        return 0;
    }
    // Widened to 64 bits because a position near INT32_MAX times 100 overflows an int; the
    // division truncates, so 1 of 3 gives 33 and 100% only at the maximum.
    return static_cast<int>(std::int64_t{m_position} * 100 / m_maximum);
}

QString ProgressGauge::text() const {
    return QString::number(percent()) + QLatin1Char('%');
}

void ProgressGauge::setBarColor(const QColor& color) {
    m_barColor = color;
    update();
}

void ProgressGauge::setBackColor(const QColor& color) {
    m_backColor = color;
    update();
}

QSize ProgressGauge::sizeHint() const {
    return {100, fontMetrics().height()};
}

int ProgressGauge::BarWidth(int width) const {
    if (m_maximum == 0) {
        return 0;
    }
    // Widened like percent(); position 1 of 3 on a 100-pixel gauge gives a 33-pixel bar.
    return static_cast<int>(std::int64_t{m_position} * width / m_maximum);
}

void ProgressGauge::Changed(int oldPercent, int oldBar) {
    // Both are compared: on a wide gauge a step can move the bar without changing the percentage,
    // and on a narrow one the reverse.
    if (percent() != oldPercent || BarWidth(width()) != oldBar) {
        update();
    }
}

void ProgressGauge::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QRect r = rect();
    const int bar = BarWidth(r.width());
    p.fillRect(r, m_backColor);
    if (bar > 0) {
        p.fillRect(QRect(r.left(), r.top(), bar, r.height()), m_barColor);
    }
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter, text());
}

void ProgressGauge::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressGauge::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressGauge::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressGauge::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace orvanta
