#pragma once

// Control hints. Every hint of the program has the form " " + text + " |": the part before
// the bar is the tooltip, the part after it (empty) the long hint for the status bar.

#include <QString>

class QAction;
class QWidget;

namespace orvanta {

// " " + text + " |".
QString MakeHint(const QString& text);

// Gives the control the hint: tooltip = the part before the first "|", status tip = the part
// after it (a hint without a bar is both). CR in a hint breaks the tooltip's lines. An empty
// hint clears both.
void SetHint(QWidget* control, const QString& hint);
void SetHint(QAction* action, const QString& hint);

}  // namespace orvanta
