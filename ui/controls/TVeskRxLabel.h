#pragma once

// A shadow label whose text and shadow change colour, and whose text changes style, while the
// mouse pointer is over it; the former look comes back when the pointer leaves (the About
// box's links). Built in code it shows the hand pointer, lets its parent's colour show
// through, takes its parent's font, hovers in white with a black shadow (white at rest) and
// keeps its font's style.

#include <QColor>

#include "ui/controls/ControlLook.h"
#include "ui/controls/HoverLook.h"
#include "ui/controls/ShadowLabel.h"

namespace orvanta {

class TVeskRxLabel final : public ShadowLabel {
    Q_OBJECT
    Q_PROPERTY(QColor FontColorMove READ fontColorMove WRITE setFontColorMove)
    Q_PROPERTY(QColor ShadowColorMove READ shadowColorMove WRITE setShadowColorMove)
    Q_PROPERTY(orvanta::FontStyles FontStyleMove READ fontStyleMove WRITE setFontStyleMove)

public:
    explicit TVeskRxLabel(QWidget* parent = nullptr);
    explicit TVeskRxLabel(const QString& text, QWidget* parent = nullptr);

    QColor fontColorMove() const { return m_colorMove; }
    void setFontColorMove(const QColor& color);
    QColor shadowColorMove() const { return m_shadowMove; }
    void setShadowColorMove(const QColor& color);
    FontStyles fontStyleMove() const { return m_styleMove; }
    void setFontStyleMove(FontStyles styles);

    QColor fontColor() const { return TextColorOf(*this, QPalette::WindowText); }
    void setFontColor(const QColor& color) { SetTextColor(*this, QPalette::WindowText, color); }
    FontStyles fontStyle() const { return StyleOf(font()); }
    void setFontStyle(FontStyles styles) { setFont(WithStyle(font(), styles)); }

    bool isHovered() const { return m_look.IsHovered(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_colorMove;
    QColor m_shadowMove;
    FontStyles m_styleMove;
    QColor m_savedShadow;
    HoverLook m_look{QPalette::WindowText};
};

}  // namespace orvanta
