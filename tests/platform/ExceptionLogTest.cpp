/*
 * Tests ExceptionLog and the locale text helpers it relies on. A log entry is the program name,
 * the local date and time, an eight-digit upper-case hex code and the failure text, joined by tabs
 * and ended by a lone carriage return. FixedLog pins both the clock and the "C" locale, so each
 * expected string is exact. Further tests cover the midnight rule of FormatTime, the dot and
 * 260-character cut of FailureText, and how append handles new folders, later runs, unwritable
 * places and symbolic links. The last part checks conversion between UTF-8 and a locale's
 * character set.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <ostream>
#include <string>

#include "platform/ExceptionLog.h"
#include "platform/LocaleText.h"
#include "platform/ProgramLocations.h"
#include "support/TempFolder.h"

namespace orvanta {
namespace {

using test::TempFolder;

// mktime reads the fields as local wall-clock time, and tm_isdst = -1 lets it work out daylight
// saving, so the hour given is the hour the log prints. Milliseconds are added afterwards because
// time_t holds whole seconds only.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second, int millisecond = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t)) +
           std::chrono::milliseconds(millisecond);
}

// A log in the "C" locale (date %m/%d/%y, time %H:%M:%S) with a clock that stands still.
ExceptionLog FixedLog(const std::string& path, std::chrono::system_clock::time_point now) {
    ExceptionLog log(path, "orvanta", "C");
    // The lambda captures now by value, so the log that FixedLog returns keeps reporting the same
    // instant after the copy.
    log.setClock([now] { return now; });
    return log;
}

TEST(ExceptionLog, EntryHasTheFieldsInOrder) {
    const ExceptionLog log = FixedLog("/unused", LocalTime(2025, 3, 7, 14, 5, 9));
    // The code is zero-padded to eight hex digits: 0xAB prints as 000000AB. An empty message stays
    // empty and gets no dot.
    EXPECT_EQ(log.entry(0x0040A1F3, "Disk full"),
              "orvanta\t03/07/25 14:05:09\t0040A1F3\tDisk full.\r");
    EXPECT_EQ(log.entry(0xAB, ""), "orvanta\t03/07/25 14:05:09\t000000AB\t\r");
    EXPECT_EQ(log.entry(0xFFFFFFFF, "x"), "orvanta\t03/07/25 14:05:09\tFFFFFFFF\tx.\r");
}

struct TimeCase {
    const char* name;
    int hour, minute, second, millisecond;
    const char* expected;
};

// Stable, readable test names.
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class LogTimes : public ::testing::TestWithParam<TimeCase> {};

// Only a time of exactly 00:00:00.000 drops the time part. At 500 ms past midnight, where the
// seconds still print as 00:00:00, the time is still written.
TEST_P(LogTimes, TimeLeftOutOnlyAtExactlyMidnight) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(ExceptionLog::FormatTime(
                  LocalTime(2024, 12, 31, c.hour, c.minute, c.second, c.millisecond), "C"),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, LogTimes,
    ::testing::Values(TimeCase{"Midnight", 0, 0, 0, 0, "12/31/24"},
                      TimeCase{"HalfSecondPast", 0, 0, 0, 500, "12/31/24 00:00:00"},
                      TimeCase{"OneSecondPast", 0, 0, 1, 0, "12/31/24 00:00:01"},
                      TimeCase{"Noon", 12, 0, 0, 0, "12/31/24 12:00:00"},
                      TimeCase{"LastSecond", 23, 59, 59, 999, "12/31/24 23:59:59"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string message;
    std::string expected;
};

// Stable, readable test names.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureTexts : public ::testing::TestWithParam<TextCase> {};

// Traces: 259 'a' plus the dot is exactly 260 characters and is kept whole. With 260 'a' the dot
// would be the 261st character, so it is cut. With 258 'a', three emoji and the dot (262
// characters), the first 260 keep two whole emoji.
TEST_P(FailureTexts, DotAddedThenCutTo260Characters) {
    EXPECT_EQ(ExceptionLog::FailureText(GetParam().message), GetParam().expected);
}

std::string Repeat(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += unit;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FailureTexts,
    ::testing::Values(TextCase{"Empty", "", ""}, TextCase{"AddsDot", "Bad value", "Bad value."},
                      TextCase{"KeepsDot", "Done.", "Done."},
                      TextCase{"OtherEnding", "Why?", "Why?."},
                      // Line breaks inside the message stay in the entry's last field.
                      TextCase{"KeepsLineBreaks", "first\nsecond\rthird", "first\nsecond\rthird."},
                      TextCase{"Exactly260", Repeat("a", 259), Repeat("a", 259) + "."},
                      TextCase{"DotFallsOff", Repeat("a", 260), Repeat("a", 260)},
                      TextCase{"LongAscii", Repeat("a", 400), Repeat("a", 260)},
                      // Two-byte letters count as one character each and are never split.
                      TextCase{"Cyrillic", Repeat("Ж", 300), Repeat("Ж", 260)},
                      TextCase{"CutBeforeMultiByte", Repeat("a", 259) + "ЖЖ",
                               Repeat("a", 259) + "Ж"},
                      TextCase{"FourByte", Repeat("a", 258) + "😀😀😀", Repeat("a", 258) + "😀😀"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both entries fall exactly at midnight, so they carry the date alone. The second log object adds
// to the file instead of truncating it. The "\n" inside the message is kept, and only '\r'
// separates the entries.
TEST(ExceptionLog, AppendsAcrossRunsWithCarriageReturnsOnly) {
    TempFolder folder;
    const std::string path = folder.path() + "orvanta.log";
    const auto now = LocalTime(2025, 3, 7, 0, 0, 0);
    ASSERT_TRUE(FixedLog(path, now).append(0x0040A1F3, "first"));
    // A later run: a new log object on the same file.
    ASSERT_TRUE(FixedLog(path, now).append(0x00000010, "second\nline"));
    EXPECT_EQ(folder.read("orvanta.log"),
              "orvanta\t03/07/25\t0040A1F3\tfirst.\r"
              "orvanta\t03/07/25\t00000010\tsecond\nline.\r");
}

// Neither state/ nor state/orvanta exists beforehand; append must create both before writing the
// file.
TEST(ExceptionLog, CreatesTheFolderOfAPerUserLog) {
    TempFolder folder;
    const std::string path = folder.path() + "state/orvanta/orvanta.log";
    EXPECT_TRUE(FixedLog(path, LocalTime(2025, 1, 2, 3, 4, 5)).append(1, "x"));
    EXPECT_EQ(folder.read("state/orvanta/orvanta.log"),
              "orvanta\t01/02/25 03:04:05\t00000001\tx.\r");
}

// The path runs through the regular file "plain", so append fails and reports it with false
// instead of an error. The blocking file keeps its content.
TEST(ExceptionLog, UnwritablePlaceIsPassedOverQuietly) {
    TempFolder folder;
    folder.write("plain", "keep");
    EXPECT_FALSE(FixedLog(folder.path() + "plain/orvanta.log", LocalTime(2025, 1, 1, 1, 1, 1))
                     .append(1, "lost"));
    // A folder sitting where the log file should be also makes append return false.
    folder.makeFolder("orvanta.log");  // a folder in the file's place
    EXPECT_FALSE(
        FixedLog(folder.path() + "orvanta.log", LocalTime(2025, 1, 1, 1, 1, 1)).append(1, "lost"));
    EXPECT_EQ(folder.read("plain"), "keep");
}

// The link at the log's path is replaced by a regular file holding the entry, and the file the
// link pointed to is left unchanged.
TEST(ExceptionLog, SymbolicLinkIsReplacedNotWrittenThrough) {
    TempFolder folder;
    folder.write("elsewhere", "untouched");
    ASSERT_EQ(
        ::symlink((folder.path() + "elsewhere").c_str(), (folder.path() + "orvanta.log").c_str()),
        0);
    EXPECT_TRUE(
        FixedLog(folder.path() + "orvanta.log", LocalTime(2025, 1, 1, 1, 1, 1)).append(2, "x"));
    EXPECT_EQ(folder.read("elsewhere"), "untouched");
    struct stat st {};
    ASSERT_EQ(::lstat((folder.path() + "orvanta.log").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(folder.read("orvanta.log"), "orvanta\t01/01/25 01:01:01\t00000002\tx.\r");
}

// A path made only of blanks counts as no path and selects the executable's own path with ".log".
// Any other path is kept exactly as given.
TEST(ExceptionLog, BlankPathMeansTheExecutablesLog) {
    EXPECT_EQ(ExceptionLog("  ", "orvanta").path(), WithExtension(ExecutablePath(), ".log"));
    EXPECT_EQ(ExceptionLog("/var/x.log", "orvanta").path(), "/var/x.log");
}

// --- The locale's character set ------------------------------------------------------------

struct EncodingCase {
    const char* name;
    std::string utf8;
    const char* codeset;
    std::string expected;
};

// Stable, readable test names.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class LocaleEncodings : public ::testing::TestWithParam<EncodingCase> {};

// Cases: UTF-8 text passes through, but invalid bytes become '?'. An ASCII codeset still gets the
// UTF-8 bytes unchanged. For CP1251 and KOI8-R, each character with no byte in that set becomes
// one '?', while tabs and ASCII stay as they are.
TEST_P(LocaleEncodings, WritesTheLocalesBytes) {
    EXPECT_EQ(Utf8ToCodeset(GetParam().utf8, GetParam().codeset), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, LocaleEncodings,
    ::testing::Values(EncodingCase{"Utf8", "Ошибка ü", "UTF-8", "Ошибка ü"},
                      EncodingCase{"AsciiKeepsUtf8", "Ошибка", "ANSI_X3.4-1968", "Ошибка"},
                      EncodingCase{"StrayBytes", "a\xD0z\xFF", "UTF-8", "a?z?"},
                      EncodingCase{"Cp1251", "Жук.", "CP1251", "\xC6\xF3\xEA."},
                      EncodingCase{"Cp1251Lacks", "Жü€", "CP1251", "\xC6?\x88"},
                      EncodingCase{"Koi8r", "Жук", "KOI8-R", "\xF6\xD5\xCB"},
                      EncodingCase{"Koi8rLacks", "ü\tx", "KOI8-R", "?\tx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocaleText, ReadsTheLocalesBytes) {
    // In the reverse direction too, a byte that is invalid in the named set becomes '?'.
    EXPECT_EQ(CodesetToUtf8("\xC6\xF3\xEA", "CP1251"), "Жук");
    EXPECT_EQ(CodesetToUtf8("12:00", "ANSI_X3.4-1968"), "12:00");
    EXPECT_EQ(CodesetToUtf8("a\xFF", "UTF-8"), "a?");
}

// Each invalid byte counts as one character, so a limit of 3 keeps the two invalid bytes plus "a".
// A limit of 0 gives an empty string, and a limit beyond the length returns the text whole.
TEST(LocaleText, CutCountsInvalidBytesAsCharacters) {
    EXPECT_EQ(CutToCharacters("\xFF\xFE"
                              "abc",
                              3),
              "\xFF\xFE"
              "a");
    EXPECT_EQ(CutToCharacters("Жук", 0), "");
    EXPECT_EQ(CutToCharacters("Жук", 10), "Жук");
}

}  // namespace
}  // namespace orvanta
