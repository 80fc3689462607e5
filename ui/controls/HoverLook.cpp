#include "ui/controls/HoverLook.h"

#include <QWidget>

namespace orvanta {

void HoverLook::Enter(QWidget& control, const QColor& colorMove, FontStyles styleMove) {
    if (m_hovered) {
        return;  // a second entry must not save the hover look as the normal one
    }
    m_hovered = true;
    m_savedColor = TextColorOf(control, m_role);
    SetTextColor(control, m_role, colorMove);
    m_savedStyle = StyleOf(control.font());
    control.setFont(WithStyle(control.font(), styleMove));
}

void HoverLook::Leave(QWidget& control) {
    if (!m_hovered) {
        return;
    }
    m_hovered = false;
    SetTextColor(control, m_role, m_savedColor);
    control.setFont(WithStyle(control.font(), m_savedStyle));
}

}  // namespace orvanta
