#pragma once

// The program-wide procedure that opens the About box. The program installs it
// (AboutBox::install) when it builds the main window; every window calls AboutHook() from F1,
// a caption double click or the "&About..." item of its system menu. Windows shown before
// that (start-up failures, the splash, the "already running" window) find no procedure
// installed, and the call does nothing.

#include <functional>

namespace orvanta {

using AboutProcedure = std::function<void()>;

// Installs the procedure; an empty one removes it.
void SetAboutHook(AboutProcedure procedure);

// Runs the installed procedure; does nothing when none is installed. A call made while the
// procedure is still running (F1 inside the open About box) is ignored, so that the box
// never opens over itself.
void AboutHook();

}  // namespace orvanta
