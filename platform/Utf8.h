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

// A control character, or one that changes how the text around it reads though it shows
// nothing: direction marks, embeddings, overrides and isolates, line and paragraph
// separators. A name holding one cannot be shown as it is.
inline bool IsControl(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E ||
           cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace orvanta::utf8
