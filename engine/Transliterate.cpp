#include "engine/Transliterate.h"

namespace orvanta {

namespace {

// U+0410 .. U+044F: А..Я then а..я.
constexpr std::string_view kLetters[64] = {
    "A", "B", "V", "G", "D", "E", "Zh", "Z",  "I",  "J", "K",  "L", "M",  "N",  "O",  "P",
    "R", "S", "T", "U", "F", "H", "C",  "Ch", "Sh", "W", "##", "Y", "\"", "Je", "Ju", "Ya",
    "a", "b", "v", "g", "d", "e", "zh", "z",  "i",  "j", "k",  "l", "m",  "n",  "o",  "p",
    "r", "s", "t", "u", "f", "h", "c",  "ch", "sh", "w", "#",  "y", "'",  "je", "ju", "ya",
};

// Combining breve (U+0306) and diaeresis (U+0308) in UTF-8.
constexpr unsigned char kCombiningLead = 0xCC;
constexpr unsigned char kBreve = 0x86;
constexpr unsigned char kDiaeresis = 0x88;

}  // namespace

void TransliterateInto(std::string_view text, std::string& out) {
    // Latin spellings are at most as long as the two bytes of the letter they replace, so
    // the result never outgrows the input.
    out.resize(text.size());
    char* o = out.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 != 0xD0 && b0 != 0xD1) || i + 1 >= n) {
            *o++ = static_cast<char>(b0);
            ++i;
            continue;
        }
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const unsigned cp = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
        if ((b1 & 0xC0) != 0x80) {
            *o++ = static_cast<char>(b0);
            ++i;
            continue;
        }
        // A following combining mark that makes й, Й, ё or Ё.
        unsigned mark = 0;
        if (i + 3 < n && static_cast<unsigned char>(text[i + 2]) == kCombiningLead) {
            mark = static_cast<unsigned char>(text[i + 3]);
        }
        std::string_view latin;
        if (mark == kBreve && (cp == 0x0418 || cp == 0x0438)) {
            latin = cp == 0x0418 ? "J" : "j";
            i += 4;
        } else if (mark == kDiaeresis && (cp == 0x0415 || cp == 0x0435)) {
            latin = cp == 0x0415 ? "Jo" : "jo";
            i += 4;
        } else if (cp >= 0x0410 && cp <= 0x044F) {
            latin = kLetters[cp - 0x0410];
            i += 2;
        } else if (cp == 0x0401) {
            latin = "Jo";
            i += 2;
        } else if (cp == 0x0451) {
            latin = "jo";
            i += 2;
        } else {
            *o++ = static_cast<char>(b0);
            *o++ = static_cast<char>(b1);
            i += 2;
            continue;
        }
        for (const char c : latin) {
            *o++ = c;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string Transliterate(std::string_view text) {
    std::string out;
    TransliterateInto(text, out);
    return out;
}

}  // namespace orvanta
