#pragma once

// A push button whose text changes colour and style while the mouse pointer is over it and
// gets its former look back when the pointer leaves. Every button of the program's dialogs is
// one. Built in code it shows the hand pointer, takes its parent's font, hovers in white and
// keeps its font's style; windows then set the looks they want (and cursor slot 2).

#include <QColor>
#include <QPushButton>

#include "ui/controls/ControlLook.h"
#include "ui/controls/HoverLook.h"

namespace orvanta {

class TVeskBitBtn final : public QPushButton {
    Q_OBJECT
    // Text colour and style under the pointer. Writing one takes effect at the next entry.
    Q_PROPERTY(QColor FontColorMove READ fontColorMove WRITE setFontColorMove)
    Q_PROPERTY(orvanta::FontStyles FontStyleMove READ fontStyleMove WRITE setFontStyleMove)

public:
    explicit TVeskBitBtn(QWidget* parent = nullptr);
    explicit TVeskBitBtn(const QString& text, QWidget* parent = nullptr);

    QColor fontColorMove() const { return m_colorMove; }
    void setFontColorMove(const QColor& color);
    FontStyles fontStyleMove() const { return m_styleMove; }
    void setFontStyleMove(FontStyles styles);

    // The text's current look (the normal look unless the pointer is over the button).
    QColor fontColor() const { return TextColorOf(*this, QPalette::ButtonText); }
    void setFontColor(const QColor& color) { SetTextColor(*this, QPalette::ButtonText, color); }
    FontStyles fontStyle() const { return StyleOf(font()); }
    void setFontStyle(FontStyles styles) { setFont(WithStyle(font(), styles)); }

    bool isHovered() const { return m_look.IsHovered(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_colorMove;
    FontStyles m_styleMove;
    HoverLook m_look{QPalette::ButtonText};
};

}  // namespace orvanta
