#pragma once

// The text look of a control: its colour and its font style (bold, italic, underline,
// strike-out), as the hover controls save, change and restore them.

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QPalette>

class QWidget;

namespace orvanta {

enum class FontStyle {
    Bold = 0x1,
    Italic = 0x2,
    Underline = 0x4,
    StrikeOut = 0x8,
};
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

FontStyles StyleOf(const QFont& font);

// The font with exactly the given styles; its size stays, and its face unless bold needs
// another one to show (ReadableBold).
QFont WithStyle(QFont font, FontStyles styles);

// The colour of a control's text (the palette role it draws its text in), as shown while the
// control is enabled.
QColor TextColorOf(const QWidget& control, QPalette::ColorRole role);

// Sets the colour of the enabled control's text; the greyed text of a disabled control stays.
void SetTextColor(QWidget& control, QPalette::ColorRole role, const QColor& color);

}  // namespace orvanta
