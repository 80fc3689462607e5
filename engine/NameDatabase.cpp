#include "engine/NameDatabase.h"

#include <optional>

namespace orvanta {

namespace {

constexpr char kMagic[4] = {'V', 'e', 's', 'k'};
constexpr unsigned char kFormat1 = 2;
constexpr unsigned char kFormat2 = '0';
constexpr int kRotation = 3;

unsigned char RotateLeft(unsigned char b) {
    return static_cast<unsigned char>((b << kRotation) | (b >> (8 - kRotation)));
}

unsigned char RotateRight(unsigned char b) {
    return static_cast<unsigned char>((b >> kRotation) | (b << (8 - kRotation)));
}

// The permutation: reverse the bytes, then swap each pair (0,1), (2,3), ... It is its own
// inverse.
void Permute(std::string& s) {
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n / 2; ++i) {
        std::swap(s[i], s[n - 1 - i]);
    }
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        std::swap(s[i], s[i + 1]);
    }
}

void Unpermute(std::string& s) {
    const std::size_t n = s.size();
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        std::swap(s[i], s[i + 1]);
    }
    for (std::size_t i = 0; i < n / 2; ++i) {
        std::swap(s[i], s[n - 1 - i]);
    }
}

}  // namespace

std::string ScrambleName(std::string_view bytes) {
    std::string out(bytes);
    Permute(out);
    for (char& c : out) {
        c = static_cast<char>(RotateLeft(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string UnscrambleName(std::string_view bytes) {
    std::string out;
    UnscrambleNameInto(bytes, out);
    return out;
}

void UnscrambleNameInto(std::string_view bytes, std::string& out) {
    out.assign(bytes);
    for (char& c : out) {
        c = static_cast<char>(RotateRight(static_cast<unsigned char>(c)));
    }
    Unpermute(out);
}

std::string EncodeDatabaseHeader(const DatabaseHeader& header) {
    std::string out(kMagic, 4);
    out += static_cast<char>(kFormat1);
    out += static_cast<char>(kFormat2);
    out += static_cast<char>(header.plannedCount & 0xFF);
    out += static_cast<char>(header.plannedCount >> 8);
    out += static_cast<char>(header.extensionTableLength);
    out += static_cast<char>(header.folderLength);
    return out;
}

bool DecodeDatabaseHeader(std::string_view bytes, DatabaseHeader& header) {
    if (bytes.size() != kDatabaseHeaderSize || bytes.substr(0, 4) != std::string_view(kMagic, 4) ||
        static_cast<unsigned char>(bytes[4]) != kFormat1 ||
        static_cast<unsigned char>(bytes[5]) != kFormat2) {
        return false;
    }
    header.plannedCount = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[6]) |
                                                     (static_cast<unsigned char>(bytes[7]) << 8));
    header.extensionTableLength = static_cast<std::uint8_t>(bytes[8]);
    header.folderLength = static_cast<std::uint8_t>(bytes[9]);
    return true;
}

void EncodeNameRecordInto(std::string_view formerBaseCp1251, std::uint8_t extensionNumber,
                          std::string& out) {
    const std::string_view name = formerBaseCp1251.substr(0, kDatabaseFieldLimit);
    out.clear();
    out += static_cast<char>(name.size());
    out += static_cast<char>(extensionNumber);
    // ScrambleName written straight into the record: byte i of the result is byte j of the
    // reversed name, j being i's partner in the pair swap.
    const std::size_t n = name.size();
    out.resize(2 + n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i % 2 == 0 ? (i + 1 < n ? i + 1 : i) : i - 1;
        out[2 + i] = static_cast<char>(RotateLeft(static_cast<unsigned char>(name[n - 1 - j])));
    }
}

std::string EncodeNameRecord(std::string_view formerBaseCp1251, std::uint8_t extensionNumber) {
    std::string out;
    EncodeNameRecordInto(formerBaseCp1251, extensionNumber, out);
    return out;
}

std::vector<std::string> SplitExtensionTable(std::string_view table) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < table.size()) {
        const char c = table[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(table.substr(start, i - start));
            if (c == '\r' && i + 1 < table.size() && table[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
        ++i;
    }
    if (start < table.size()) {
        lines.emplace_back(table.substr(start));
    }
    return lines;
}

namespace {

// The head's folder and table, from where the header puts them.
DatabaseReadStatus ReadHeadAfterHeader(std::string_view file, DatabaseHead& head) {
    head.folder.clear();
    head.extensions.clear();
    head.recordsStart = 0;
    std::size_t pos = kDatabaseHeaderSize;
    if (file.size() - pos < head.header.folderLength) {
        return DatabaseReadStatus::FolderCutShort;
    }
    head.folder = UnscrambleName(file.substr(pos, head.header.folderLength));
    pos += head.header.folderLength;
    if (head.header.extensionTableLength != 0) {
        if (file.size() - pos < head.header.extensionTableLength) {
            return DatabaseReadStatus::TableCutShort;
        }
        head.extensions = SplitExtensionTable(file.substr(pos, head.header.extensionTableLength));
        pos += head.header.extensionTableLength;
    }
    head.recordsStart = pos;
    return DatabaseReadStatus::Ok;
}

}  // namespace

DatabaseReadStatus ReadDatabaseHead(std::string_view file, DatabaseHead& head) {
    head = DatabaseHead{};
    if (file.size() < kDatabaseHeaderSize ||
        !DecodeDatabaseHeader(file.substr(0, kDatabaseHeaderSize), head.header)) {
        return DatabaseReadStatus::BadHeader;
    }
    return ReadHeadAfterHeader(file, head);
}

DatabaseReadStatus ReadDatabaseHeadFor(std::string_view file, std::string_view folderCp1251,
                                       DatabaseHead& head, bool& folderRepaired) {
    folderRepaired = false;
    const DatabaseReadStatus status = ReadDatabaseHead(file, head);
    if (status == DatabaseReadStatus::BadHeader ||
        (status == DatabaseReadStatus::Ok && SameStoredFolder(head.folder, folderCp1251))) {
        return status;
    }
    // A damaged length byte of the folder: the folder's bytes begin the head all the same.
    // Taken only when the header's length does not read and the folder's own length reads
    // every record cleanly, so that a database written for another folder whose path
    // begins alike is never taken for this folder's.
    const std::size_t length = folderCp1251.size();
    if (length > kDatabaseFieldLimit || length == head.header.folderLength ||
        file.size() - kDatabaseHeaderSize < length ||
        file.substr(kDatabaseHeaderSize, length) != ScrambleName(folderCp1251) ||
        (status == DatabaseReadStatus::Ok && RecordsReadCleanly(file, head))) {
        return status;
    }
    DatabaseHead candidate;
    candidate.header = head.header;
    candidate.header.folderLength = static_cast<std::uint8_t>(length);
    if (ReadHeadAfterHeader(file, candidate) != DatabaseReadStatus::Ok ||
        candidate.recordsStart == file.size() || !RecordsReadCleanly(file, candidate)) {
        return status;
    }
    head = std::move(candidate);
    folderRepaired = true;
    return DatabaseReadStatus::Ok;
}

DatabaseReadStatus ReadDatabase(std::string_view file, DatabaseContents& out) {
    out = DatabaseContents{};
    DatabaseHead head;
    const DatabaseReadStatus status = ReadDatabaseHead(file, head);
    out.header = head.header;
    out.folder = std::move(head.folder);
    out.extensions = std::move(head.extensions);
    if (status != DatabaseReadStatus::Ok) {
        return status;
    }
    RecordDamage damage;
    ForEachDatabaseRecord(file, head.recordsStart, damage,
                          [&](std::string_view scrambled, std::uint8_t extension) {
                              out.records.push_back({UnscrambleName(scrambled), extension});
                          });
    out.lastRecordCutShort = damage.lastRecordCutShort;
    out.emptyRecords = damage.emptyRecords;
    return DatabaseReadStatus::Ok;
}

namespace {

// How the records read from where the head puts them. Clean: a length, an extension in the
// table, a name without control characters or "/". Whole in form: the same, names aside.
struct CleanReading {
    std::size_t records = 0;  // clean before the first that is not
    bool toEnd = false;       // every record clean, to the end of the file
    std::size_t formed = 0;   // whole in form before the first that is not
    // Every record whole in form up to the end, or up to a last one cut short: the table's
    // length is right, and what is wrong lies in the names or the file's end.
    bool formedToTail = false;
};

CleanReading ReadCleanly(std::string_view file, const DatabaseHead& head) {
    CleanReading reading;
    bool clean = true;
    std::size_t pos = head.recordsStart;
    std::string name;
    while (pos < file.size()) {
        if (file.size() - pos < 2) {
            reading.formedToTail = true;
            return reading;
        }
        const auto length = static_cast<unsigned char>(file[pos]);
        const auto extension = static_cast<unsigned char>(file[pos + 1]);
        if (length == 0 || extension > head.extensions.size()) {
            return reading;
        }
        if (file.size() - pos - 2 < length) {
            reading.formedToTail = true;
            return reading;
        }
        ++reading.formed;
        if (clean) {
            UnscrambleNameInto(file.substr(pos + 2, length), name);
            for (const char c : name) {
                clean = clean && static_cast<unsigned char>(c) >= 0x20 && c != '/';
            }
            reading.records += clean ? 1 : 0;
        }
        pos += 2 + static_cast<std::size_t>(length);
    }
    reading.formedToTail = true;
    reading.toEnd = clean;
    return reading;
}

// When the records do not read cleanly, the extension table's length byte may be damaged:
// looks for the one other length under which the table is text and the records read cleanly
// to the end, more than mustExceed of them. False when there is none, or more than one
// (nothing is guessed then).
bool RepairTableLength(std::string_view file, DatabaseHead& head, std::size_t mustExceed) {
    const std::size_t tableStart = kDatabaseHeaderSize + head.header.folderLength;
    if (file.size() < tableStart) {
        return false;
    }
    std::optional<DatabaseHead> found;
    for (std::size_t length = 0; length <= kDatabaseFieldLimit; ++length) {
        if (length == head.header.extensionTableLength || file.size() - tableStart < length) {
            continue;
        }
        const std::string_view table = file.substr(tableStart, length);
        // The table the program writes: extensions of printable text, one CR between them.
        bool text = table.empty() || (table.front() != '\r' && table.back() != '\r');
        for (std::size_t i = 0; text && i < table.size(); ++i) {
            const auto c = static_cast<unsigned char>(table[i]);
            text = c >= 0x20 || (c == '\r' && table[i + 1] != '\r');
        }
        if (!text) {
            continue;
        }
        DatabaseHead candidate = head;
        candidate.header.extensionTableLength = static_cast<std::uint8_t>(length);
        candidate.extensions = SplitExtensionTable(table);
        candidate.recordsStart = tableStart + length;
        // Only records that read cleanly tell a length apart; with none there is nothing to
        // recover.
        if (candidate.recordsStart == file.size()) {
            continue;
        }
        const CleanReading reading = ReadCleanly(file, candidate);
        if (!reading.toEnd || reading.records <= mustExceed) {
            continue;
        }
        if (found) {
            return false;
        }
        found = std::move(candidate);
    }
    if (!found) {
        return false;
    }
    head = std::move(*found);
    return true;
}

}  // namespace

bool RecordsReadCleanly(std::string_view file, const DatabaseHead& head) {
    return ReadCleanly(file, head).toEnd;
}

bool ReadHeadAsRestoreDoes(std::string_view file, DatabaseReadStatus status, DatabaseHead& head,
                           bool& repaired) {
    repaired = false;
    const bool tableCutShort = status == DatabaseReadStatus::TableCutShort;
    const CleanReading reading = tableCutShort ? CleanReading{} : ReadCleanly(file, head);
    if (tableCutShort || !reading.toEnd) {
        DatabaseHead candidate = head;
        if (tableCutShort) {
            candidate.extensions.clear();
        }
        // Records whole in form to the end, or to a last one cut short, say that the table's
        // length is right, and that a name or the file's end is damaged: another length is
        // taken only when it reads more of them cleanly.
        const std::size_t mustExceed = reading.formedToTail ? reading.formed : 0;
        repaired = RepairTableLength(file, candidate, mustExceed);
        if (repaired) {
            head = std::move(candidate);
        }
    }
    return !tableCutShort || repaired;
}

bool SameStoredFolder(std::string_view stored, std::string_view folderCp1251) {
    // Byte for byte: on this system two paths that differ only in letter case are two
    // folders.
    return stored == folderCp1251;
}

}  // namespace orvanta
