// Every text of the tables, read from the registry texts/ keeps: its encoding and language,
// its format arguments, its quotes and blanks, and the form its use asks for.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"
#include "texts/TextFormat.h"
#include "texts/TextRegistry.h"
#include "texts/UiTexts.h"

namespace orvanta {
namespace {

using namespace std::string_view_literals;
using texts::RegisteredText;
using texts::RegisteredTexts;
using texts::TextUse;

// One half of a registered text, with a readable name for failure messages.
struct NamedText {
    std::string name;  // "mainwin::FileMenu[1]": the index in the registered texts
    std::string_view text;
    int language;
    TextUse use;
};

std::vector<NamedText> AllTexts() {
    std::vector<NamedText> all;
    for (const RegisteredText& r : RegisteredTexts()) {
        for (std::size_t i = 0; i < r.texts.size(); ++i) {
            all.push_back({r.name + "[" + std::to_string(i) + "]", r.texts[i],
                           static_cast<int>(i % 2), r.use});
        }
    }
    return all;
}

std::vector<NamedText> TextsOfUse(TextUse use) {
    std::vector<NamedText> chosen;
    for (const NamedText& t : AllTexts()) {
        if (t.use == use) {
            chosen.push_back(t);
        }
    }
    return chosen;
}

// Texts that read the same in both languages on purpose: no word to translate.
bool SameInBothLanguages(const std::string& name) {
    return name.rfind("SystemMenuAbout[", 0) == 0 || name.rfind("NotFound[", 0) == 0;
}

bool IsCyrillic(char32_t cp) {
    return cp >= 0x0400 && cp <= 0x04FF;
}
bool IsLatinLetter(char32_t cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
}

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size() && utf8::Decode(text, pos, cp)) {
        out.push_back(cp);
    }
    return out;
}

std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// The %s / %d places of a text, in order.
std::string Placeholders(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%') {
            out += text[i + 1];
            ++i;
        }
    }
    return out;
}

class TextTables : public ::testing::Test {
protected:
    void TearDown() override { SetLanguageIndex(0); }
};

// --- The registry ------------------------------------------------------------------------

// The names of the pairs and mode texts a header declares, below texts::.
std::set<std::string> DeclaredTexts(const std::string& header) {
    std::ifstream in(header);
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    std::set<std::string> names;
    const std::regex declaration(
        R"(namespace orvanta::texts(?:::(\w+))? \{|extern const (?:TextPair|ModeTexts) (\w+);)");
    std::string space;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[2].matched) {
            names.insert(space.empty() ? (*it)[2].str() : space + "::" + (*it)[2].str());
        } else {
            space = (*it)[1].str();
        }
    }
    return names;
}

// A text added to a header without its line in TextRegistry.cpp would escape every check
// below.
TEST(TextRegistry, HoldsEveryTextTheHeadersDeclare) {
    std::set<std::string> registered;
    for (const RegisteredText& r : RegisteredTexts()) {
        EXPECT_TRUE(registered.insert(r.name).second) << r.name << " is registered twice";
    }
    std::size_t declared = 0;
    for (const char* header :
         {"AboutTexts.h", "CliTexts.h", "DialogTexts.h", "FrameTexts.h", "MainWindowTexts.h",
          "SettingsTexts.h", "ShellTexts.h", "Texts.h", "Words.h"}) {
        for (const std::string& name :
             DeclaredTexts(std::string(ORVANTA_TEXTS_DIR) + "/" + header)) {
            ++declared;
            EXPECT_EQ(registered.count(name), 1u) << name << " (texts/" << header << ")";
        }
    }
    EXPECT_GT(declared, 100u);  // the headers were read
}

// --- Shape of every text ---------------------------------------------------------------------

