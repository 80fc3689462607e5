#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/Report.h"
#include "support/ScopedState.h"
#include "support/TempFolder.h"

namespace orvanta {
namespace {

ReportDate FirstOfMarch2012() {
    return ReportDate{4, 3, 1, 2012};
}

TEST(Report, DateLineInBothLanguages) {
    ReportDocument english;
    english.start(FirstOfMarch2012(), "/tmp/x/");
    EXPECT_NE(
        english.toRtf().find("\\qr\\plain\\f0\\fs16\\cf1 Thursday, March 1, 2012 \\par\n\\par"),
        std::string::npos);

    test::ScopedLanguage russian(1);
    ReportDocument report;
    report.start(FirstOfMarch2012(), "/tmp/x/");
    // Четверг, Март 1, 2012: each letter a Unicode escape with its Windows-1251 byte after it.
    EXPECT_NE(report.toRtf().find("\\u1063\\'d7\\u1077\\'e5\\u1090\\'f2\\u1074\\'e2\\u1077\\'e5"
                                  "\\u1088\\'f0\\u1075\\'e3, \\u1052\\'cc\\u1072\\'e0\\u1088\\'f0"
                                  "\\u1090\\'f2 1, 2012 \\par"),
              std::string::npos);
}

TEST(Report, HeadHoldsTitleAndFolder) {
    ReportDocument report;
    report.start(FirstOfMarch2012(), "/home/user/Ёж/");
    const std::string rtf = report.toRtf();
    EXPECT_NE(rtf.find("\\qc\\plain\\f1\\fs28\\b\\cf2 Converting with \\u8220\\'93Cyrillic"
                       "\\u8221\\'94 to \\u8220\\'93Latin\\u8221\\'94\\par"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\ql\\plain\\f2\\fs20\\cf3 /home/user/\\u1025\\'a8\\u1078\\'e6/\\par\n"
                       "\\par"),
              std::string::npos);
    // One character of fallback after each Unicode escape, read as Windows-1251.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n", 0), 0u);
    EXPECT_EQ(rtf.back(), '\n');
    EXPECT_EQ(rtf[rtf.size() - 2], '}');
}

struct IndentCase {
    int pixelsPerInch;
    const char* paragraph;
};

class ReportIndent : public ::testing::TestWithParam<IndentCase> {};

// Indents are 2 * ppi / 72 points, halves going to the even neighbour; the tab stop is 33 pt.
TEST_P(ReportIndent, FollowsTheScreen) {
    ReportDocument report(GetParam().pixelsPerInch);
    report.start(FirstOfMarch2012(), "/");
    EXPECT_NE(report.toRtf().find(GetParam().paragraph), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReportIndent,
                         ::testing::Values(IndentCase{96, "\\pard\\li60\\ri60\\fi0\\tx660"},
                                           IndentCase{90, "\\pard\\li40\\ri40\\fi0\\tx660"},
                                           IndentCase{126, "\\pard\\li80\\ri80\\fi0\\tx660"},
                                           IndentCase{144, "\\pard\\li80\\ri80\\fi0\\tx660"}));

TEST(Report, NumbersLineUpOnTheirRightEdge) {
    for (int n : {1, 9, 10, 99, 100, 999}) {
        const std::string padded = PadToPixelWidth(std::to_string(n), 33, Tahoma13Width);
        const int width = Tahoma13Width(padded);
        EXPECT_LE(width, 33) << n;
        EXPECT_GT(width, 33 - Tahoma13Width(" ")) << n;
    }
    EXPECT_EQ(PadToPixelWidth("1", 33, Tahoma13Width), "      1");
    EXPECT_EQ(PadToPixelWidth("12345", 33, Tahoma13Width), "12345");  // 35 px: no room
}

TEST(Report, FileEntryIsTwoTabbedParagraphs) {
    ReportDocument report;
    report.start(FirstOfMarch2012(), "/");
    report.appendFile(12, "Щука.txt", "Wuka.txt");
    // The number's padding: a space, then spaces escaped (see RtfEscape).
    EXPECT_NE(report.toRtf().find("\\plain\\f1\\fs20\\cf1  \\u32\\'20\\u32\\'20\\u32\\'2012"
                                  "\\plain\\f2\\fs22\\cf3 \\tab "
                                  "\\u1065\\'d9\\u1091\\'f3\\u1082\\'ea\\u1072\\'e0.txt\\par\n"
                                  "\\plain\\f2\\fs22\\cf4 \\tab Wuka.txt\\par\n"),
              std::string::npos);
}

struct EscapeCase {
    const char* text;
    const char* rtf;
};

class ReportEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ReportEscape, KeepsEveryCharacter) {
    EXPECT_EQ(RtfEscape(GetParam().text), GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReportEscape,
    ::testing::Values(
        EscapeCase{"a{b}\\c ?", "a\\{b\\}\\\\c ?"}, EscapeCase{"Ёж", "\\u1025\\'a8\\u1078\\'e6"},
        // Not in Windows-1251: a question mark for readers that ignore Unicode escapes.
        EscapeCase{"Schön", "Sch\\u246\\'3fn"}, EscapeCase{"日", "\\u26085\\'3f"},
        EscapeCase{"\xEF\xBF\xBD", "\\u-3\\'3f"},
        EscapeCase{"\xF0\x9F\x98\x80", "\\u-10179\\'3f\\u-8704\\'3f"},
        // Control characters and bytes that are not UTF-8: a mark readers skip, then a
        // visible stand-in.
        EscapeCase{"a\tb", "a{\\*\\orvantabyte9}\\u9225\\'3fb"},
        EscapeCase{"\n\x7F", "{\\*\\orvantabyte10}\\u9226\\'3f{\\*\\orvantabyte127}\\u9249\\'3f"},
        EscapeCase{"\xD0x", "{\\*\\orvantabyte208}\\u-3\\'3fx"},
        // So are characters that would change how the name reads though they show nothing:
        // a right-to-left override, a C1 control, each byte marked and shown.
        EscapeCase{"a\u202Eb",
                   "a{\\*\\orvantabyte226}\\u-3\\'3f{\\*\\orvantabyte128}\\u-3\\'3f"
                   "{\\*\\orvantabyte174}\\u-3\\'3fb"},
        EscapeCase{"\u0085", "{\\*\\orvantabyte194}\\u-3\\'3f{\\*\\orvantabyte133}\\u-3\\'3f"},
        // A space after a space is written as an escaped character, which readers show as
        // a space rather than widen.
        EscapeCase{"a  b", "a \\u32\\'20b"}, EscapeCase{"   x ", " \\u32\\'20\\u32\\'20x "}));

// How one real RTF reader turns a file into plain text.
struct ReaderCase {
    const char* name;
    const char* tool;
    // Run in the folder holding in.rtf, {dir} standing for that folder; writes out/in.txt.
    const char* command;
    // Whether the reader is given the document with its Unicode escapes removed, as a reader
    // that knows only the code page sees it.
    bool withoutUnicode;
    // Whether the reader joins surrogate pairs into one character.
    bool joinsSurrogates;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportInReader : public ::testing::TestWithParam<ReaderCase> {};

// The report shows its Cyrillic text, and the names exactly, in real readers.
TEST_P(ReportInReader, ShowsTheNames) {
    const ReaderCase& reader = GetParam();
    if (std::system((std::string("command -v ") + reader.tool + " >/dev/null 2>&1").c_str()) != 0) {
        GTEST_SKIP() << reader.tool << " is not installed (scripts/deps.sh installs it with "
                     << "ORVANTA_TEST_DEPS=1)";
    }
    test::TempFolder folder;
    ReportDocument report;
    {
        test::ScopedLanguage russian(1);
        report.start(FirstOfMarch2012(), folder.path() + "Документы/");
    }
    report.appendFile(1, "Щука.txt", "Wuka.txt");
    report.appendFile(3, "Отчёт Schön 日.DOC", "Otchjot Schön 日.DOC");
    report.appendFile(4, "{a}\\b\tЁ😀", "{a}\\b\tJo😀");
    report.appendFile(5, "Отчёт  2020.doc", "Otchjot  2020.doc");
    std::string rtf = report.toRtf();
    if (reader.withoutUnicode) {
        rtf = std::regex_replace(rtf, std::regex(R"(\\u-?[0-9]+)"), "");
    }
    folder.write("in.rtf", rtf);
    const std::string dir = folder.path();
    std::string command = reader.command;
    for (std::size_t at; (at = command.find("{dir}")) != std::string::npos;) {
        command.replace(at, 5, dir);
    }
    command = "cd '" + dir + "' && mkdir out && HOME='" + dir + "' " + command + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string text = folder.read("out/in.txt");

    std::vector<std::string> expected{"Четверг, Март 1, 2012",
                                      "Преобразование с “Кириллицы” на “Латиницу”", "Документы/",
                                      "Щука.txt", "Wuka.txt"};
    if (reader.withoutUnicode) {
        // The code page's characters come through; the others are question marks.
        expected.insert(expected.end(),
                        {"Отчёт Sch?n ?.DOC", "Otchjot Sch?n ?.DOC", "{a}\\b?Ё??", "{a}\\b?Jo??"});
    } else if (reader.joinsSurrogates) {
        expected.insert(expected.end(),
                        {"Отчёт Schön 日.DOC", "Otchjot Schön 日.DOC", "{a}\\b␉Ё😀", "{a}\\b␉Jo😀"});
    } else {
        expected.insert(expected.end(),
                        {"Отчёт Schön 日.DOC", "Otchjot Schön 日.DOC", "{a}\\b␉Ё", "{a}\\b␉Jo"});
    }
    if (reader.joinsSurrogates && !reader.withoutUnicode) {
        // Runs of spaces, in a name and in a number's padding, come through as spaces: the
        // names exactly, the numbers on their tab stop.
        expected.insert(expected.end(), {"Отчёт  2020.doc", "Otchjot  2020.doc",
                                         "      1\tЩука.txt", "      5\tОтчёт  2020.doc"});
    }
    for (const std::string& line : expected) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ReportInReader,
    ::testing::Values(ReaderCase{"WordProcessor", "soffice",
                                 "soffice -env:UserInstallation=file://{dir}profile --headless "
                                 "--convert-to txt:Text --outdir out in.rtf",
                                 false, true},
                      ReaderCase{"WordProcessorCodePageOnly", "soffice",
                                 "soffice -env:UserInstallation=file://{dir}profile --headless "
                                 "--convert-to txt:Text --outdir out in.rtf",
                                 true, true},
                      // pandoc 2.17 shows each half of a surrogate pair as a replacement character.
                      ReaderCase{"UnicodeOnly", "pandoc",
                                 "pandoc -f rtf -t plain -o out/in.txt in.rtf", false, false}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvanta
