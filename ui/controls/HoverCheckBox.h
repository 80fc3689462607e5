#pragma once

// A check box with the program's hover look (HoverText), as its buttons have.

#include <QCheckBox>

#include "ui/controls/HoverText.h"

namespace orvanta {

class HoverCheckBox final : public HoverText<QCheckBox, QPalette::WindowText> {
    Q_OBJECT

public:
    explicit HoverCheckBox(const QString& text, QWidget* parent = nullptr)
        : HoverText(text, parent) {}
};

}  // namespace orvanta
