#pragma once

// A shadow label with the program's hover look (HoverText) whose shadow changes colour under
// the pointer too (the About box's links): white at rest, black while hovered, unless the
// window sets other colours.

#include <QColor>

#include "ui/controls/HoverText.h"
#include "ui/controls/ShadowLabel.h"

namespace orvanta {

class HoverShadowLabel final : public HoverText<ShadowLabel, QPalette::WindowText> {
    Q_OBJECT
    Q_PROPERTY(QColor FontColorMove READ fontColorMove WRITE setFontColorMove)
    Q_PROPERTY(QColor ShadowColorMove READ shadowColorMove WRITE setShadowColorMove)
    Q_PROPERTY(orvanta::FontStyles FontStyleMove READ fontStyleMove WRITE setFontStyleMove)

public:
    explicit HoverShadowLabel(QWidget* parent = nullptr) : HoverShadowLabel(QString(), parent) {}
    explicit HoverShadowLabel(const QString& text, QWidget* parent = nullptr);

    QColor shadowColorMove() const { return m_shadowMove; }
    void setShadowColorMove(const QColor& color) { m_shadowMove = color; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_shadowMove{Qt::black};
    QColor m_savedShadow;  // valid only while hovered
};

}  // namespace orvanta
