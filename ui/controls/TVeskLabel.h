#pragma once

// A label whose text changes colour and style while the mouse pointer is over it and gets its
// former look back when the pointer leaves (the clickable labels of the options dialog). Built
// in code it shows the hand pointer, lets its parent's colour show through, takes its parent's
// font, hovers in white and keeps its font's style.

#include <QColor>
#include <QLabel>

#include "ui/controls/ControlLook.h"
#include "ui/controls/HoverLook.h"

namespace orvanta {

class TVeskLabel final : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor FontColorMove READ fontColorMove WRITE setFontColorMove)
    Q_PROPERTY(orvanta::FontStyles FontStyleMove READ fontStyleMove WRITE setFontStyleMove)

public:
    explicit TVeskLabel(QWidget* parent = nullptr);
    explicit TVeskLabel(const QString& text, QWidget* parent = nullptr);

    QColor fontColorMove() const { return m_colorMove; }
    void setFontColorMove(const QColor& color);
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
    FontStyles m_styleMove;
    HoverLook m_look{QPalette::WindowText};
};

}  // namespace orvanta
