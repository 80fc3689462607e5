#include <gtest/gtest.h>

#include "engine/Transliterate.h"

namespace orvanta {
namespace {

struct Case {
    const char* input;
    const char* expected;
};

class TransliterateCases : public ::testing::TestWithParam<Case> {};

TEST_P(TransliterateCases, MapsEachLetterAlone) {
    EXPECT_EQ(Transliterate(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Words, TransliterateCases,
    ::testing::Values(Case{"Щука", "Wuka"}, Case{"ЖУК", "ZhUK"}, Case{"Объём", "Ob#jom"},
                      Case{"ОБЪЁМ", "OB##JoM"}, Case{"Мальчик", "Mal'chik"},
                      Case{"МАЛЬЧИК", "MAL\"ChIK"}, Case{"", ""},
                      Case{"plain name 123.-_", "plain name 123.-_"},
                      // Letters outside the Russian alphabet stay as they are.
                      Case{"Їжак і Ґ", "Їzhak і Ґ"},
                      // Decomposed й, Й, ё, Ё count as the composed letters.
                      Case{"и\xCC\x86", "j"}, Case{"И\xCC\x86", "J"}, Case{"е\xCC\x88", "jo"},
                      Case{"Е\xCC\x88", "Jo"},
                      // A combining mark after any other letter passes unchanged.
                      Case{"а\xCC\x86", "a\xCC\x86"},
                      // Bytes that are not valid text pass unchanged.
                      Case{"\xD0", "\xD0"}, Case{"a\xD1\x28", "a\xD1\x28"}));

TEST(Transliterate, WholeAlphabet) {
    EXPECT_EQ(Transliterate("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
              "ABVGDEJoZhZIJKLMNOPRSTUFHCChShW##Y\"JeJuYa");
    EXPECT_EQ(Transliterate("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"),
              "abvgdejozhzijklmnoprstufhcchshw#y'jejuya");
}

TEST(Transliterate, IsNotReversible) {
    EXPECT_EQ(Transliterate("Ж"), Transliterate("Зх"));
    EXPECT_EQ(Transliterate("Ш"), Transliterate("Сх"));
}

}  // namespace
}  // namespace orvanta
