#pragma once

// A label with the program's hover look (HoverText): the clickable rows of the options
// dialog. A label that takes the keyboard focus shows it with a dotted frame around its edge
// once the keyboard has been used in its window (as the desktop's own controls do); give it
// contents margins to keep the frame off the text.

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

    // Whether the focus frame is drawn now.
    bool showsFocusFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvanta
