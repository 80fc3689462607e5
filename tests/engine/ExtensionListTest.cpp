/*
 * Checks that ExtensionList keeps each spelling once, sorts its entries without regard to case
 * with an empty entry first, and numbers add's handles by that order. It also checks that
 * CaseInsensitiveLess folds Latin and Cyrillic case.
 */
#include <gtest/gtest.h>

#include "engine/ExtensionList.h"

namespace orvanta {
namespace {

TEST(ExtensionList, SortedWithoutCaseEmptyFirstSpellingsKept) {
    ExtensionList list;
    list.reset();
    const auto txt = list.add("txt");
    const auto doc = list.add("DOC");
    const auto txt2 = list.add("txt");
    const auto upper = list.add("TXT");
    const auto cyr = list.add("жпг");
    const auto a = list.add("a");
    list.finish();
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"", "a", "DOC", "TXT", "txt", "жпг"}));
    // Adding the same spelling again returns the same handle.
    EXPECT_EQ(txt, txt2);
    // The empty entry takes number 0, so "txt" ends up at 4, just after "TXT".
    EXPECT_EQ(list.numberOf(txt), 4u);
    EXPECT_EQ(list.numberOf(upper), 3u);
    EXPECT_EQ(list.numberOf(doc), 2u);
    EXPECT_EQ(list.numberOf(a), 1u);
    EXPECT_EQ(list.numberOf(cyr), 5u);
}

TEST(CaseInsensitiveLess, FoldsLatinAndCyrillic) {
    CaseInsensitiveLess less;
    EXPECT_TRUE(less("abc", "ABD"));
    EXPECT_TRUE(less("Ё", "ж"));
    EXPECT_TRUE(less("ПДФ", "пдф") || less("пдф", "ПДФ"));  // distinct, but adjacent
    EXPECT_TRUE(less("пдф", "рар"));
    EXPECT_TRUE(less("ПДФ", "рар"));
    EXPECT_TRUE(less("", "a"));
    EXPECT_FALSE(less("a", "a"));
}

}  // namespace
}  // namespace orvanta
