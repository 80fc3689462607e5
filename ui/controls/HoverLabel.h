#pragma once

// A label with the program's hover look (HoverText): the clickable rows of the options
// dialog.

#include <QLabel>

#include "ui/controls/HoverText.h"

namespace orvanta {

class HoverLabel final : public HoverText<QLabel, QPalette::WindowText> {
    Q_OBJECT
    Q_PROPERTY(QColor FontColorMove READ fontColorMove WRITE setFontColorMove)
    Q_PROPERTY(orvanta::FontStyles FontStyleMove READ fontStyleMove WRITE setFontStyleMove)

public:
    explicit HoverLabel(QWidget* parent = nullptr) : HoverLabel(QString(), parent) {}
    explicit HoverLabel(const QString& text, QWidget* parent = nullptr) : HoverText(text, parent) {}
};

}  // namespace orvanta
