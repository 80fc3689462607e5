#pragma once

// The layout of a menu bar.

class QAction;
class QMenuBar;

namespace orvanta {

// Puts the item and every item after it at the right end of the menu bar (the main window's
// Help menu). The bar gets a style of its own that allows this.
void RightJustifyMenuItem(QMenuBar* bar, QAction* item);

}  // namespace orvanta
