#pragma once

// A label whose plain text has a drop shadow: the text drawn a few pixels off in the shadow
// colour, under the text itself (the splash's "Loading", the About box's title). Rich text and
// pictures are shown as a plain label shows them.

#include <QColor>
#include <QLabel>

namespace orvanta {

class ShadowLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor ShadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(int ShadowSize READ shadowSize WRITE setShadowSize)

public:
    // Where the shadow lies from the text.
    enum class ShadowPosition { UpperLeft, UpperRight, LowerLeft, LowerRight };

    explicit ShadowLabel(QWidget* parent = nullptr);
    explicit ShadowLabel(const QString& text, QWidget* parent = nullptr);

    // Default white.
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    // In pixels, default 1; 0 draws no shadow.
    int shadowSize() const { return m_shadowSize; }
    void setShadowSize(int pixels);
    // Default upper left.
    ShadowPosition shadowPosition() const { return m_position; }
    void setShadowPosition(ShadowPosition position);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint ShadowOffset() const;
    bool DrawsPlainText() const;

    QColor m_shadowColor{Qt::white};
    int m_shadowSize = 1;
    ShadowPosition m_position = ShadowPosition::UpperLeft;
};

}  // namespace orvanta
