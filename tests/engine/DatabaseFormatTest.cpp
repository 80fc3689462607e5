/*
 * Checks the name database reader and writer against golden files, each described by a GoldenCase
 * giving its folder, extension table, planned count and records. ReadsTheGoldenFile parses a file
 * and compares every field, counting records with an empty name apart from the listed ones.
 * WritesTheGoldenBytes builds the bytes from the header, the scrambled folder, the joined table
 * and the encoded records, then checks them against the file. For the cut-short file only the
 * leading part is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/NameDatabase.h"
#include "platform/Cp1251.h"

namespace orvanta {
namespace {

// The golden files in tests/data are made by make_golden.py from the format's description,
// not by this program; reading and writing them byte for byte pins the format.

std::string ReadGolden(const std::string& name) {
    std::ifstream in(std::string(ORVANTA_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    // A file that fails to open reads as an empty string, so the later checks fail as well as the
    // expectation above.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string Cp1251(std::string_view utf8) {
    std::string out;
    EXPECT_TRUE(Utf8ToCp1251(utf8, out)) << utf8;
    return out;
}

// The 255-byte name of lengths.vesk.
std::string LongName() {
    const std::string alphabet =
        Cp1251("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    std::string name;
    for (std::size_t i = 0; i < 255; ++i) {
        // alphabet.size() counts Windows-1251 bytes, one per letter, so the index always stays in
        // range. For example, i = 10 with 69 bytes gives 70 % 69 = 1. The length of 255 is the
        // most a one-byte length field can hold.
        name += alphabet[(i * 7) % alphabet.size()];
    }
    return name;
}

struct GoldenRecord {
    std::string name;  // Windows-1251
    std::uint8_t extension;
};

struct GoldenCase {
    const char* file;
    std::string folder;  // Windows-1251
    std::vector<std::string> extensions;
    std::uint16_t plannedCount;
    std::vector<GoldenRecord> records;
    bool cutShort;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.file;
}

std::string JoinedTable(const std::vector<std::string>& extensions) {
    std::string table;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        // Carriage returns go between entries, never after the last one, so {"doc","jpg","txt"}
        // gives an 11-byte table and no extensions give an empty one.
        table += (i == 0 ? "" : "\r") + extensions[i];
    }
    return table;
}

class DatabaseFormat : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DatabaseFormat, ReadsTheGoldenFile) {
    const GoldenCase& golden = GetParam();
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(ReadGolden(golden.file), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.header.plannedCount, golden.plannedCount);
    EXPECT_EQ(contents.folder, golden.folder);
    EXPECT_EQ(contents.extensions, golden.extensions);
    // A record of no name can only be damage (no file has an empty name; a run of zero
    // bytes reads as such records): it is counted, not listed.
    std::vector<GoldenRecord> named;
    std::uint64_t empty = 0;
    for (const GoldenRecord& record : golden.records) {
        if (record.name.empty()) {
            ++empty;
        } else {
            named.push_back(record);
        }
    }
    // Only named records are expected in the list, in golden order, and the empty ones are checked
    // by count below.
    ASSERT_EQ(contents.records.size(), named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(contents.records[i].formerBase, named[i].name) << i;
        EXPECT_EQ(contents.records[i].extensionNumber, named[i].extension) << i;
    }
    EXPECT_EQ(contents.emptyRecords, empty);
    EXPECT_EQ(contents.lastRecordCutShort, golden.cutShort);
}

// The writer's pieces put together give the golden bytes (up to the record cut short, which
// no writer makes).
TEST_P(DatabaseFormat, WritesTheGoldenBytes) {
    const GoldenCase& golden = GetParam();
    const std::string table = JoinedTable(golden.extensions);
    DatabaseHeader header;
    header.plannedCount = golden.plannedCount;
    // Both lengths are stored in one byte, so they fit only while the table and folder stay under
    // 256 bytes.
    header.extensionTableLength = static_cast<std::uint8_t>(table.size());
    header.folderLength = static_cast<std::uint8_t>(golden.folder.size());
    // Only the folder is scrambled: the extension table goes in as plain bytes right after it.
    std::string written = EncodeDatabaseHeader(header) + ScrambleName(golden.folder) + table;
    std::string byScramble = written;
    for (const GoldenRecord& record : golden.records) {
        written += EncodeNameRecord(record.name, record.extension);
        // This is the record layout EncodeNameRecord must match: a length byte, the extension
        // number byte, then the scrambled name.
        byScramble += static_cast<char>(record.name.size());
        byScramble += static_cast<char>(record.extension);
        byScramble += ScrambleName(record.name);
    }
    EXPECT_EQ(byScramble, written);

    const std::string file = ReadGolden(golden.file);
    // The cut-short file holds extra bytes past the last whole record, so only its prefix can
    // equal what was written.
    if (golden.cutShort) {
        ASSERT_GT(file.size(), written.size());
        EXPECT_EQ(file.substr(0, written.size()), written);
    } else {
        EXPECT_EQ(file, written);
    }
}

// lengths.vesk has a planned count whose two bytes differ, so a swapped byte order would show. It
// also has names of 1, 0 and 255 bytes.
INSTANTIATE_TEST_SUITE_P(
    Golden, DatabaseFormat,
    ::testing::Values(
        GoldenCase{"empty.vesk", "/home/Empty/", {}, 0, {}, false},
        GoldenCase{"typical.vesk",
                   Cp1251("/home/user/Документы/"),
                   {"doc", "jpg", "txt"},
                   5,
                   {{Cp1251("Щука"), 3},
                    {Cp1251("Отчёт 2012"), 1},
                    {Cp1251("Жук"), 0},
                    {Cp1251("Фото на море"), 2}},
                   false},
        GoldenCase{
            "lengths.vesk",
            Cp1251("/tmp/Длинные имена/"),
            {"txt"},
            0x0102,
            {{Cp1251("Щукин"), 1}, {Cp1251("я"), 0}, {"", 1}, {LongName(), 1}, {Cp1251("Ёж"), 0}},
            false},
        GoldenCase{
            "cut-short.vesk", Cp1251("/srv/Архив/"), {"txt"}, 2, {{Cp1251("Щука"), 1}}, true}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        std::string name = info.param.file;
        // The test name is the file name up to its first dot, with hyphens removed, so
        // "cut-short.vesk" becomes "cutshort".
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

}  // namespace
}  // namespace orvanta
