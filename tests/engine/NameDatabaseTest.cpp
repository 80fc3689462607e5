/*
 * Checks the on-disk pieces of the name database. Scrambling keeps a name's length and round-trips
 * it. The header is a fixed ten-byte block, and each name record is a length byte, an extension
 * byte and the scrambled name. The extension table splits into lines, and a reader lists what a
 * damaged file still holds. Stored folder paths are compared byte for byte.
 */
#include <gtest/gtest.h>

#include "engine/NameDatabase.h"

namespace orvanta {
namespace {

TEST(Scramble, RoundTripsEveryLengthAndHidesTheText) {
    for (std::size_t n = 0; n <= 255; ++n) {
        std::string plain;
        for (std::size_t i = 0; i < n; ++i) {
            // The bytes depend on both position and length, so each length gets its own text.
            plain += static_cast<char>((i * 37 + n) & 0xFF);
        }
        const std::string scrambled = ScrambleName(plain);
        // Scrambling never changes the length, so a record's length byte can describe the plain
        // name.
        ASSERT_EQ(scrambled.size(), n);
        ASSERT_EQ(UnscrambleName(scrambled), plain) << "length " << n;
    }
    EXPECT_NE(ScrambleName("/home/user/"), "/home/user/");
    EXPECT_EQ(ScrambleName(""), "");
}

TEST(DatabaseHeader, LaysOutTenBytes) {
    DatabaseHeader header;
    header.plannedCount = 0x1234;
    header.extensionTableLength = 7;
    header.folderLength = 200;
    const std::string bytes = EncodeDatabaseHeader(header);
    // The header is a six-byte lead, then the planned count low byte first (0x1234 gives 0x34
    // 0x12), then the table length and the folder length. The literal is split after \x02 so the
    // following 0 is not read as part of that hex escape.
    EXPECT_EQ(bytes, std::string("Vesk\x02"
                                 "0\x34\x12\x07\xC8",
                                 10));
    DatabaseHeader back;
    ASSERT_TRUE(DecodeDatabaseHeader(bytes, back));
    EXPECT_EQ(back.plannedCount, 0x1234);
    EXPECT_EQ(back.extensionTableLength, 7);
    EXPECT_EQ(back.folderLength, 200);
    // A header must be exactly ten bytes: nine is too short and eleven is rejected too.
    EXPECT_FALSE(DecodeDatabaseHeader(bytes.substr(0, 9), back));
    EXPECT_FALSE(DecodeDatabaseHeader(bytes + "x", back));
}

TEST(NameRecord, LengthExtensionAndScrambledName) {
    const std::string record = EncodeNameRecord("\xD9\xF3\xEA\xE0", 3);
    ASSERT_EQ(record.size(), 6u);
    // The first byte is the name's length and the second is the extension number passed in.
    EXPECT_EQ(record[0], 4);
    EXPECT_EQ(record[1], 3);
    EXPECT_EQ(UnscrambleName(record.substr(2)), "\xD9\xF3\xEA\xE0");
    // A 300-byte name is clipped to 255 bytes, the most a length byte holds, plus the two leading
    // bytes: 257.
    EXPECT_EQ(EncodeNameRecord(std::string(300, 'a'), 0).size(), 257u);
    for (std::size_t n = 0; n <= 255; ++n) {
        std::string name;
        for (std::size_t i = 0; i < n; ++i) {
            name += static_cast<char>(0x80 + (i * 7) % 128);
        }
        // The name part is plain ScrambleName output whatever the extension number, for lengths 0
        // through 255.
        ASSERT_EQ(EncodeNameRecord(name, 9).substr(2), ScrambleName(name)) << "length " << n;
    }
}

// One case pairs a raw table with the lines it must split into.
struct SplitCase {
    const char* table;
    std::vector<std::string> lines;
};

class ExtensionTableSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ExtensionTableSplit, BreaksAtCrLfOrBoth) {
    EXPECT_EQ(SplitExtensionTable(GetParam().table), GetParam().lines);
}

// "\r\n" is a single break, while "\r\r" leaves an empty line between. A break at the very end
// adds no empty line, yet a lone "\r" still yields one empty line.
INSTANTIATE_TEST_SUITE_P(Tables, ExtensionTableSplit,
                         ::testing::Values(SplitCase{"doc\rtxt", {"doc", "txt"}},
                                           SplitCase{"doc\ntxt", {"doc", "txt"}},
                                           SplitCase{"doc\r\ntxt", {"doc", "txt"}},
                                           SplitCase{"doc\r\rtxt", {"doc", "", "txt"}},
                                           SplitCase{"doc\r", {"doc"}}, SplitCase{"txt", {"txt"}},
                                           SplitCase{"\r", {""}}));

TEST(ReadDatabase, RecordCutShortAtTheEndIsFlagged) {
    DatabaseHeader header;
    header.folderLength = 2;
    // The header, then the scrambled two-byte folder, one whole record, and a record that claims
    // nine bytes but has only three. The literal is split so \x00 does not swallow the hex letters
    // abc.
    const std::string file = EncodeDatabaseHeader(header) + ScrambleName("/x") +
                             EncodeNameRecord("ab", 0) +
                             std::string(
                                 "\x09\x00"
                                 "abc",
                                 5);
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(file, contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.folder, "/x");
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].formerBase, "ab");
    EXPECT_TRUE(contents.lastRecordCutShort);

    // A lone length byte at the end is cut short too.
    ASSERT_EQ(ReadDatabase(file.substr(0, file.size() - 4), contents), DatabaseReadStatus::Ok);
    EXPECT_EQ(contents.records.size(), 1u);
    EXPECT_TRUE(contents.lastRecordCutShort);
}

// A record of no name is not a name: a run of zero bytes reads as such records, so they are
// counted as damage rather than kept, and cost no memory.
TEST(ReadDatabase, EmptyNameRecordsAreCountedNotKept) {
    DatabaseHeader header;
    const std::string file = EncodeDatabaseHeader(header) + EncodeNameRecord("ab", 0) +
                             std::string(1000, '\0') + EncodeNameRecord("cd", 0);
    DatabaseContents contents;
    ASSERT_EQ(ReadDatabase(file, contents), DatabaseReadStatus::Ok);
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[0].formerBase, "ab");
    EXPECT_EQ(contents.records[1].formerBase, "cd");
    // The 1000 zero bytes read as 500 two-byte records of length 0, which are counted but not
    // kept.
    EXPECT_EQ(contents.emptyRecords, 500u);
    EXPECT_FALSE(contents.lastRecordCutShort);
}

// Two paths that differ in any byte, letter case included, are two folders here.
TEST(StoredFolder, ComparedByteForByte) {
    EXPECT_TRUE(SameStoredFolder("/home/user/", "/home/user/"));
    EXPECT_FALSE(SameStoredFolder("/Home/User/", "/home/user/"));
    EXPECT_FALSE(SameStoredFolder("/home/user", "/home/user/"));
    EXPECT_FALSE(SameStoredFolder("/\xC0/", "/\xE0/"));
    EXPECT_TRUE(SameStoredFolder("/\xC0/", "/\xC0/"));
}

}  // namespace
}  // namespace orvanta
