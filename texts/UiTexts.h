#pragma once

// Every text the windows show, in English and Russian. Look a text up with Tr() (or QTr() in
// a window) at the moment it is shown, so that it follows LanguageIndex(). Groups:
//   texts::words      buttons several windows share (OK, Close, Yes, No, Cancel, Open, Help)
//   texts::mainwin    main window: caption, menus, toolbar, prompt, status bar, questions
//   texts::opendlg    open-file dialog of the load commands, folder dialog title
//   texts::dialogs    message dialog
//   texts::progress   progress window
//   texts::folderdlg  folder selection dialog
//   texts::options    options dialog
//   texts::startup    splash and "already running" windows
//   texts::shell      failures of starting documents, addresses and programs
//   texts::about      About box
// The texts of the passes over the files and of the report are in texts/Texts.h, those of
// the window frame (system menu, caption buttons) in texts/FrameTexts.h.

#include "texts/AboutTexts.h"
#include "texts/DialogTexts.h"
#include "texts/MainWindowTexts.h"
#include "texts/ShellTexts.h"
#include "texts/Texts.h"
#include "texts/Words.h"
