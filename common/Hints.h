#pragma once

// Control hints. Every hint of the program has the form " " + text + " |": the part before
// the bar is the tooltip, the part after it (empty) the long hint for the status bar.

#include <QString>

class QAction;
class QLineEdit;
class QWidget;

namespace orvanta {

// " " + text + " |".
QString MakeHint(const QString& text);

// Gives the control the hint: tooltip = the part before the first "|", status tip = the part
// after it (a hint without a bar is both). CR in a hint breaks the tooltip's lines. An empty
// hint clears both.
void SetHint(QWidget* control, const QString& hint);
void SetHint(QAction* action, const QString& hint);

// Puts the text, without leading and trailing blanks, into the edit and sets the caret to
// position 1 (with caretAtEnd, to the end). When the text as passed in is wider than the edit
// in the edit's font, the edit's hint becomes MakeHint(text); otherwise its hint is cleared.
void SetTextWithOverflowHint(QLineEdit* edit, const QString& text, bool caretAtEnd);

}  // namespace orvanta
