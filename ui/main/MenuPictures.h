#pragma once

#include <QIcon>

namespace orvanta {

// The pictures of the menus and the toolbar, drawn by the program:
//  0 exit, 1 about, 2 English, 3 Russian, 4 new list, 5 open files, 6 open folder,
//  7 go, 8 options, 9 conversion mode, 10 restore mode.
QIcon MenuPicture(int index);

// The Go buttons' own picture: a green arrow, greyed when disabled.
QIcon GoButtonPicture();

// The two result icons of the list: a red cross (failed) and a green tick (done).
QIcon ErrorResultIcon();
QIcon DoneResultIcon();
QIcon WarningResultIcon();

}  // namespace orvanta
