#pragma once

namespace orvanta {

// Makes the program's fonts available by the names its windows use: Tahoma and MS Sans Serif
// from the system's copies of those faces, Times New Roman as the metric-compatible Liberation
// Serif. A face that is missing is left to the system's own fallback; nothing is reported.
// Call once, after the application object exists and before the first window is built.
void RegisterProgramFonts();

}  // namespace orvanta
