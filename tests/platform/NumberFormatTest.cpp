/*
 * FormatCountWith must group digits in threes from the right, using a separator that may be
 * multi-byte or empty. A minus sign stays ahead of the first group.
 */
#include <gtest/gtest.h>

#include "platform/NumberFormat.h"

namespace orvanta {
namespace {

TEST(FormatCount, GroupsThousands) {
    EXPECT_EQ(FormatCountWith(0, ","), "0");
    EXPECT_EQ(FormatCountWith(999, ","), "999");
    EXPECT_EQ(FormatCountWith(1234, ","), "1,234");
    EXPECT_EQ(FormatCountWith(1234567, "\xC2\xA0"),
              "1\xC2\xA0"
              "234\xC2\xA0"
              "567");
    EXPECT_EQ(FormatCountWith(-1234, ","), "-1,234");
    EXPECT_EQ(FormatCountWith(100000, ""), "100000");
}

}  // namespace
}  // namespace orvanta
