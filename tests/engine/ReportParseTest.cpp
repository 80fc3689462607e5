/*
 * Checks that ParseReport reads back exactly what ReportDocument writes and refuses everything
 * else. Most tests build a report with WriteReport and parse it again, comparing the folder and
 * each ReportEntry by value, so ReportEntry needs an operator== for EXPECT_EQ. Other cases feed
 * hand-written RTF in an older layout, every prefix of a report, single edits to a report, foreign
 * documents and random bytes. After each refusal the tests also check that ParsedReport holds no
 * folder and no files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/Report.h"
#include "engine/ReportParser.h"
#include "support/ScopedState.h"

namespace orvanta {

// Found by GoogleTest next to ReportEntry, so that failures show the names.
void PrintTo(const ReportEntry& entry, std::ostream* os) {
    *os << entry.number << " '" << entry.oldName << "' -> '" << entry.newName << "'";
}

namespace {

// Builds a complete report with a fixed date and the given folder, appending the entries in order.
// The defaults, 96 ppi and Tahoma13Width, set the indents and the number padding that the parser
// must accept.
std::string WriteReport(std::string_view folder, const std::vector<ReportEntry>& files,
                        int pixelsPerInch = 96, PixelMeasure measure = Tahoma13Width) {
    // The measure is moved into the document, so the caller's copy is not used afterwards.
    ReportDocument report(pixelsPerInch, std::move(measure));
    report.start(ReportDate{4, 3, 1, 2012}, folder);
    for (const ReportEntry& entry : files) {
        report.appendFile(entry.number, entry.oldName, entry.newName);
    }
    return report.toRtf();
}

// One named byte string to round-trip. The label is both what failures print and the source of the
// test's name.
struct NameCase {
    const char* what;
    std::string name;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

// GivesBackTheExactName runs once for each NameCase below.
class ReportRoundTrip : public ::testing::TestWithParam<NameCase> {};

// Whatever bytes a name holds, the report gives back exactly those bytes, as folder, old
// name and new name.
TEST_P(ReportRoundTrip, GivesBackTheExactName) {
    const std::string& name = GetParam().name;
    // The name is placed whole, with a suffix and after a prefix, around a fixed Cyrillic entry.
    // The numbers skip from 2 to 5, so the entries are not simply counted.
    const std::vector<ReportEntry> files{
        {1, "Щука.txt", "Wuka.txt"}, {2, name, name + ".x"}, {5, "x" + name, name}};
    ParsedReport parsed;
    // The name also goes inside the folder, so folder text is checked for the same bytes.
    ASSERT_TRUE(ParseReport(WriteReport("/home/" + name + "/", files), parsed));
    EXPECT_EQ(parsed.folder, "/home/" + name + "/");
    EXPECT_EQ(parsed.files, files);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReportRoundTrip,
    ::testing::Values(NameCase{"Cyrillic", "Ёжик в тумане"},
                      NameCase{"RtfSpecials", "{a}\\b\\\\c{{}}\\par \\u1065?\\'d9"},
                      NameCase{"Tabs", "a\tb\t"}, NameCase{"LineBreaks", "a\nb\r\nc"},
                      NameCase{"OtherControls", std::string("a\x01\x1F\x7F"
                                                            "b\0c",
                                                            7)},
                      NameCase{"OutsideTheCodePage", "Schön 日本 ½"},
                      NameCase{"DirectionAndLineControls",
                               "Ж\u202Etxt.\u2066\u200F\u2028\u2029\u0085x"},
                      NameCase{"BeyondU+FFFF", "😀𝄞x"},
                      // Characters that readers are shown in place of others stay themselves.
                      NameCase{"StandIns", "␉␀\xEF\xBF\xBD?"},
                      NameCase{"NotUtf8", "\xD0x\xFF\xC0\xAF\xED\xA0\x80\xF0\x9F\x98"},
                      NameCase{"Spaces", "  lead and trail  "}, NameCase{"Empty", ""},
                      NameCase{"AllOfTheCodePage",
                               [] {
                                   std::string s;
                                   // Each code point is preceded by "x" and written as three
                                   // bytes: 0xE0 combined with the bits above bit 12, then two
                                   // bytes of six bits each. For 0x20AC this gives E2 82 AC.
                                   for (char32_t cp : {0x0402, 0x201A, 0x0098, 0x2116, 0x044F,
                                                       0x00A0, 0x0491, 0x20AC}) {
                                       s += "x";
                                       s += static_cast<char>(0xE0 | (cp >> 12));
                                       s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                                       s += static_cast<char>(0x80 | (cp & 0x3F));
                                   }
                                   return s;
                               }()}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
        // Test names keep only the letters and digits of the label, so "BeyondU+FFFF" becomes
        // BeyondUFFFF.
        std::string name = info.param.what;
        name.erase(
            std::remove_if(name.begin(), name.end(),
                           [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
            name.end());
        return name;
    });

// The numbers come back whatever their padding, and so do the head's texts in either
// language and at any screen resolution.
TEST(ReportParse, NumbersLanguagesAndScreens) {
    // The numbers cross the points where the digit count, and so the padding width, changes. They
    // include 0 and INT_MAX, and the last entry breaks ascending order, so the parser must keep
    // numbers exactly as written.
    const std::vector<ReportEntry> files{{1, "а", "a"},        {9, "б", "b"},   {10, "в", "v"},
                                         {99, "г", "g"},       {100, "д", "d"}, {12345, "е", "e"},
                                         {INT_MAX, "ж", "zh"}, {0, "з", "z"}};
    const PixelMeasure wide = [](std::string_view text) {
        return static_cast<int>(text.size());  // one pixel a character: 30 spaces of padding
    };
    // ScopedLanguage sets the head's language for one pass of the loop body.
    for (const int language : {0, 1}) {
        test::ScopedLanguage scoped(static_cast<std::uint8_t>(language));
        for (const int ppi : {72, 96, 144, 600}) {
            // Every language, resolution and measure is combined: 2 × 4 × 2 gives 16 reports, all
            // of which must parse to the same entries.
            for (const PixelMeasure& measure : {PixelMeasure(Tahoma13Width), wide}) {
                ParsedReport parsed;
                ASSERT_TRUE(ParseReport(WriteReport("/d/", files, ppi, measure), parsed))
                    << language << " " << ppi;
                EXPECT_EQ(parsed.files, files);
            }
        }
    }
}

// A head with no entries is still a valid report. Its folder comes back and its list is empty.
TEST(ReportParse, ReportWithoutFilesHasTheFolderOnly) {
    ParsedReport parsed;
    ASSERT_TRUE(ParseReport(WriteReport("/home/user/Фото/", {}), parsed));
    EXPECT_EQ(parsed.folder, "/home/user/Фото/");
    EXPECT_TRUE(parsed.files.empty());
}

// Reports written before the Unicode escapes: Windows-1251 bytes as \'xx, other characters
// as \uN?, control characters as their pictures.
TEST(ReportParse, ReadsReportsOfEarlierVersions) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n"
        "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}{\\f1\\fswiss\\fcharset204 "
        "Tahoma;}{\\f2\\froman\\fcharset204 Times New Roman;}}\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red128\\green0\\blue128;\\red0\\green0\\blue255;"
        "\\red128\\green0\\blue0;}\n"
        "\\viewkind4\n"
        "\\pard\\li60\\ri60\\fi0\\tx660\\qr\\plain\\f0\\fs16\\cf1 \\'d7\\'e5\\'f2\\'e2\\'e5\\'f0"
        "\\'e3, \\'cc\\'e0\\'f0\\'f2 1, 2012 \\par\n"
        "\\par\n"
        "\\qc\\plain\\f1\\fs28\\b\\cf2 \\'cf\\'f0\\'e5\\'ee\\'e1\\'f0\\'e0\\'e7\\'ee\\'e2\\'e0"
        "\\'ed\\'e8\\'e5 \\'f1 \\'93\\'ca\\'e8\\'f0\\'e8\\'eb\\'eb\\'e8\\'f6\\'fb\\'94 \\'ed\\'e0 "
        "\\'93\\'cb\\'e0\\'f2\\'e8\\'ed\\'e8\\'f6\\'f3\\'94\\par\n"
        "\\ql\\plain\\f2\\fs20\\cf3 "
        "/home/user/\\'c4\\'ee\\'ea\\'f3\\'ec\\'e5\\'ed\\'f2\\'fb/\\par\n"
        "\\par\n"
        "\\plain\\f1\\fs20\\cf1       1\\plain\\f2\\fs22\\cf3 \\tab \\'d9\\'f3\\'ea\\'e0.txt\\par\n"
        "\\plain\\f2\\fs22\\cf4 \\tab Wuka.txt\\par\n"
        "\\plain\\f1\\fs20\\cf1       3\\plain\\f2\\fs22\\cf3 \\tab a\\{b\\}\\\\c\\u9225?\\'a8.doc"
        "\\par\n"
        "\\plain\\f2\\fs22\\cf4 \\tab a\\{b\\}\\\\c\\u9225?Jo.doc\\par\n"
        "\\plain\\f1\\fs20\\cf1     12\\plain\\f2\\fs22\\cf3 \\tab Sch\\u246?n \\u26085?\\u-10179?"
        "\\u-8704?\\par\n"
        "\\plain\\f2\\fs22\\cf4 \\tab Sch\\u246?n \\u26085?\\u-10179?\\u-8704?\\par\n"
        "}\n";
    ParsedReport parsed;
    ASSERT_TRUE(ParseReport(rtf, parsed));
    EXPECT_EQ(parsed.folder, "/home/user/Документы/");
    EXPECT_EQ(parsed.files, (std::vector<ReportEntry>{{1, "Щука.txt", "Wuka.txt"},
                                                      {3, "a{b}\\c␉Ё.doc", "a{b}\\c␉Jo.doc"},
                                                      {12, "Schön 日😀", "Schön 日😀"}}));
}

// A report cut short anywhere, or with anything after its end, is not taken for a report.
TEST(ReportParse, RefusesEveryTruncation) {
    const std::string rtf =
        WriteReport("/home/Папка/", {{1, "Щука\t😀.txt", "Wuka\t😀.txt"}, {3, "Ёж", "Jozh"}});
    ParsedReport parsed;
    ASSERT_TRUE(ParseReport(rtf, parsed));
    // Each prefix from zero bytes up to one byte short is refused, and a refusal must leave
    // ParsedReport empty even though the previous call filled it.
    for (std::size_t n = 0; n < rtf.size(); ++n) {
        ASSERT_FALSE(ParseReport(std::string_view(rtf).substr(0, n), parsed)) << n;
        EXPECT_TRUE(parsed.folder.empty());
        EXPECT_TRUE(parsed.files.empty());
    }
    // The end must come exactly where the writer stops: one more byte, even a newline, is refused.
    EXPECT_FALSE(ParseReport(rtf + "x", parsed));
    EXPECT_FALSE(ParseReport(rtf + "\n", parsed));
}

// A named document that is not a report of this program.
struct ForeignCase {
    const char* what;
    std::string rtf;
};

void PrintTo(const ForeignCase& c, std::ostream* os) {
    *os << c.what;
}

class ReportForeign : public ::testing::TestWithParam<ForeignCase> {};

// A refusal must also clear whatever ParsedReport held before.
TEST_P(ReportForeign, IsNotTakenForAReport) {
    ParsedReport parsed;
    EXPECT_FALSE(ParseReport(GetParam().rtf, parsed));
    EXPECT_TRUE(parsed.folder.empty());
    EXPECT_TRUE(parsed.files.empty());
}

// Only the first match is replaced, so each case changes the report in one place.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // Unchanged when not found: the case then fails, the report being whole.
    const std::size_t at = text.find(from);
    // If `from` is missing, the text is returned unchanged and the whole report parses, so the
    // case fails visibly.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// This report is built once, during static initialisation, and every edited case starts from it.
const std::string kReport = WriteReport("/d/", {{1, "Ёж", "Jozh"}});
// The first entry's number as the report writes it: padded with a space, then escaped spaces.
const std::string kNumberOne = " \\u32\\'20\\u32\\'20\\u32\\'20\\u32\\'20\\u32\\'201\\plain";

// Each case differs from a valid report in one way: its line endings, format words, indents, tab
// stop, number, raw bytes, surrogates, escape ranges or byte marks. It may also be no RTF at all.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReportForeign,
    ::testing::Values(
        ForeignCase{"Empty", ""}, ForeignCase{"PlainText", "Orvanta report\n1 Ёж Jozh\n"},
        // A letter of the user's own, as a word processor saves it.
        ForeignCase{"WordProcessorLetter",
                    "{\\rtf1\\ansi\\deff3\\adeflang1025\n{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 "
                    "Times New Roman;}}\n{\\colortbl;\\red0\\green0\\blue0;}\n\\pard\\plain "
                    "\\ql\\li60\\ri60\\tx660 Dear \\u1040\\'c0nna,\\par\n}\n"},
        ForeignCase{"LineEndingsChanged",
                    [] {
                        // Every \n becomes \r\n, so a report whose text is otherwise unchanged is
                        // refused.
                        std::string crlf;
                        for (char c : kReport) {
                            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                        }
                        return crlf;
                    }()},
        ForeignCase{"FormatChanged", Replace(kReport, "\\cf4 ", "\\cf2 ")},
        ForeignCase{"IndentsDiffer", Replace(kReport, "\\ri60", "\\ri40")},
        ForeignCase{"TabStopMoved", Replace(kReport, "\\tx660", "\\tx720")},
        ForeignCase{"TextAfterTheEnd", Replace(kReport, "\\par\n}", "\\par\nx}")},
        ForeignCase{"NumberMissing", Replace(kReport, kNumberOne, "      \\plain")},
        ForeignCase{"NumberTooLarge", Replace(kReport, kNumberOne, "2147483648\\plain")},
        ForeignCase{"RawByteInAName", Replace(kReport, "Jozh", "Jo\xD0\xB6")},
        ForeignCase{"UnescapedBrace", Replace(kReport, "Jozh", "Jo}zh")},
        ForeignCase{"UnknownControlWord", Replace(kReport, "Jozh", "Jo\\b zh")},
        ForeignCase{"LoneHighSurrogate", Replace(kReport, "Jozh", "\\u-10179\\'3fzh")},
        ForeignCase{"LoneLowSurrogate", Replace(kReport, "Jozh", "\\u-8704\\'3fzh")},
        ForeignCase{"EscapeOutOfRange", Replace(kReport, "Jozh", "\\u32768\\'3f")},
        ForeignCase{"EscapeWithoutFallback", Replace(kReport, "Jozh", "\\u1065")},
        ForeignCase{"AsciiAsEscape", Replace(kReport, "Jozh", "\\u74?ozh")},
        ForeignCase{"PrintableByteMarked",
                    Replace(kReport, "Jozh", "{\\*\\orvantabyte74}\\u74\\'3fozh")},
        ForeignCase{"MarkWithTheWrongStandIn",
                    Replace(kReport, "Jozh", "{\\*\\orvantabyte9}\\u9226\\'3fozh")},
        ForeignCase{"MarkOutOfRange", Replace(kReport, "Jozh", "{\\*\\orvantabyte265}\\u-3\\'3f")},
        ForeignCase{"MarkNotClosed", Replace(kReport, "Jozh", "{\\*\\orvantabyte9\\u9225\\'3f")}),
    [](const ::testing::TestParamInfo<ForeignCase>& info) { return info.param.what; });

// Random bytes, and reports with random bytes changed, never crash the reader; whatever it
// takes for a report reads back the same once written again.
TEST(ReportParse, SurvivesRandomDamage) {
    // A fixed seed makes a failing trial repeat on every run.
    std::mt19937 random(20120301);
    // The names hold a raw 0xFF byte, so mutated reports still carry byte marks.
    const std::string rtf =
        WriteReport("/home/Папка/", {{1, "Щука\t😀{}.txt", "Wuka.txt"}, {3, "Ёж\xFF", "Jozh\xFF"}});
    ParsedReport parsed;
    for (int trial = 0; trial < 2000; ++trial) {
        std::string bytes;
        // Even trials use up to 511 random bytes. Odd trials overwrite 1 to 5 bytes of the valid
        // report, because 1 + trial % 5 over odd trials cycles through 2, 4, 1, 3, 5.
        if (trial % 2 == 0) {
            bytes.resize(random() % 512);
            for (char& c : bytes) {
                c = static_cast<char>(random());
            }
        } else {
            bytes = rtf;
            for (int k = 0; k < 1 + trial % 5; ++k) {
                bytes[random() % bytes.size()] = static_cast<char>(random());
            }
        }
        // Refusing the input is an allowed outcome. Only inputs that the reader accepts go on to
        // the write-and-reread check.
        if (!ParseReport(bytes, parsed)) {
            continue;
        }
        ParsedReport again;
        // The entries are copied before parsed is compared with the second read.
        std::vector<ReportEntry> files = parsed.files;
        // Whatever was accepted must be writable, and it must read back to the same folder and
        // entries.
        ASSERT_TRUE(ParseReport(WriteReport(parsed.folder, files), again));
        EXPECT_EQ(again.folder, parsed.folder);
        EXPECT_EQ(again.files, parsed.files);
    }
}

}  // namespace
}  // namespace orvanta
