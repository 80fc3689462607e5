#pragma once

#include <QFont>
#include <QString>

namespace orvanta {

// A font of the family at a size in pixels (the windows give their font sizes in pixels).
// Bold comes as ReadableBold gives it.
QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);

// The font, drawn so that bold shows. The system's Tahoma Bold (which also stands in for MS
// Sans Serif) is hardly heavier than its regular face, so bold text of those two families is
// drawn in DejaVu Sans Condensed Bold, a face of the same kind whose letters are as wide as
// Tahoma Bold's: sizes and places stay. A font that is not bold gets its family back. Fonts
// of other families, and every font where that face is missing, are left as they are.
QFont ReadableBold(QFont font);

// Makes the program's fonts available by the names its windows use: Tahoma from the system's
// copy of that face (also standing in for MS Sans Serif), Times New Roman as the metric-compatible
// Liberation Serif. A face that is missing is left to the system's own fallback; nothing is
// reported. Call once, after the application object exists and before the first window is built.
void RegisterProgramFonts();

}  // namespace orvanta
