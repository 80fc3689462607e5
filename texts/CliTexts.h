#pragma once

// Texts of the command-line front end.

#include "texts/TextPair.h"

namespace orvanta::texts::cli {

extern const TextPair Usage;
extern const TextPair UnknownOption;  // %s = option
extern const TextPair MissingCommand;
extern const TextPair UnknownCommand;  // %s = command
extern const TextPair MissingPaths;
extern const TextPair OneDatabase;
extern const TextPair BadLanguage;       // %s = value
extern const TextPair NotFound;          // %s = path, %s = reason
extern const TextPair FolderAmongFiles;  // %s = path
extern const TextPair FilesInOneFolder;
extern const TextPair NoFilesInFolder;  // %s = folder
extern const TextPair ForeignDatabase;  // %s = file name
extern const TextPair FolderCutShort;   // %s = file name
extern const TextPair AnswerYes;
extern const TextPair AnswerNo;
extern const TextPair AskYesNo;  // the prompt after a question
extern const TextPair ResultWillRename;
extern const TextPair ResultUnchanged;
extern const TextPair ResultRenamed;
extern const TextPair ResultFailed;
extern const TextPair ResultNotTried;
extern const TextPair SummaryPreview;  // %d = to rename, %d = unchanged
extern const TextPair SummaryRun;      // %d = renamed, %d = failed
extern const TextPair OutputsDeleted;  // %s = report name, %s = database name
extern const TextPair OutputsKept;     // %s = database name

}  // namespace orvanta::texts::cli
