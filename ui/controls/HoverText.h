#pragma once

// The hover behaviour the program's buttons and clickable labels share. While the mouse
// pointer is over the control, its text takes the hover colour and font style; when the
// pointer leaves, the colour and style it had on entering come back, replacing whatever was
// set in between. Built in code, a control shows the hand pointer, lets its parent's colour
// show through, hovers in white and keeps the style of the font it was built with; windows
// then set the looks they want.
//
// Base is the Qt control (built from a text and a parent); TextRole the palette role its
// text is drawn in.

#include <QColor>
#include <QEnterEvent>
#include <QPalette>
#include <QString>

#include "ui/controls/ControlLook.h"

namespace orvanta {

template <typename Base, QPalette::ColorRole TextRole>
class HoverText : public Base {
public:
    HoverText(const QString& text, QWidget* parent) : Base(text, parent) {
        this->setCursor(Qt::PointingHandCursor);
        this->setAutoFillBackground(false);
        m_styleMove = StyleOf(this->font());
    }

    // The text's colour and style under the pointer; a change shows at the next entry.
    QColor fontColorMove() const { return m_colorMove; }
    void setFontColorMove(const QColor& color) { m_colorMove = color; }
    FontStyles fontStyleMove() const { return m_styleMove; }
    void setFontStyleMove(FontStyles styles) { m_styleMove = styles; }

    // The text's current look (the normal look unless the pointer is over the control).
    QColor fontColor() const { return TextColorOf(*this, TextRole); }
    void setFontColor(const QColor& color) { SetTextColor(*this, TextRole, color); }
    FontStyles fontStyle() const { return StyleOf(this->font()); }
    void setFontStyle(FontStyles styles) { this->setFont(WithStyle(this->font(), styles)); }

    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override {
        Base::enterEvent(event);
        if (m_hovered) {
            return;  // a second entry must not save the hover look as the normal one
        }
        m_hovered = true;
        m_savedColor = fontColor();
        m_savedStyle = fontStyle();
        setFontColor(m_colorMove);
        setFontStyle(m_styleMove);
    }

    void leaveEvent(QEvent* event) override {
        Base::leaveEvent(event);
        if (!m_hovered) {
            return;
        }
        m_hovered = false;
        setFontColor(m_savedColor);
        setFontStyle(m_savedStyle);
    }

private:
    QColor m_colorMove{Qt::white};
    FontStyles m_styleMove;
    bool m_hovered = false;
    QColor m_savedColor;  // valid only while hovered
    FontStyles m_savedStyle;
};

}  // namespace orvanta
