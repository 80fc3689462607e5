#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/CodePage.h"

namespace orvanta {
namespace {

struct PagesCase {
    unsigned ansi;
    unsigned oem;
    bool cyrillic;
};

// Stable, readable test names.
void PrintTo(const PagesCase& c, std::ostream* os) {
    *os << c.ansi << "_" << c.oem;
}

class CodePageDecision : public ::testing::TestWithParam<PagesCase> {};

TEST_P(CodePageDecision, DecidesOnBothNumbers) {
    const PagesCase& c = GetParam();
    EXPECT_EQ(IsCyrillicCodePage({c.ansi, c.oem}), c.cyrillic)
        << "ANSI " << c.ansi << ", OEM " << c.oem;
}

INSTANTIATE_TEST_SUITE_P(
    AnsiAndOem, CodePageDecision,
    ::testing::Values(
        // ANSI 1251 is Cyrillic whatever the OEM page.
        PagesCase{1251, 866, true}, PagesCase{1251, 437, true}, PagesCase{1251, 0, true},
        // ANSI 1255 never is, not even with a Cyrillic OEM page.
        PagesCase{1255, 866, false}, PagesCase{1255, 855, false}, PagesCase{1255, 862, false},
        // Any other ANSI page follows the OEM page.
        PagesCase{1252, 866, true}, PagesCase{1252, 855, true}, PagesCase{1252, 437, false},
        PagesCase{1252, 850, false}, PagesCase{65001, 866, true}, PagesCase{0, 0, false}));

struct CodesetCase {
    const char* codeset;
    bool cyrillic;
};

// Stable, readable test names.
void PrintTo(const CodesetCase& c, std::ostream* os) {
    *os << (*c.codeset ? c.codeset : "empty");
}

class CodesetDecision : public ::testing::TestWithParam<CodesetCase> {};

TEST_P(CodesetDecision, LocaleCharacterSetGivesTheNumbers) {
    EXPECT_EQ(IsCyrillicCodePage(CodePagesOfCodeset(GetParam().codeset)), GetParam().cyrillic)
        << GetParam().codeset;
}

INSTANTIATE_TEST_SUITE_P(
    Codesets, CodesetDecision,
    ::testing::Values(CodesetCase{"UTF-8", true}, CodesetCase{"utf8", true},
                      CodesetCase{"CP1251", true}, CodesetCase{"WINDOWS-1251", true},
                      CodesetCase{"KOI8-R", true}, CodesetCase{"KOI8-U", true},
                      CodesetCase{"ISO-8859-5", true}, CodesetCase{"CP866", true},
                      CodesetCase{"IBM866", true}, CodesetCase{"ANSI_X3.4-1968", false},
                      CodesetCase{"ISO-8859-1", false}, CodesetCase{"ISO-8859-15", false},
                      CodesetCase{"CP1255", false}, CodesetCase{"ISO-8859-8", false},
                      CodesetCase{"BIG5", false}, CodesetCase{"", false}));

TEST(CodePage, HebrewAnsiPageIsNamedSo) {
    // The one ANSI number the decision singles out must come from the Hebrew Windows set.
    EXPECT_EQ(CodePagesOfCodeset("CP1255").ansi, 1255u);
    EXPECT_EQ(CodePagesOfCodeset("cp1251").ansi, 1251u);
}

// The character set comes from the environment, whether or not setlocale has run.
TEST(CodePage, LocaleCodesetFollowsTheEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    const std::string previous = saved != nullptr ? saved : "";

    ::setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(LocaleCodeset(), "UTF-8");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LocaleCodeset(), "ANSI_X3.4-1968");
    EXPECT_FALSE(IsCyrillicCodePage(CodePagesOfCodeset(LocaleCodeset())));

    if (saved != nullptr) {
        ::setenv("LC_ALL", previous.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

}  // namespace
}  // namespace orvanta
