#pragma once

// What a conversion or a restore will do, name by name, and what it did.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ExtensionList.h"
#include "engine/NameStore.h"

namespace orvanta {

enum class PlanKind : std::uint8_t { Conversion, Restore };

// What the preview expects for one name.
enum class Verdict : std::uint8_t {
    Unchanged,        // nothing to convert: never renamed
    Rename,           // will be renamed (a restore: renamed back)
    WillFail,         // will not be renamed, for the entry's reason
    AlreadyRestored,  // a restore: the file carries its former name already
};

// Why a name will not be, or was not, renamed.
enum class Reason : std::uint8_t {
    None,
    NameTaken,           // the new name is taken by a file, folder or link that stays
    SameTarget,          // a name earlier in the list gets the same new name
    NotRecordable,       // the name database cannot hold the name exactly
    TooLong,             // the new name is too long for the file system
    Gone,                // the file is not there
    ReservedName,        // the new name is the report's or the name database's
    BadRecord,           // a database record that names no plain file
    BadExtensionNumber,  // a database record whose extension is not in the table
    DatabaseStopped,     // a write to the name database failed before this file
    SystemError,         // the rename failed; the entry's error says why
    NotText,             // the name holds Russian letters among bytes that are not UTF-8
};

// What a run did with one name.
enum class Result : std::uint8_t { NotRun, Renamed, Failed, Unchanged, AlreadyRestored };

// One name of a plan, small and of fixed size: the name itself lives in the plan's arena.
struct PlanEntry {
    std::uint32_t nameOffset = 0;
    std::uint32_t extension = 0;   // extension number (see Plan)
    std::uint16_t nameLength = 0;  // conversion: the whole name; restore: the former base name
    std::uint16_t baseLength = 0;  // conversion: the base name's part of it
    Verdict verdict = Verdict::Unchanged;
    Reason reason = Reason::None;  // with WillFail
    Result result = Result::NotRun;
    Reason failure = Reason::None;  // with Failed
    std::int16_t error = 0;         // errno of a failed rename (failure SystemError)
    std::uint8_t flags = 0;         // kFolderEntry...
};
// The entry is a folder's name (a tree's subfolder): converted whole, never split at a dot.
constexpr std::uint8_t kFolderEntry = 1;
static_assert(sizeof(PlanEntry) <= 20, "a plan entry is kept small: there may be millions");

// What the reader found wrong with a name database.
struct DatabaseDamage {
    bool tableCutShort = false;         // the extension table is shorter than the header says
    bool tableLengthRepaired = false;   // the records only read under another table length
    bool folderLengthRepaired = false;  // the folder's length byte was wrong
    bool lastRecordCutShort = false;
    std::uint64_t badRecords = 0;  // records that cannot be read as a name

    bool any() const {
        return tableCutShort || tableLengthRepaired || folderLengthRepaired || lastRecordCutShort ||
               badRecords > 0;
    }
};

// The database a restore plan was loaded from.
struct DatabaseFacts {
    std::string name;  // its file name in the folder
    std::uint16_t plannedCount = 0;
    std::uint64_t size = 0;
    std::uint64_t contentHash = 0;  // to tell it again among other databases
    DatabaseDamage damage;
};

// The names of a conversion or a restore in the order the run takes them, each with the
// preview's verdict and the run's result. A conversion entry keeps the file's name as it is
// now; a restore entry keeps the former base name and its extension number. The other name
// is computed when asked for, so a plan costs little more than its names.
class Plan {
public:
    explicit Plan(PlanKind kind = PlanKind::Conversion) : m_kind(kind) {}

    PlanKind kind() const { return m_kind; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const PlanEntry& entry(std::size_t i) const { return m_entries[i]; }
    PlanEntry& entry(std::size_t i) { return m_entries[i]; }
    const std::vector<PlanEntry>& entries() const { return m_entries; }

    // The name as the entry keeps it: a conversion's whole name, a restore's former base.
    std::string_view storedName(std::size_t i) const {
        return m_names.at(m_entries[i].nameOffset, m_entries[i].nameLength);
    }
    // The base name: a conversion's current one, a restore's former one.
    std::string_view base(std::size_t i) const;
    // "" or "." followed by the extension.
    std::string_view dotExtension(std::size_t i) const;
    // The name the file carries now, and the name the plan gives it.
    void sourceName(std::size_t i, std::string& out) const;
    void targetName(std::size_t i, std::string& out) const;
    std::string sourceName(std::size_t i) const;
    std::string targetName(std::size_t i) const;

    // A conversion: the extensions of the names that change, numbered by their position.
    const ExtensionList& extensions() const { return m_extensions; }
    ExtensionList& extensions() { return m_extensions; }
    // A restore: [0] "", then "." followed by each extension of the database's table.
    const std::vector<std::string>& storedExtensions() const { return m_stored; }
    std::vector<std::string>& storedExtensions() { return m_stored; }
    DatabaseFacts& database() { return m_database; }
    const DatabaseFacts& database() const { return m_database; }

    // Appends an entry for a name (conversion) or a former base name (restore).
    PlanEntry& add(std::string_view name);
    // Whether another name of this length fits.
    bool hasRoomFor(std::size_t length) const { return m_names.hasRoomFor(length); }
    void reserve(std::size_t count) { m_entries.reserve(count); }
    // Sorts the entries by their source names in the order a file manager shows them. pump,
    // when given, runs now and then, so that a window can stay responsive.
    void sortByName(const std::function<void()>& pump = {});
    void clear();

    struct Counts {
        std::size_t toRename = 0;
        std::size_t willFail = 0;
        std::size_t unchanged = 0;
        std::size_t alreadyRestored = 0;
        std::size_t renamed = 0;
        std::size_t failed = 0;
    };
    Counts counts() const;

private:
    PlanKind m_kind;
    NameArena m_names;
    std::vector<PlanEntry> m_entries;
    ExtensionList m_extensions;
    std::vector<std::string> m_stored{std::string()};
    DatabaseFacts m_database;
};

}  // namespace orvanta
