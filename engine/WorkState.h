#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ExtensionList.h"
#include "engine/Options.h"

namespace orvanta {

// The 32-bit data value of every row of the list view.
enum class RowKind : std::int32_t {
    SourceRow = 0,      // a file that will be renamed (its current name)
    NewNameRow = 1,     // the name it will get; always right after its SourceRow
    UnchangedRow = -2,  // a loaded name with nothing to transliterate
};

enum class WorkMode : std::uint8_t { Conversion = 0, Restore = 1 };

// A loaded name. In conversion mode `name` is the bare file name as the file system spells
// it and `value` is whatever the loader attached (the file size for a folder). In restore
// mode see RestoreEntry.
struct SourceName {
    std::string name;
    std::uint32_t value = 0;
};

// Which row a RenameList entry belongs to and which extension it has. The row index is not
// narrowed to 16 bits, so lists of any length can be addressed.
struct RenameTag {
    std::int32_t row = -1;
    std::uint32_t extension = 0;  // position in the finished ExtensionList; 0 for none
};

// One file whose name changes. The three parts keep their meaning: the dot-extension ("" or
// "." + extension), the old base name and the new base name.
struct RenameEntry {
    std::string dotExtension;
    std::string oldBase;
    std::string newBase;
    RenameTag tag;

    std::string oldName() const { return oldBase + dotExtension; }
    std::string newName() const { return newBase + dotExtension; }
    // The entry as one text: dot-extension, CR, old base name, CR, new base name.
    std::string joined() const { return dotExtension + '\r' + oldBase + '\r' + newBase; }
};

// One file listed by a database load: the name it carries now and the name it gets back.
struct RestoreEntry {
    std::string currentName;
    std::string formerName;
    std::int32_t row = -1;  // list-view index of its SourceRow
    // Empty when the entry can be restored; otherwise why not (the record cannot be used).
    std::string refusal;
};

// The one working state shared by the engine and whichever front end drives it.
struct WorkState {
    WorkMode workMode = WorkMode::Conversion;
    std::string workingFolder;  // canonical absolute path, ends with "/"
    std::string productName = "Orvanta";
    std::string databasePath;

    std::vector<SourceName> sourceNames;     // conversion
    std::vector<RestoreEntry> restoreNames;  // restore: what a database load listed
    ExtensionList extensionList;
    std::vector<RenameEntry> renameList;
    std::vector<std::string> storedExtensions;  // restore: [0] "", then "." + each extension
    std::uint16_t plannedCount = 0;             // from the loaded database's header

    bool listPending = false;
    std::int32_t pendingCount = 0;
    std::int32_t errorCount = 0;
    std::int32_t firstErrorRow = -1;

    Options options;

    std::string reportPath() const { return workingFolder + productName + ".rtf"; }
    std::string databaseFilePath() const { return workingFolder + productName + ".vesk"; }
    std::string reportName() const { return productName + ".rtf"; }
    std::string databaseName() const { return productName + ".vesk"; }
};

}  // namespace orvanta
