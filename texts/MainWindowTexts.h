#pragma once

// Texts of the main window: caption, menus, toolbar, prompt, status bar and its questions,
// the Load popup and the open-file dialog it leads to.

#include "texts/TextPair.h"
#include "texts/Words.h"

namespace orvanta::texts::mainwin {

// --- Texts that follow the work mode (index workMode * 2 + language) ----------------------
extern const ModeTexts ModeTitle;  // caption of the window
extern const ModeTexts GoText;     // hint of the Go command; the Go buttons wrap it as a hint
extern const ModeTexts Prompt;     // large prompt shown before the first load
extern const ModeTexts WorkNoun;   // "conversion" / "restoring", for the pending-count hint

// Appended to the captions of the items marked "padded" below: nothing in English, eight
// spaces in Russian.
extern const TextPair CaptionPad;

// --- Menu bar (captions, then the plain hints the status bar shows) ----------------------
extern const TextPair FileMenu;      // padded
extern const TextPair FileMenuHint;  // no-break spaces between the Russian words
extern const TextPair New;           // padded
extern const TextPair NewHint;
extern const TextPair OpenFile;        // padded; "File(s)..."
extern const TextPair OpenFileHint;    // also the hint of the popup's file item
extern const TextPair OpenFolder;      // padded; "Folder..."
extern const TextPair OpenFolderHint;  // also the hint of the popup's folder item
extern const TextPair Go;              // padded; its hint is GoText of the mode
extern const TextPair Exit;            // padded
extern const TextPair ExitHint;        // the Russian hint begins with a space
extern const TextPair LanguageMenu;
extern const TextPair LanguageMenuHint;  // no-break spaces between the Russian words
extern const TextPair English;
extern const TextPair Russian;
extern const TextPair ModeMenu;
extern const TextPair ModeMenuHint;
extern const TextPair ModeConvert;  // the Russian caption ends with the Latin letter e
extern const TextPair ModeConvertHint;
extern const TextPair ModeRestore;  // the Russian caption ends with the Latin letter e
extern const TextPair ModeRestoreHint;
extern const TextPair ToolsMenu;
extern const TextPair ToolsMenuHint;
extern const TextPair Options;  // padded
extern const TextPair OptionsHint;
inline const TextPair& HelpMenu = words::Help;
extern const TextPair HelpMenuHint;
extern const TextPair About;  // %s = product name; a no-break space after the Russian "О"
extern const TextPair AboutHint;

// --- Load popup under the Load buttons ---------------------------------------------------
extern const TextPair PopupOpenFile;
extern const TextPair PopupOpenFolder;

// --- Toolbar: each language page takes element 0 or 1 directly ---------------------------
inline const TextPair& ExitButton = Exit;
extern const TextPair ExitButtonHint;
extern const TextPair LoadButton;
extern const TextPair LoadButtonHint;
inline const TextPair& GoButton = Go;
// The Go buttons' hint is " " + GoText + " |" in the page's language.

// --- Status bar ---------------------------------------------------------------------------
extern const TextPair FilesTitle;  // before the total
extern const TextPair TotalHint;
extern const TextPair WorkHint;  // %s = WorkNoun of the mode
inline constexpr char StatusColon[] = ": ";
inline constexpr char StatusDash[] = " - ";

// --- Questions before a loaded but unprocessed list is thrown away ------------------------
// Both begin with the same line; the Russian closing question quotes "Выйти" with plain
// quotes.
extern const TextPair ClearListQuestion;
extern const TextPair CloseQuestion;
// Paths from the desktop (arguments, a second start, a drop) that came during a run or while
// a dialog is open.
extern const TextPair PathsRefusedBusy;
// After the first messages of a pass over a folder tree: %s = how many more there were.
extern const TextPair MoreTreeMessages;

}  // namespace orvanta::texts::mainwin

// Texts of the open-file dialog of the File(s)... command and the title handed to the folder
// dialog by the Folder... command.
namespace orvanta::texts::opendlg {

extern const ModeTexts Title;          // files to convert, or the name database to restore from
extern const ModeTexts Filter;         // description "|" pattern
extern const ModeTexts FileTypeLabel;  // label of the filter box
inline const TextPair& OpenButton = words::Open;
inline const TextPair& CloseButton = words::Close;
extern const TextPair FileNameLabel;
extern const TextPair LookInLabel;
extern const TextPair FolderType;  // the Type column's entry of a folder

extern const TextPair FolderTitle;  // title line of the folder dialog when loading a folder

}  // namespace orvanta::texts::opendlg
