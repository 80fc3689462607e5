#pragma once

// The two looks of a hover control. On entering, the control's text colour and font style
// are saved and replaced by the hover values; on leaving, the saved ones come back, replacing
// whatever the program set in between. The saved values are valid only between the two.

#include <QColor>
#include <QPalette>

#include "ui/controls/ControlLook.h"

class QWidget;

namespace orvanta {

class HoverLook final {
public:
    explicit HoverLook(QPalette::ColorRole textRole) : m_role(textRole) {}

    void Enter(QWidget& control, const QColor& colorMove, FontStyles styleMove);
    void Leave(QWidget& control);
    bool IsHovered() const { return m_hovered; }

private:
    QPalette::ColorRole m_role;
    bool m_hovered = false;
    QColor m_savedColor;
    FontStyles m_savedStyle;
};

}  // namespace orvanta
