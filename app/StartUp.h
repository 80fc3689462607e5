#pragma once

// The desktop program from start to end.
//
// Process-wide state. Most of what the windows use is handed to them when they are built
// (the engine's prompter and progress display, the source chooser and the folder dialog's
// placement, the About box's shell). What stays global, and why:
//   - the language of every text: LanguageIndex / SetLanguageIndex (texts/TextPair.h); the
//     engine and the command-line program read it too;
//   - the About procedure: SetAboutHook / AboutHook (common/AboutHook.h); every window's
//     frame, F1 key and system menu call it, whoever built the window;
//   - the failure report: SetExceptionMessageHandler, SetLogFileName, InstallExceptionLog
//     (common/ExceptionReport.h); the application object reaches it for any event handler;
//   - the settings file and the stored language: SetSettingsFilePath, LoadSettings,
//     SaveLanguageSetting (ui/settings/Settings.h);
//   - the list of file icons the main list draws from: FileIconList::instance();
//   - the mouse pointers: InstallProgramCursors, SetCursorSlot, SetScreenCursor
//     (ui/controls/ProgramCursors.h), and the fonts: RegisterProgramFonts;
//   - the sound player behind PlaySoundResource (common/Sound.h);
//   - the one open progress window (ProgressWindow::begin / current) and, for tests, its
//     growth time (ProgressWindow::setGrowthMs);
//   - for tests: the dialog now shown and its hook (MessageDialog::current / setShownHook)
//     and the About box's animations (AboutBox::setAnimated).

namespace orvanta {

// The single-instance test, the splash, the settings, the start-up sound, the exception
// log, the main window and its event loop. Returns the process's exit status.
int RunOrvanta(int argc, char** argv);

}  // namespace orvanta
