#pragma once

#include <QFont>
#include <QString>

namespace orvanta {

// A font of the family at a size in pixels (the windows give their font sizes in pixels).
QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);

// Makes the program's fonts available by the names its windows use: Tahoma from the system's
// copy of that face (also standing in for MS Sans Serif), Times New Roman as the metric-compatible
// Liberation Serif. A face that is missing is left to the system's own fallback; nothing is
// reported. Call once, after the application object exists and before the first window is built.
void RegisterProgramFonts();

}  // namespace orvanta
