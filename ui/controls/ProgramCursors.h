#pragma once

// The program's mouse pointers, kept in six numbered slots. Windows give their controls a
// slot (SetCursorSlot) instead of a cursor, so that the pointer follows the slot: an animated
// slot keeps animating, and installing or restoring the cursors updates every control.
//
// Before InstallProgramCursors() runs, and after RestoreProgramCursors(), each slot holds the
// system's own pointer of that kind. Slots 3 to 6 are animated: their frames change on a timer
// while some control or the screen-wide cursor shows them. No file is written for them.

#include <QCursor>

class QWidget;

namespace orvanta {

enum class CursorSlot {
    None = 0,            // no slot: the control (or the screen) shows its default pointer
    Arrow = 1,           // windows, panels, lists: the normal pointer
    Hand = 2,            // buttons, menus, clickable labels and pictures
    Wait = 3,            // animated: the splash, the progress window, the prompt panel
    SizeVertical = 4,    // animated
    SizeHorizontal = 5,  // animated
    Move = 6,            // animated: the whole screen while a borderless window is dragged
};

// Call once at start, after the application object exists and before the first window.
void InstallProgramCursors();
// Puts the system's pointers back into the slots and stops the animation. Call at exit.
void RestoreProgramCursors();
bool ProgramCursorsInstalled();

// Installs the cursors for its lifetime (the application's main function holds one).
class ProgramCursorsScope final {
public:
    ProgramCursorsScope() { InstallProgramCursors(); }
    ~ProgramCursorsScope() { RestoreProgramCursors(); }
    ProgramCursorsScope(const ProgramCursorsScope&) = delete;
    ProgramCursorsScope& operator=(const ProgramCursorsScope&) = delete;
};

// The slot's cursor as it shows now (the current frame of an animated slot).
QCursor SlotCursor(CursorSlot slot);

// The control shows the slot's cursor from now on; None gives it back its default pointer.
void SetCursorSlot(QWidget* control, CursorSlot slot);
CursorSlot CursorSlotOf(const QWidget* control);

// The screen-wide cursor: while it is not None, every window of the program shows it, over
// whatever their controls show. Save ScreenCursor() and set it back to undo a change.
CursorSlot ScreenCursor();
void SetScreenCursor(CursorSlot slot);

}  // namespace orvanta
