#pragma once

// Texts of the command-line front end.

#include "texts/TextPair.h"

namespace orvanta::texts::cli {

extern const TextPair Usage;
extern const TextPair UnknownOption;  // %s = option
extern const TextPair OptionNotFor;   // %s = option, %s = command
extern const TextPair MissingCommand;
extern const TextPair UnknownCommand;  // %s = command
extern const TextPair OneDatabase;
extern const TextPair BadLanguage;      // %s = value
extern const TextPair NoFilesInFolder;  // %s = folder
extern const TextPair ForeignDatabase;  // %s = file name
extern const TextPair AnswerYes;
extern const TextPair AnswerNo;
extern const TextPair AskYesNo;  // the prompt after a question
extern const TextPair ResultWillRename;
extern const TextPair ResultUnchanged;
extern const TextPair ResultRenamed;
extern const TextPair ResultFailed;
extern const TextPair ResultNotTried;
extern const TextPair ResultWillFail;
extern const TextPair ResultAlreadyRestored;
extern const TextPair SummaryPreview;          // %d = to rename, %d = will fail, %d = unchanged
extern const TextPair SummaryRestorePreview;   // %d = to restore, %d = back already, %d = will fail
extern const TextPair SummaryRun;              // %d = renamed, %d = failed
extern const TextPair SummaryNotRenamed;       // %d = names listed as not renamed
extern const TextPair SummaryAlreadyRestored;  // %d = files that were back already
extern const TextPair Deleted;                 // %s = a file name
extern const TextPair DeletedBoth;             // %s, %s = file names
extern const TextPair OutputsKept;             // %s = database name
extern const TextPair OutputsKeptDamaged;      // %s = database name
extern const TextPair OutputFailed;            // %s = reason

// Folder trees (--recursive); the first six come from the engine (told with the folder's path).
extern const TextPair TreeOneFolder;
extern const TextPair ResultRefused;
extern const TextPair SummaryTreePreview;  // %d = folders, %d = to run, %d = refused
extern const TextPair SummaryTreeRun;      // %d = folders, %d = run, %d = refused
extern const TextPair ProgressFolder;
extern const TextPair TreeNoDatabase;  // %s = database name, %s = folder

}  // namespace orvanta::texts::cli
