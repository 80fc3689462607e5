#pragma once

// Whether the desktop program can open its window, worked out before the application object
// exists: without a display the windowing system's plugin would end the process with an
// abort instead of a message.

namespace orvanta {

// The exit status of a start without a display (as the command line's for refused input).
inline constexpr int kExitNoDisplay = 2;

// True when a window can be shown: the platform chosen by -platform or QT_QPA_PLATFORM is
// not a windowing system (offscreen, minimal, vnc, ...), or an X display (DISPLAY, or the
// -display argument) accepts a connection, or a Wayland compositor listens on
// WAYLAND_DISPLAY. For a list of platforms ("wayland;xcb") any one of them will do.
bool DisplayAvailable(int argc, const char* const* argv);

}  // namespace orvanta
