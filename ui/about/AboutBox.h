#pragma once

// Opening the About box.

#include <QString>

namespace orvanta {

// Plays the About sound, reads the system's facts (measuring the processor's clock takes
// about half a second), builds the box with the entrance style of the clock's second, shows
// it modally and destroys it when it has left. lblBeta shows only with beta.
void ShowAboutBox(const QString& version, const QString& years, bool beta);

// Makes the About box the program's AboutHook (the Help menu, F1, a caption double click and
// every "&About..." system-menu item), with the program's version and years and no beta
// mark, and the program's message dialog the shell actions' refusal message. Call once when
// the main window is built.
void InstallAboutBox();

}  // namespace orvanta
