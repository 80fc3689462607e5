#pragma once

// The layout and the keys of a menu bar.

class QAction;
class QMenuBar;

namespace orvanta {

// Puts the item and every item after it at the right end of the menu bar (the main window's
// Help menu). The bar gets a style of its own that allows this.
void RightJustifyMenuItem(QMenuBar* bar, QAction* item);

// The keyboard paths into the menu bar, as on the desktop: Alt pressed and released alone
// highlights the first menu, F10 opens it; then the arrow keys walk the menus and their
// items, Enter chooses and Escape steps back out.
void InstallMenuBarKeys(QMenuBar* bar);

}  // namespace orvanta
