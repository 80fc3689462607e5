#pragma once

// Small helpers for building windows: menu bar layout, progress bar colours, pauses.

#include <QColor>

class QAction;
class QMenuBar;
class QProgressBar;

namespace orvanta {

// Puts the item and every item after it at the right end of the menu bar (the main window's
// Help menu). The bar gets a style of its own that allows this.
void RightJustifyMenuItem(QMenuBar* bar, QAction* item);

// The bar colour and the background colour of a progress bar.
void SetProgressBarColors(QProgressBar* bar, const QColor& barColor, const QColor& background);

// Blocks the calling thread for the given number of milliseconds (none when below 1).
void PauseMs(int milliseconds);

}  // namespace orvanta
