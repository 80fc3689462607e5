/*
 * Checks the CP1251 converter and the UTF-8 validator. Every single byte must survive a trip to
 * UTF-8 and back. Each assigned high byte must decode exactly as the system's iconv decodes it.
 * The strict encoder must report false when some character has no CP1251 byte, while the lossy
 * encoder writes '?' in its place. Malformed UTF-8 must be rejected by utf8::IsValid.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/Cp1251.h"
#include "platform/Utf8.h"

namespace orvanta {
namespace {

// All 256 values are covered, including 0x98, which the iconv comparison skips, so even that byte
// must map to UTF-8 and back to itself.
TEST(Cp1251, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        std::string back;
        ASSERT_TRUE(Utf8ToCp1251(Cp1251ToUtf8(byte), back)) << b;
        ASSERT_EQ(back, byte) << b;
    }
}

// The table agrees with the system's own converter for every assigned byte.
TEST(Cp1251, AgreesWithTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0x80; b < 256; ++b) {
        if (b == 0x98) {
            continue;  // unassigned
        }
        char in = static_cast<char>(b);
        char out[8] = {};
        char* inp = &in;
        char* outp = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // iconv returns (size_t)-1 on failure. Because out starts zeroed and is larger than any
        // one converted character, std::string(out) stops right after the converted bytes.
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1)) << b;
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, static_cast<char>(b))), std::string(out)) << b;
    }
    iconv_close(cd);
}

struct EncodeCase {
    const char* utf8;
    bool exact;
    const char* lossy;
};

class Cp1251Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp1251Encode, ExactOrReplaced) {
    std::string out;
    EXPECT_EQ(Utf8ToCp1251(GetParam().utf8, out), GetParam().exact);
    EXPECT_EQ(Utf8ToCp1251Lossy(GetParam().utf8), GetParam().lossy);
}

INSTANTIATE_TEST_SUITE_P(Texts, Cp1251Encode,
                         ::testing::Values(EncodeCase{"Щука", true, "\xD9\xF3\xEA\xE0"},
                                           EncodeCase{"Ёё №", true, "\xA8\xB8 \xB9"},
                                           EncodeCase{"Schön", false, "Sch?n"},
                                           EncodeCase{"日本", false, "??"},
                                           EncodeCase{"и\xCC\x86", false, "\xE8?"},
                                           EncodeCase{"a\xFF", false, "a?"}));

TEST(Utf8, RejectsMalformedSequences) {
    EXPECT_TRUE(utf8::IsValid("plain Щука 日本 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(utf8::IsValid("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(utf8::IsValid("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(utf8::IsValid("\xF4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(utf8::IsValid("\xD0"));              // cut short
    EXPECT_FALSE(utf8::IsValid("\xE2\x82"));
}

}  // namespace
}  // namespace orvanta
