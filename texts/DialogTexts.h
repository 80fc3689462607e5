#pragma once

// Texts of the program's smaller windows: the message dialog, the progress window, the
// folder dialog, the options dialog and the windows shown at start-up.

#include <string>

#include "texts/TextPair.h"
#include "texts/Words.h"

// The message dialog: button captions by kind and the exit question.
namespace orvanta::texts::dialogs {

inline const TextPair& Yes = words::Yes;
inline const TextPair& No = words::No;
inline const TextPair& Cancel = words::Cancel;
inline const TextPair& Close = words::Close;
// Two lines joined by CR LF; the second is indented by a TAB and five (English) or eight
// (Russian) spaces.
extern const TextPair ExitQuestion;

}  // namespace orvanta::texts::dialogs

// The progress window. Its fixed title is texts::Loading; the runs pass texts::Rename.
namespace orvanta::texts::progress {

extern const TextPair RemainedForProcessing;  // shown followed by ": "

}  // namespace orvanta::texts::progress

// The folder selection dialog. Its title line comes from the caller (opendlg::FolderTitle).
namespace orvanta::texts::folderdlg {

extern const TextPair Caption;
inline const TextPair& Ok = words::Ok;
inline const TextPair& Close = words::Close;
extern const TextPair OkHint;     // several lines
extern const TextPair CloseHint;  // several lines
extern const TextPair DriveNotReady;
extern const TextPair Subfolders;      // the check box that loads the whole tree
extern const TextPair SubfoldersHint;  // several lines

}  // namespace orvanta::texts::folderdlg

// The options dialog.
namespace orvanta::texts::options {

extern const TextPair Caption;
// One text per option row, in row order: Beep, Line, Clear, Report, Backup, Delete. The
// Report row is ReportLead + " " + the conversion work noun (see RowText).
extern const TextPair Beep;
extern const TextPair Line;
extern const TextPair Clear;
extern const TextPair ReportLead;
extern const TextPair Backup;
extern const TextPair Delete;
extern const TextPair ClickMeToSet;  // hint of a row; %s = the YesNo word a click would set
// “YES” / “NO”, indexed like ModeTexts with the row's current value in place of the mode:
// a row that is on offers “NO”, a row that is off offers “YES”.
extern const ModeTexts YesNo;
inline const TextPair& Ok = words::Ok;
inline const TextPair& Close = words::Close;
extern const TextPair OkHint;     // several lines
extern const TextPair CloseHint;  // several lines

inline constexpr int RowCount = 6;
// The text of option row 0..5 in the current language; the Report row always names the
// conversion, whatever the work mode.
std::string RowText(int row);
// The hint of a row whose option is now `on`: what a click would set.
std::string RowHint(bool on);

}  // namespace orvanta::texts::options

// The splash window and the "already running" window.
namespace orvanta::texts::startup {

extern const TextPair SplashLoading;  // the Russian text ends with two spaces
extern const TextPair AlreadyRunning;
inline const TextPair& Close = words::Close;
// Failures of the single-instance test; shown in English only.
inline constexpr char IncorrectParameter[] = "Incorrect parameter";
inline constexpr char InvalidMemoryAllocate[] = "Invalid memory allocate.";
// The line a start without a display prints on standard error, before any setting is read;
// English only.
inline constexpr char NoDisplay[] =
    "orvanta: no display to show the window on; for the command line, see orvanta-cli --help";

}  // namespace orvanta::texts::startup
