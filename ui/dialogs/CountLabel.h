#pragma once

// A label that shows a whole number with the locale's thousands separator ("1,234"). The
// number is formatted when the label is painted or measured, not when it is set, so that a
// count changed many thousand times a second costs little and is always right on screen.

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace orvanta {

class CountLabel final : public QWidget {
    Q_OBJECT
public:
    // Turns a number into its text; FormatCount by default.
    using Format = std::function<std::string(std::int64_t)>;

    explicit CountLabel(QWidget* parent = nullptr);

    void setCount(std::int64_t count);
    std::int64_t count() const { return m_count; }

    // The text as drawn now.
    QString text() const;

    // Tests use a format with a known separator; an empty one restores FormatCount.
    void setFormat(Format format);

    void setTextColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int64_t m_count = 0;
    Format m_format;
    QColor m_color{Qt::black};
    Qt::Alignment m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    // A repaint is asked for and has not happened yet: the next counts need not ask again.
    bool m_repaintAsked = false;
};

}  // namespace orvanta
