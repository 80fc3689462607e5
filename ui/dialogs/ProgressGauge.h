#pragma once

// The gauge of the progress window: a bar that fills from the left in proportion to its
// position within 0 .. maximum, with the whole percentage done written in its middle. The
// position never passes the maximum.

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace orvanta {

class ProgressGauge final : public QWidget {
    Q_OBJECT
public:
    explicit ProgressGauge(QWidget* parent = nullptr);

    // A negative maximum counts as 0. The position is clamped into the new range.
    void setMaximum(std::int32_t maximum);
    std::int32_t maximum() const { return m_maximum; }

    // Clamped into 0 .. maximum.
    void setPosition(std::int32_t position);
    std::int32_t position() const { return m_position; }
    // One further step; stays at the maximum once it is reached.
    void step();

    // position × 100 div maximum; 0 when the maximum is 0.
    int percent() const;
    // "42%", as drawn in the middle.
    QString text() const;

    void setBarColor(const QColor& color);
    void setBackColor(const QColor& color);
    QColor barColor() const { return m_barColor; }
    QColor backColor() const { return m_backColor; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The gauge keeps its clicks, so that pressing on it does not drag the window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int BarWidth(int width) const;
    // Repaints only when what is drawn changes, so that many small steps stay cheap.
    void Changed(int oldPercent, int oldBar);

    std::int32_t m_maximum = 0;
    std::int32_t m_position = 0;
    QColor m_barColor{Qt::green};
    QColor m_backColor{Qt::red};
};

}  // namespace orvanta
