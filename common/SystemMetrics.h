#pragma once

// Sizes of the window frame that every window of the program draws for itself (the windows
// are frameless; see WindowFrame), and the screen's resolution. All in logical pixels.

namespace orvanta {

// Height of a window's caption bar. Tall enough for the 21-pixel caption fonts.
int CaptionHeight();

// Thickness of a three-dimensional edge. A window's border is two edges thick on each side,
// so a framed window's outer size is its client size plus CaptionHeight() + 4 * EdgeHeight()
// high and 4 * EdgeHeight() wide.
int EdgeHeight();

// The border of a framed window on each side: 2 * EdgeHeight().
int FrameBorderWidth();

// Horizontal logical pixels per inch of the primary screen; 96 where there is no screen.
int ScreenPixelsPerInch();

}  // namespace orvanta
