#pragma once

// The system menu of a framed window (see WindowFrame): the menu behind the caption bar's
// icon, Alt+Space and a right click on the caption. Each item carries its command number as
// its QAction::data() (an int).
//
// A new frame's menu holds the standard items: Restore, Move, Size, Minimize, Maximize, a
// separator and Close. Items that do not apply to the window at the moment are greyed.

class QWidget;

namespace orvanta {

enum SystemCommand : int {
    kCommandRestore = 1,
    kCommandMove = 2,
    kCommandSize = 3,
    kCommandMinimize = 4,
    kCommandMaximize = 5,
    kCommandClose = 6,
    // "&About...": opens the About box through AboutHook().
    kCommandAbout = 2024,
};

// The main window: keeps the standard items and appends a separator and "&About...".
// Does nothing for a window without a frame or whose menu already has the item.
void AddAboutToSystemMenu(QWidget* window);

// Dialogs: leaves Move and Close (with keepSize, Move, Size and Close), then a separator and
// "&About...". Items the window added itself stay. Applying it again changes nothing.
void TrimDialogSystemMenu(QWidget* window, bool keepSize);

}  // namespace orvanta
