#pragma once

namespace orvanta {

// The desktop program from start to end: the single-instance test, the splash, the
// settings, the start-up sound, the exception log, the main window and its event loop.
// Returns the process's exit status.
int RunOrvanta(int argc, char** argv);

}  // namespace orvanta
