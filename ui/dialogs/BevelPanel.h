#pragma once

// A panel with a bevelled edge and a plain border inside it, drawn by the panel itself. Its
// contents margins cover the edge and the border, so that a layout set on the panel fills
// what lies inside them.

#include <QColor>
#include <QWidget>

namespace orvanta {

class BevelPanel final : public QWidget {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);

    // A bevel `width` pixels wide: `topLeft` along the top and left edges, `bottomRight` along
    // the bottom and right ones (light over dark looks raised, dark over light lowered).
    // Width 0 draws none.
    void setBevel(int width, const QColor& topLeft, const QColor& bottomRight);
    // A ring `width` pixels wide inside the bevel.
    void setBorder(int width, const QColor& color);
    // The colour of the area inside the border; an invalid colour leaves it transparent.
    void setFace(const QColor& color);

    QColor face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateMargins();

    int m_bevelWidth = 0;
    QColor m_topLeft;
    QColor m_bottomRight;
    int m_borderWidth = 0;
    QColor m_border;
    QColor m_face;
};

}  // namespace orvanta
