#pragma once

// A push button with the program's hover look (HoverText): every button of the program's
// dialogs is one.

#include <QPushButton>

#include "ui/controls/HoverText.h"

namespace orvanta {

class HoverButton final : public HoverText<QPushButton, QPalette::ButtonText> {
    Q_OBJECT
    Q_PROPERTY(QColor FontColorMove READ fontColorMove WRITE setFontColorMove)
    Q_PROPERTY(orvanta::FontStyles FontStyleMove READ fontStyleMove WRITE setFontStyleMove)

public:
    explicit HoverButton(QWidget* parent = nullptr) : HoverButton(QString(), parent) {}
    explicit HoverButton(const QString& text, QWidget* parent = nullptr)
        : HoverText(text, parent) {}
};

}  // namespace orvanta
