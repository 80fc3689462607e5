#pragma once

// The name database: the binary file that makes a conversion reversible.
//
//   header   10 bytes: "Vesk", 2, '0', planned count (u16 LE), extension table length (u8),
//            folder length (u8)
//   folder   ScrambleName of the working folder (Windows-1251, ends with "/")
//   table    the extensions (Windows-1251, no dots) joined with CR, stored plain
//   records  until the end: name length (u8), extension number (u8), ScrambleName of the
//            former base name (Windows-1251)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

constexpr std::size_t kDatabaseHeaderSize = 10;
constexpr std::size_t kDatabaseFieldLimit = 255;

struct DatabaseHeader {
    std::uint16_t plannedCount = 0;
    std::uint8_t extensionTableLength = 0;
    std::uint8_t folderLength = 0;
};

// Same length out as in; no key, the same for every database.
std::string ScrambleName(std::string_view bytes);
std::string UnscrambleName(std::string_view bytes);
void UnscrambleNameInto(std::string_view bytes, std::string& out);

std::string EncodeDatabaseHeader(const DatabaseHeader& header);
// True only for exactly 10 bytes that start with "Vesk", 2, '0'.
bool DecodeDatabaseHeader(std::string_view bytes, DatabaseHeader& header);

// One record; the name is cut to its first 255 bytes.
std::string EncodeNameRecord(std::string_view formerBaseCp1251, std::uint8_t extensionNumber);
// The same, written into out (which is replaced).
void EncodeNameRecordInto(std::string_view formerBaseCp1251, std::uint8_t extensionNumber,
                          std::string& out);

// Splits the extension table into lines at CR, LF or CR LF; a break at the very end starts
// no further line.
std::vector<std::string> SplitExtensionTable(std::string_view table);

struct NameRecord {
    std::string formerBase;  // Windows-1251, unscrambled
    std::uint8_t extensionNumber = 0;
};

enum class DatabaseReadStatus {
    Ok,
    BadHeader,       // not a name database (or not 10 bytes long)
    FolderCutShort,  // the folder part is shorter than the header says
    TableCutShort,   // the extension table is shorter than the header says
};

struct DatabaseContents {
    DatabaseHeader header;
    std::string folder;                   // Windows-1251, unscrambled
    std::vector<std::string> extensions;  // Windows-1251, without dots, in table order
    std::vector<NameRecord> records;
    bool lastRecordCutShort = false;  // a record broken off by the end of the file
    std::uint64_t emptyRecords = 0;   // records of no name, left out
};

DatabaseReadStatus ReadDatabase(std::string_view file, DatabaseContents& out);

// The parts of a database before its records.
struct DatabaseHead {
    DatabaseHeader header;
    std::string folder;                   // Windows-1251, unscrambled
    std::vector<std::string> extensions;  // Windows-1251, without dots, in table order
    std::size_t recordsStart = 0;         // offset of the first record
};

// What the reader found wrong with the records.
struct RecordDamage {
    bool lastRecordCutShort = false;
    std::uint64_t emptyRecords = 0;  // a record of no name: what a run of zero bytes gives
};

// Reads the head; on Ok, visit is called for each record with the name's scrambled bytes
// and its extension number. Records that cannot be names are counted in damage rather than
// visited, so that a damaged tail costs no memory.
DatabaseReadStatus ReadDatabaseHead(std::string_view file, DatabaseHead& head);

// The same, for a database that should name folderCp1251: when the folder's length byte is
// damaged but that folder begins the head and every record reads cleanly after it, the head
// is read with the length repaired (folderRepaired) and names that folder.
DatabaseReadStatus ReadDatabaseHeadFor(std::string_view file, std::string_view folderCp1251,
                                       DatabaseHead& head, bool& folderRepaired);

// Whether the records read cleanly from where the head puts them to the end of the file:
// none cut short or empty, every extension number in the table, no name that holds a control
// character or "/".
bool RecordsReadCleanly(std::string_view file, const DatabaseHead& head);

// The head as a restore reads it, from what ReadDatabaseHead found (Ok or TableCutShort):
// when the records do not read cleanly, the extension table's length is repaired if exactly
// one other length reads cleanly. When the records are whole in form (a length and a known
// extension each) to the end, or to a last record cut short, the table's length is taken to
// be right, and another length must read more of them cleanly. False when the table is cut
// short and no length repairs it; repaired tells whether a length was repaired. Whoever
// judges a database by its records reads it this way, so that every reader sees the records
// a restore would see.
bool ReadHeadAsRestoreDoes(std::string_view file, DatabaseReadStatus status, DatabaseHead& head,
                           bool& repaired);

template <typename Visit>
void ForEachDatabaseRecord(std::string_view file, std::size_t start, RecordDamage& damage,
                           Visit&& visit) {
    std::size_t pos = start;
    while (pos < file.size()) {
        if (file.size() - pos < 2) {
            damage.lastRecordCutShort = true;
            return;
        }
        const auto length = static_cast<unsigned char>(file[pos]);
        const auto extension = static_cast<std::uint8_t>(file[pos + 1]);
        if (file.size() - pos - 2 < length) {
            damage.lastRecordCutShort = true;
            return;
        }
        if (length == 0) {
            ++damage.emptyRecords;
        } else {
            visit(file.substr(pos + 2, length), extension);
        }
        pos += 2 + static_cast<std::size_t>(length);
    }
}

// Whether a stored folder names the given folder, byte for byte.
bool SameStoredFolder(std::string_view stored, std::string_view folderCp1251);

}  // namespace orvanta
