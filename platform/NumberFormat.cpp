/*
 * Formats a signed whole number with a thousands separator between groups of three digits, taking
 * the separator from the current locale's LC_NUMERIC data or from the caller.
 */
#include "platform/NumberFormat.h"

#include <langinfo.h>

namespace orvanta {

std::string FormatCountWith(std::int64_t value, std::string_view separator) {
    const bool negative = value < 0;
    // Negating value + 1 and then adding 1 keeps INT64_MIN in range: its magnitude
    // 9223372036854775808 fits uint64 but not int64.
    std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string out;
    out.reserve(static_cast<std::size_t>(n) + separator.size() * 6 + 1);
    if (negative) {
        out += '-';
    }
    for (int i = n - 1; i >= 0; --i) {
        out += digits[i];
        // Digits are stored least significant first, so i counts the digits still to come; for
        // 1234567, separators follow the '1' (i = 6) and the '4' (i = 3), giving "1,234,567".
        if (i > 0 && i % 3 == 0) {
            out += separator;
        }
    }
    return out;
}

std::string FormatCount(std::int64_t value) {
    const char* separator = ::nl_langinfo(THOUSEP);
    return FormatCountWith(value, separator != nullptr ? separator : "");
}

}  // namespace orvanta
