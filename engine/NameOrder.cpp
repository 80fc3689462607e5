#include "engine/NameOrder.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace orvanta {

namespace {

// Sort key of a character: capitals count as their small letters, and ё sorts right after
// е as in the Russian alphabet.
std::uint32_t FoldCase(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0x0410 && cp <= 0x042F)) {
        cp += 32;
    } else if (cp >= 0x0400 && cp <= 0x040F) {
        cp += 80;
    }
    if (cp == 0x0451) {
        return 0x0435 * 2 + 1;
    }
    return static_cast<std::uint32_t>(cp) * 2;
}

char32_t Next(std::string_view text, std::size_t& pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    char32_t cp;
    if (utf8::Decode(text, pos, cp)) {
        return cp;
    }
    ++pos;
    return 0x110000 + b;  // an invalid byte sorts after every character
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares the runs of digits at a[i] and b[j] by value and moves past them; 0 when equal.
int CompareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
    while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1])) {
        ++i;
    }
    while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1])) {
        ++j;
    }
    std::size_t ei = i;
    std::size_t ej = j;
    while (ei < a.size() && IsDigit(a[ei])) {
        ++ei;
    }
    while (ej < b.size() && IsDigit(b[ej])) {
        ++ej;
    }
    int result = 0;
    if (ei - i != ej - j) {
        result = ei - i < ej - j ? -1 : 1;
    } else {
        const int c = a.substr(i, ei - i).compare(b.substr(j, ej - j));
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    i = ei;
    j = ej;
    return result;
}

}  // namespace

std::uint64_t NaturalKey(std::string_view name, std::size_t skip) {
    // Bytes in order: a folded ASCII character as itself; any other character as its sort
    // value in two bytes from 0x80 (up to 0x3FFF) or three from 0xC0; a run of digits as 0x30 + its
    // length (without leading zeros) followed by its digits, so that runs order by value. A run of
    // nine digits or more ends the key: beyond that only the full comparison can tell.
    std::uint64_t key = 0;
    int room = 8;
    auto put = [&](unsigned byte) {
        if (skip > 0) {
            --skip;
        } else if (room > 0) {
            key = (key << 8) | (byte & 0xFF);
            --room;
        }
    };
    std::size_t i = 0;
    while (i < name.size() && room > 0) {
        if (IsDigit(name[i])) {
            while (name[i] == '0' && i + 1 < name.size() && IsDigit(name[i + 1])) {
                ++i;
            }
            std::size_t end = i;
            while (end < name.size() && IsDigit(name[end])) {
                ++end;
            }
            const std::size_t length = end - i;
            if (length >= 9) {
                put(0x39);
                break;
            }
            put(0x30 + static_cast<unsigned>(length));
            for (; i < end; ++i) {
                put(static_cast<unsigned char>(name[i]));
            }
            continue;
        }
        const std::uint32_t value = FoldCase(Next(name, i));
        if (value < 0x100) {
            put(value / 2);  // an ASCII character, folded
        } else if (value < 0x4000) {
            put(0x80 | (value >> 8));  // Cyrillic among them: two bytes
            put(value);
        } else {
            put(0xC0 | (value >> 16));
            put(value >> 8);
            put(value);
        }
    }
    return key << (8 * room);
}

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t ca = FoldCase(Next(a, i));
        const std::uint32_t cb = FoldCase(Next(b, j));
        if (ca != cb) {
            return ca < cb;
        }
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size();  // the shorter one first
    }
    return a < b;
}

bool NaturalLess::operator()(std::string_view a, std::string_view b) const {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (const int c = CompareNumbers(a, i, b, j); c != 0) {
                return c < 0;
            }
            continue;
        }
        const std::uint32_t ca = FoldCase(Next(a, i));
        const std::uint32_t cb = FoldCase(Next(b, j));
        if (ca != cb) {
            return ca < cb;
        }
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size();
    }
    return a < b;
}

}  // namespace orvanta
