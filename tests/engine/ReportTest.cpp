#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Report.h"
#include "support/TempFolder.h"
#include "texts/TextPair.h"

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

    SetLanguageIndex(1);
    ReportDocument russian;
    russian.start(FirstOfMarch2012(), "/tmp/x/");
    SetLanguageIndex(0);
    // Четверг, Март 1, 2012 in Windows-1251 bytes.
    EXPECT_NE(russian.toRtf().find("\\'d7\\'e5\\'f2\\'e2\\'e5\\'f0\\'e3, \\'cc\\'e0\\'f0\\'f2 1, "
                                   "2012 \\par"),
              std::string::npos);
}

TEST(Report, HeadHoldsTitleAndFolder) {
    ReportDocument report;
    report.start(FirstOfMarch2012(), "/home/user/Документы/");
    const std::string rtf = report.toRtf();
    EXPECT_NE(rtf.find("\\qc\\plain\\f1\\fs28\\b\\cf2 Converting with \\'93Cyrillic\\'94 to "
                       "\\'93Latin\\'94\\par"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\ql\\plain\\f2\\fs20\\cf3 /home/user/\\'c4\\'ee\\'ea\\'f3\\'ec\\'e5\\'ed"
                       "\\'f2\\'fb/\\par\n\\par"),
              std::string::npos);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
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
    EXPECT_NE(report.toRtf().find("\\plain\\f1\\fs20\\cf1     12\\plain\\f2\\fs22\\cf3 \\tab "
                                  "\\'d9\\'f3\\'ea\\'e0.txt\\par\n\\plain\\f2\\fs22\\cf4 \\tab "
                                  "Wuka.txt\\par\n"),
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

INSTANTIATE_TEST_SUITE_P(Texts, ReportEscape,
                         ::testing::Values(EscapeCase{"a{b}\\c", "a\\{b\\}\\\\c"},
                                           EscapeCase{"Ёж", "\\'a8\\'e6"},
                                           EscapeCase{"Schön", "Sch\\u246?n"},
                                           EscapeCase{"日", "\\u26085?"},
                                           EscapeCase{"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
                                           EscapeCase{"a\tb", "a\\u9225?b"}));

// The report opens in a real word processor with its Cyrillic text intact.
TEST(Report, OpensInTheWordProcessorWithCyrillic) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "soffice is not installed";
    }
    test::TempFolder folder;
    ReportDocument report;
    SetLanguageIndex(1);
    report.start(FirstOfMarch2012(), folder.path());
    SetLanguageIndex(0);
    report.appendFile(1, "Щука.txt", "Wuka.txt");
    report.appendFile(3, "Отчёт Schön.DOC", "Otchjot Schön.DOC");
    folder.write("report.rtf", report.toRtf());
    const std::string command =
        "cd '" + folder.path() + "' && HOME='" + folder.path() +
        "' soffice -env:UserInstallation=file://" + folder.path() +
        "profile --headless --convert-to txt:Text --outdir out report.rtf >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = folder.read("out/report.txt");
    for (const char* expected :
         {"Четверг, Март 1, 2012", "Преобразование с “Кириллицы” на “Латиницу”", "Щука.txt",
          "Wuka.txt", "Отчёт Schön.DOC", "Otchjot Schön.DOC"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

}  // namespace
}  // namespace orvanta