TEST(TextTableShape, EveryTextIsNonEmptyUtf8InItsLanguage) {
    for (const NamedText& t : AllTexts()) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(utf8::IsValid(t.text));
        if (t.name.rfind("mainwin::CaptionPad[", 0) == 0) {
            continue;  // blanks, none in English
        }
        ASSERT_FALSE(t.text.empty());
        bool cyrillic = false;
        for (char32_t cp : CodePoints(t.text)) {
            cyrillic = cyrillic || IsCyrillic(cp);
        }
        // English halves hold no Cyrillic letter; every Russian half holds at least one, so a
        // pair whose halves were swapped or left untranslated shows up here.
        EXPECT_EQ(cyrillic, t.language == 1 && !SameInBothLanguages(t.name));
    }
}

TEST(TextTableShape, BothLanguagesTakeTheSameFormatArguments) {
    for (const RegisteredText& r : RegisteredTexts()) {
        for (std::size_t i = 0; i + 1 < r.texts.size(); i += 2) {
            EXPECT_EQ(Placeholders(r.texts[i]), Placeholders(r.texts[i + 1]))
                << r.name << "[" << i << "]";
        }
    }
}

TEST(TextTableShape, TypographicQuotesArePaired) {
    for (const NamedText& t : AllTexts()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(Count(t.text, "“"), Count(t.text, "”"));
        EXPECT_EQ(Count(t.text, "«"), Count(t.text, "»"));
        EXPECT_EQ(Count(t.text, "\"") % 2, 0u);
    }
}

// A Latin letter glued to a Cyrillic one is a look-alike typed by mistake, except for the
// two Russian mode captions, whose last letter is the Latin "e" on purpose.
TEST(TextTableShape, NoLatinLetterInsideARussianWordExceptTheModeCaptions) {
    for (const NamedText& t : AllTexts()) {
        const std::vector<char32_t> cps = CodePoints(t.text);
        int mixed = 0;
        for (std::size_t i = 1; i < cps.size(); ++i) {
            if ((IsCyrillic(cps[i - 1]) && IsLatinLetter(cps[i])) ||
                (IsLatinLetter(cps[i - 1]) && IsCyrillic(cps[i]))) {
                ++mixed;
            }
        }
        const bool modeCaption =
            t.name == "mainwin::ModeConvert[1]" || t.name == "mainwin::ModeRestore[1]";
        EXPECT_EQ(mixed, modeCaption ? 1 : 0) << t.name << ": " << t.text;
    }
}

// Only the texts the window draws with a no-break space hold one; anywhere else it would be
// a stray character pasted by mistake.
TEST(TextTableShape, NoBreakSpacesOnlyWhereTheyBelong) {
    for (const NamedText& t : AllTexts()) {
        const bool expected = t.name == "mainwin::FileMenuHint[1]" ||
                              t.name == "mainwin::LanguageMenuHint[1]" ||
                              t.name == "mainwin::About[1]";
        EXPECT_EQ(Count(t.text, "\xC2\xA0") > 0, expected) << t.name;
    }
}

// Messages break their lines at CR and hold no LF or TAB, except the exit question; a menu
// item is one line with at most the TAB before its shortcut; what the command line prints
// as it stands ends its lines with LF.
TEST(TextTableShape, LineBreaksFollowTheUse) {
    for (const NamedText& t : AllTexts()) {
        SCOPED_TRACE(t.name);
        switch (t.use) {
            case TextUse::Message:
            case TextUse::ControlHint:
                EXPECT_EQ(t.text.find_first_of("\n\t") != std::string_view::npos,
                          t.name.rfind("dialogs::ExitQuestion[", 0) == 0);
                break;
            case TextUse::MenuItem:
                EXPECT_EQ(t.text.find_first_of("\r\n"), std::string_view::npos);
                EXPECT_LE(Count(t.text, "\t"), 1u);
                break;
            case TextUse::StatusHint:
                EXPECT_EQ(t.text.find_first_of("\r\n\t"), std::string_view::npos);
                break;
            case TextUse::Terminal:
                EXPECT_EQ(t.text.find_first_of("\r\t"), std::string_view::npos);
                EXPECT_EQ(t.text.back(), '\n');
                break;
        }
    }
}

// --- Exact bytes where a look-alike would pass unnoticed -------------------------------------

struct ByteCase {
    const char* name;
    const char* actual;
    std::string_view expected;
};

class ExactBytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ExactBytes, Match) {
    EXPECT_EQ(std::string_view(GetParam().actual), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TextTables, ExactBytes,
    ::testing::Values(
        // No-break spaces (C2 A0) between the words.
        ByteCase{"FileMenuHint", texts::mainwin::FileMenuHint[1],
                 "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB5"
                 "\xC2\xA0"
                 "\xD1\x84\xD1\x83\xD0\xBD\xD0\xBA\xD1\x86\xD0\xB8\xD0\xB8"sv},
        ByteCase{
            "LanguageMenuHint", texts::mainwin::LanguageMenuHint[1],
            "\xD0\xB2\xD1\x8B\xD0\xB1\xD0\xBE\xD1\x80"
            "\xC2\xA0"
            "\xD1\x8F\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0"
            "\xC2\xA0"
            "\xD0\xB8\xD0\xBD\xD1\x82\xD0\xB5\xD1\x80\xD1\x84\xD0\xB5\xD0\xB9\xD1\x81\xD0\xB0"sv},
        ByteCase{"About", texts::mainwin::About[1],
                 "\xD0\x9E\xC2\xA0\xE2\x80\x9C%s\xE2\x80\x9D..."sv},
        // The Latin e (65) ends both Russian mode captions, not the Cyrillic one (D0 B5).
        ByteCase{"ModeConvert", texts::mainwin::ModeConvert[1],
                 "\xD0\x9F\xD1\x80\xD0\xB5\xD0\xBE\xD0\xB1\xD1\x80\xD0\xB0\xD0\xB7\xD0\xBE\xD0\xB2"
                 "\xD0\xB0\xD0\xBD\xD0\xB8"
                 "e"sv},
        ByteCase{"ModeRestore", texts::mainwin::ModeRestore[1],
                 "\xD0\x92\xD0\xBE\xD1\x81\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBB"
                 "\xD0\xB5\xD0\xBD\xD0\xB8"
                 "e"sv},
        // "ОК" in Cyrillic letters, not the Latin "OK".
        ByteCase{"Ok", texts::words::Ok[1], "\xD0\x9E\xD0\x9A"sv},
        // Leading and trailing blanks.
        ByteCase{"ExitHint", texts::mainwin::ExitHint[1],
                 " \xD0\xB7\xD0\xB0\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C "
                 "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x83 "
                 "\xD0\xB8 \xE2\x80\x9C\xD0\x92\xD1\x8B\xD0\xB9\xD1\x82\xD0\xB8\xE2\x80\x9D"sv},
        ByteCase{"SplashLoading", texts::startup::SplashLoading[1],
                 "\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB0  "sv},
        ByteCase{"CaptionPad", texts::mainwin::CaptionPad[1], "        "sv},
        ByteCase{"CaptionPadEnglish", texts::mainwin::CaptionPad[0], ""sv},
        // The Russian closing question quotes the word with plain double quotes.
        ByteCase{"CloseLine", std::strchr(texts::mainwin::CloseQuestion[1], '\r') + 1,
                 "\xD0\x92\xD1\x8B \xD0\xB4\xD0\xB5\xD0\xB9\xD1\x81\xD1\x82\xD0\xB2\xD0\xB8\xD1\x82"
                 "\xD0\xB5\xD0\xBB\xD1\x8C\xD0\xBD\xD0\xBE \xD1\x85\xD0\xBE\xD1\x82\xD0\xB8\xD1\x82"
                 "\xD0\xB5 \xD0\xB7\xD0\xB0\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C "
                 "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x83 "
                 "\xD0\xB8 \"\xD0\x92\xD1\x8B\xD0\xB9\xD1\x82\xD0\xB8\" ?"sv}),
    [](const ::testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

// The exit question: the second line follows CR LF, a TAB and exactly five (English) or
// eight (Russian) spaces.
class ExitQuestionIndent : public ::testing::TestWithParam<int> {};

TEST_P(ExitQuestionIndent, SecondLineIsIndentedByTabAndSpaces) {
    const int language = GetParam();
    const std::string_view text = texts::dialogs::ExitQuestion[language];
    const std::size_t spaces = language == 0 ? 5 : 8;
    const std::size_t br = text.find("\r\n\t");
    ASSERT_NE(br, std::string_view::npos);
    EXPECT_EQ(Count(text, "\r"), 1u);
    EXPECT_NE(text[br - 1], ' ');
    const std::string_view rest = text.substr(br + 3);
    EXPECT_EQ(rest.find_first_not_of(' '), spaces);
    EXPECT_EQ(rest.substr(spaces, 1), language == 0 ? "a"sv : "\xD0"sv);
}

INSTANTIATE_TEST_SUITE_P(TextTables, ExitQuestionIndent, ::testing::Values(0, 1));

// --- Hints ------------------------------------------------------------------------------------

TEST(TextTableHints, ControlHintsHaveTheHintForm) {
    for (const NamedText& t : TextsOfUse(TextUse::ControlHint)) {
        // A filled-in argument must not change the form either.
        const std::string text = FormatText(t.text, {"x"});
        SCOPED_TRACE(t.name + ": " + text);
        ASSERT_GE(text.size(), 4u);
        EXPECT_EQ(text.front(), ' ');
        EXPECT_EQ(text.substr(text.size() - 2), " |");
        EXPECT_EQ(Count(text, "|"), 1u);
        EXPECT_NE(text[1], ' ');
        // Each line of a hint of several lines starts with a blank, as the first does.
        for (std::size_t cr = text.find('\r'); cr != std::string::npos;
             cr = text.find('\r', cr + 1)) {
            EXPECT_EQ(text[cr - 1], ' ');
            EXPECT_EQ(text[cr + 1], ' ');
        }
    }
}

TEST(TextTableHints, StatusHintsArePlainText) {
    for (const NamedText& t : TextsOfUse(TextUse::StatusHint)) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.text.find('|'), std::string_view::npos);
        EXPECT_NE(t.text.back(), ' ');
    }
}

TEST(TextTableHints, GoTextsAreReadyToWrapAsButtonHints) {
    for (int i = 0; i < 4; ++i) {
        const std::string_view text = texts::mainwin::GoText[i];
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        EXPECT_EQ(text.find('|'), std::string_view::npos);
    }
}

// --- Lookup by language and mode ----------------------------------------------------------

TEST_F(TextTables, TrFollowsSetLanguageIndex) {
    SetLanguageIndex(1);
    EXPECT_STREQ(Tr(texts::words::Close), "Закрыть");
    EXPECT_STREQ(Tr(texts::mainwin::WorkNoun, 1), "восстановления");
    SetLanguageIndex(0);
    EXPECT_STREQ(Tr(texts::words::Close), "Close");
    EXPECT_STREQ(Tr(texts::mainwin::WorkNoun, 1), "restoring");
    // An index outside 0..1 never reaches past the table.
    SetLanguageIndex(7);
    EXPECT_EQ(LanguageIndex(), 0);
}

struct ModeCase {
    int mode;
    int language;
    const char* expectedStart;
};

class ModeTextOrder : public TextTables, public ::testing::WithParamInterface<ModeCase> {};

// Conversion comes first, restore second; English before Russian within each.
TEST_P(ModeTextOrder, TitleAndNounFollowModeThenLanguage) {
    const ModeCase& c = GetParam();
    SetLanguageIndex(static_cast<std::uint8_t>(c.language));
    EXPECT_EQ(std::string_view(Tr(texts::mainwin::ModeTitle, c.mode)).rfind(c.expectedStart, 0), 0u)
        << Tr(texts::mainwin::ModeTitle, c.mode);
}

INSTANTIATE_TEST_SUITE_P(TextTables, ModeTextOrder,
                         ::testing::Values(ModeCase{0, 0, "Converting"},
                                           ModeCase{0, 1, "Преобразование"},
                                           ModeCase{1, 0, "Restoring"},
                                           ModeCase{1, 1, "Восстановление"}));

TEST_F(TextTables, EveryModeTextDiffersBetweenTheModes) {
    for (const RegisteredText& r : RegisteredTexts()) {
        if (r.byMode) {
            ASSERT_EQ(r.texts.size(), 4u);
            EXPECT_STRNE(r.texts[0], r.texts[2]) << r.name;
            EXPECT_STRNE(r.texts[1], r.texts[3]) << r.name;
        }
    }
}

TEST_F(TextTables, RestoreModeOpenDialogAsksForTheDatabase) {
    SetLanguageIndex(0);
    EXPECT_STREQ(Tr(texts::opendlg::Filter, 1), "File «DB» (*.vesk)|*.vesk");
    EXPECT_STREQ(Tr(texts::opendlg::FileTypeLabel, 0), "Files of type:");
    SetLanguageIndex(1);
    EXPECT_STREQ(Tr(texts::opendlg::Title, 1), "Пожалуйста, выберите файл “БД”");
}

// --- Options dialog rows ------------------------------------------------------------------

struct HintCase {
    bool on;
    int language;
    const char* expected;
};

class OptionRowHint : public TextTables, public ::testing::WithParamInterface<HintCase> {};

// A row that is on offers “NO”, a row that is off offers “YES”.
TEST_P(OptionRowHint, OffersTheValueAClickWouldSet) {
    SetLanguageIndex(static_cast<std::uint8_t>(GetParam().language));
    EXPECT_EQ(texts::options::RowHint(GetParam().on), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TextTables, OptionRowHint,
    ::testing::Values(HintCase{true, 0, " click me to set “NO” |"},
                      HintCase{false, 0, " click me to set “YES” |"},
                      HintCase{true, 1, " нажмите здесь, чтобы установить “НЕТ” |"},
                      HintCase{false, 1, " нажмите здесь, чтобы установить “ДА” |"}));

TEST_F(TextTables, ReportRowNamesTheConversionInTheCurrentLanguage) {
    SetLanguageIndex(0);
    EXPECT_EQ(texts::options::RowText(3), "Save the report of the program conversion");
    EXPECT_EQ(texts::options::RowText(0), "Beep at startup");
    EXPECT_EQ(texts::options::RowText(5), "Delete report file and database after recovery");
    SetLanguageIndex(1);
    EXPECT_EQ(texts::options::RowText(3), "Сохранить отчет работы программы преобразования");
    EXPECT_EQ(texts::options::RowText(4),
              "Создать базу данных, чтобы восстановить исходные имена файлов");
    EXPECT_EQ(texts::options::RowText(-1), "");
    EXPECT_EQ(texts::options::RowText(texts::options::RowCount), "");
}

// --- Shell failures ---------------------------------------------------

// Arguments go in as they are, a pattern inside one included; a line break inside one is
// shown as its control picture, so that a name cannot break a message's lines or pass for
// lines of its own.
TEST(TextFormat, ArgumentsKeepEverythingButTheirLineBreaks) {
    EXPECT_EQ(FormatText("%s\r%s: %d%%", {"a%sb", "x", "5"}), "a%sb\rx: 5%");
    EXPECT_EQ(FormatText("%s\r%s", {"Пап\rка\nAll done.", "why"}),
              "Пап\u240Dка\u240AAll done.\rwhy");
    EXPECT_EQ(NoLineBreaks("a\r\nb\tc"), "a\u240D\u240Ab\tc");
}

TEST(ShellErrorTable, CodesAreUniqueAndFound) {
    for (int i = 0; i < texts::shell::ShellErrorCount; ++i) {
        const auto& row = texts::shell::ShellErrorTexts[i];
        EXPECT_EQ(texts::shell::FindShellError(row.code), &row.text) << int(row.code);
    }
    EXPECT_STREQ((*texts::shell::FindShellError(2))[0],
                 "The system cannot find the file specified");
    // Codes without a text of their own, including ones that only share the low byte.
    for (int code : {1, 4, 33, 258, -2}) {
        EXPECT_EQ(texts::shell::FindShellError(code), nullptr) << code;
    }
}

}  // namespace
}  // namespace orvanta
