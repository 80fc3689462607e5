#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta::utf8 {

// The general case of Decode: sequences of three and four bytes, and every error.
bool DecodeLonger(std::string_view text, std::size_t& pos, char32_t& cp);

// Decodes the code point at text[pos]; on success advances pos past it. Rejects overlong
// forms, surrogates and values above U+10FFFF. Inline for ASCII and the two-byte sequences
// of Cyrillic: most of a name.
inline bool Decode(std::string_view text, std::size_t& pos, char32_t& cp) {
    if (pos < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[pos]);
        if (b0 < 0x80) {
            cp = b0;
            ++pos;
            return true;
        }
        if (b0 >= 0xC2 && b0 < 0xE0 && pos + 1 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[pos + 1]);
            if ((b1 & 0xC0) == 0x80) {
                cp = static_cast<char32_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
                pos += 2;
                return true;
            }
        }
    }
    return DecodeLonger(text, pos, cp);
}

void Append(std::string& out, char32_t cp);

bool IsValid(std::string_view text);

}  // namespace orvanta::utf8
