/*
 * Checks the natural order of names. NaturalLess compares digit runs by value and ignores letter
 * case, puts Cyrillic after Latin and е before ё. NaturalKey gives 64-bit keys whose strict order
 * must never contradict NaturalLess, and Plan::sortByName must yield the NaturalLess order while
 * moving whole entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/NameOrder.h"
#include "engine/Plan.h"

namespace orvanta::test {
namespace {

TEST(NaturalOrder, FileManagerOrder) {
    std::vector<std::string> names = {"file10.txt", "File2.txt", "file1.txt", "b",    "A",  "Щука",
                                      "щ",          "ёж",        "еж",        "x007", "x7", "x06"};
    std::sort(names.begin(), names.end(), NaturalLess{});
    // 6 is less than 7, so x06 comes first; x007 and x7 share the value 7, and the form with more
    // leading zeros goes first. A shorter name that is a prefix, like щ, precedes the longer Щука.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "file1.txt", "File2.txt", "file10.txt",
                                               "x06", "x007", "x7", "еж", "ёж", "щ", "Щука"}));
}

// The keys that speed up sorting must never order two names otherwise than the full
// comparison does.
TEST(NaturalOrder, KeysAgreeWithTheFullComparison) {
    // A fixed seed makes the generated names the same on every run.
    std::mt19937 random(7);
    const std::vector<std::string> pieces = {
        "a", "B", "z", "0", "00", "1",    "9", "10", "123456789", "99999999999", "ж", "Ж",
        "ё", "Ё", "е", ".", " ",  "\xff", "€", "_",  "~"};
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        const int parts = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < parts; ++k) {
            name += pieces[random() % pieces.size()];
        }
        names.push_back(name);
    }
    const NaturalLess less;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        // Each name is paired only with the next 39, about 117 000 pairs instead of some 4.5
        // million.
        for (std::size_t j = i + 1; j < std::min(names.size(), i + 40); ++j) {
            const std::uint64_t ka = NaturalKey(names[i]);
            const std::uint64_t kb = NaturalKey(names[j]);
            // Equal keys decide nothing; only a strict key order has to match the full comparison.
            if (ka < kb) {
                EXPECT_TRUE(less(names[i], names[j])) << names[i] << " / " << names[j];
            } else if (kb < ka) {
                EXPECT_TRUE(less(names[j], names[i])) << names[i] << " / " << names[j];
            }
        }
    }
    Plan plan;
    for (const std::string& name : names) {
        plan.add(name);
    }
    plan.sortByName();
    for (std::size_t i = 0; i + 1 < plan.size(); ++i) {
        // The plan's sorted names must never step backwards under the full comparison.
        EXPECT_FALSE(less(plan.storedName(i + 1), plan.storedName(i)));
    }
}

// Names that share long beginnings are told apart by the keys of their later bytes; those
// keys, too, must never disagree with the full comparison, and the sort must give the same
// order as sorting by the full comparison alone.
TEST(NaturalOrder, LaterKeysAgreeWithTheFullComparison) {
    std::mt19937 random(11);
    const std::vector<std::string> beginnings = {"Документ ", "Отчёт за квартал ", "IMG_",
                                                 "",          "Съезд 2024-",       "file"};
    const std::vector<std::string> pieces = {"a",    "B", "0",  "00", "7",   "12", "123456789",
                                             "ж",    "Ж", "ё",  "е",  ".",   " ",  ".txt",
                                             "\xff", "€", "10", "9",  "Щука"};
    std::vector<std::string> names;
    for (int i = 0; i < 4000; ++i) {
        std::string name = beginnings[random() % beginnings.size()];
        const int parts = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < parts; ++k) {
            name += pieces[random() % pieces.size()];
        }
        names.push_back(name);
    }
    const NaturalLess less;
    // Sorting by the full comparison first means that for i before j the keys may only rise.
    std::sort(names.begin(), names.end(), less);
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        for (std::size_t j = i + 1; j < std::min(names.size(), i + 40); ++j) {
            // The first key that differs orders the pair as the full comparison does.
            for (std::size_t skip = 0; skip < 64; skip += 8) {
                const std::uint64_t ka = NaturalKey(names[i], skip);
                const std::uint64_t kb = NaturalKey(names[j], skip);
                if (ka != kb) {
                    EXPECT_LT(ka, kb) << names[i] << " / " << names[j] << " from " << skip;
                    break;
                }
                // Equal zero keys end the walk for this pair.
                if (ka == 0) {
                    break;
                }
            }
        }
    }
    Plan plan;
    std::vector<std::string> shuffled = names;
    // Shuffling first gives sortByName real work instead of an already sorted input.
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (const std::string& name : shuffled) {
        // Tagging each entry's error field with its name's length reveals an entry that came apart
        // from its name during the sort.
        plan.add(name).error = static_cast<std::int16_t>(name.size());
    }
    int pumped = 0;
    // The callback is called while sorting; the count must end above zero.
    plan.sortByName([&] { ++pumped; });
    ASSERT_EQ(plan.size(), names.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        ASSERT_EQ(plan.storedName(i), names[i]) << i;
        // Each entry moved whole with its name.
        EXPECT_EQ(plan.entry(i).error, static_cast<std::int16_t>(names[i].size()));
    }
    EXPECT_GT(pumped, 0);
}

}  // namespace
}  // namespace orvanta::test
