#pragma once

// The program's texts in English and Russian. Every text the user sees is looked up here
// through LanguageIndex() at the moment it is shown; nothing else in the program spells a
// user text. CR ("\r") breaks the lines of a text.

#include "texts/TextPair.h"

namespace orvanta::texts {

// --- Passes over the files ---------------------------------------------------------------
extern const TextPair Loading;             // progress title of the preview and database load
extern const TextPair Rename;              // progress title of both runs
extern const TextPair FileExistsQuestion;  // %s = ReportFileArg / DatabaseFileArg, %s = ".RTF"
extern const TextPair ReportFileArg;
extern const TextPair DatabaseFileArg;
extern const TextPair RenameFailed;  // followed by "   (%d)"
extern const TextPair FileLocked;
extern const TextPair IncorrectDatabaseHeader;

// Refusals and failures of the name database and the report (the program's own additions).
extern const TextPair TooManyExtensions;       // %d = number of extensions
extern const TextPair ExtensionTableTooLong;   // %d = bytes
extern const TextPair FolderTooLong;           // %d = bytes
extern const TextPair DatabaseCreateFailed;    // %s = file name, %s = reason
extern const TextPair DatabaseWriteFailed;     // %s = reason
extern const TextPair DatabaseSyncFailed;      // %s = reason
extern const TextPair ReportSaveFailed;        // %s = file name, %s = reason
extern const TextPair FolderOpenFailed;        // %s = folder, %s = reason
extern const TextPair DatabaseForeignFolder;   // %s = file name, %s = the folder it names
extern const TextPair DatabaseCutShort;        // %s = file name
extern const TextPair DatabaseDamaged;         // %s = file name
extern const TextPair DatabaseRepaired;        // %s = file name
extern const TextPair FolderListingFailed;     // %s = folder, %s = reason
extern const TextPair FolderBusy;              // %s = folder
extern const TextPair FolderMoved;             // %s = folder
extern const TextPair OutputChanged;           // %s = file name
extern const TextPair ReportAppeared;          // %s = file name
extern const TextPair ReportNotOurs;           // %s = file name
extern const TextPair DatabaseUnreadable;      // %s = file name, %s = reason
extern const TextPair DatabaseRecordsDamaged;  // %s = file name
extern const TextPair DatabaseNotReplaced;
extern const TextPair OutputNotDeleted;     // %s = file name, %s = reason
extern const TextPair DatabaseChangedKept;  // %s = file name
extern const TextPair DatabaseOtherKept;    // %s = file name
extern const TextPair ReportUnreadable;     // %s = file name, %s = reason
extern const TextPair RestoreSyncFailed;    // %s = reason

// Loading names, and folder trees.
extern const TextPair TreeTooDeep;  // %d = the deepest level entered
extern const TextPair TreeFolderChanged;
extern const TextPair TreeDatabaseNotOwn;      // %s = file name, %s = the folder it names
extern const TextPair TreeDatabaseUnreadable;  // %s = file name
extern const TextPair TreeDeclined;
extern const TextPair TreeNotReached;
extern const TextPair MissingPaths;
extern const TextPair NotFound;          // %s = path, %s = reason
extern const TextPair FolderAmongFiles;  // %s = path
extern const TextPair FilesInOneFolder;

// Why a single file was not renamed (shown beside its row).
extern const TextPair ReasonNotStorable;
extern const TextPair ReasonBadRecordName;
extern const TextPair ReasonBadExtensionNumber;
extern const TextPair ReasonDatabaseStopped;
extern const TextPair ReasonNameTaken;
extern const TextPair ReasonFormerNameTaken;
extern const TextPair ReasonSameTarget;
extern const TextPair ReasonTooLong;
extern const TextPair ReasonGone;
extern const TextPair ReasonReservedName;
extern const TextPair ReasonNotText;
extern const TextPair ReasonRecordNamesAnOutput;

// --- Report ------------------------------------------------------------------------------
extern const TextPair ReportConverting;
extern const TextPair ReportWithCyrillicToLatin;
// Item k of a list has its English text at 2k and its Russian text at 2k + 1.
extern const char* const WeekdayNames[14];  // Sunday first
extern const char* const MonthNames[24];    // January first

inline const char* Weekday(int day) {
    return WeekdayNames[day * 2 + LanguageIndex()];
}
inline const char* Month(int month1to12) {
    return MonthNames[(month1to12 - 1) * 2 + LanguageIndex()];
}

}  // namespace orvanta::texts
