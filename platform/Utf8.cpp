/*
 * Decodes and encodes UTF-8 one code point at a time. DecodeLonger is the slow path that the
 * inline Decode falls back to for anything that is not ASCII or a well-formed two-byte sequence.
 * Append writes a code point back as bytes. IsValid walks a whole string with the same fast paths
 * and hands every other lead byte to Decode.
 */
#include "platform/Utf8.h"

namespace orvanta::utf8 {

// Also reached from Decode for the leads C0 and C1 and for broken two-byte sequences; on failure
// neither pos nor cp is changed.
bool DecodeLonger(std::string_view text, std::size_t& pos, char32_t& cp) {
    const std::size_t n = text.size();
    if (pos >= n) {
        return false;
    }
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    }
    int extra;
    char32_t value;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return false;
    }
    // The last continuation byte lies at pos + extra, so that index must be below n.
    if (pos + static_cast<std::size_t>(extra) >= n) {
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800 (overlong); F4 90 80 80 gives 0x110000; ED A0 80 gives
    // the surrogate 0xD800. All three are refused.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    cp = value;
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

// Encodes without checking the value; U+0429 gives 0xC0|0x10 = D0 and 0x80|0x29 = A9.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValid(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp;
    const std::size_t n = text.size();
    while (pos < n) {
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            ++pos;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF && pos + 1 < n &&
            (static_cast<unsigned char>(text[pos + 1]) & 0xC0) == 0x80) {
            pos += 2;
            continue;
        }
        // Every lead other than ASCII, or C2 to DF with one continuation byte, goes through
        // Decode, which advances pos only on success.
        if (!Decode(text, pos, cp)) {
            return false;
        }
    }
    return true;
}

}  // namespace orvanta::utf8
