/*
 * Builds messages from table patterns by filling their places left to right with string arguments.
 * Each argument first passes through NoLineBreaks, which turns its CR and LF into visible control
 * pictures.
 */
#include "texts/TextFormat.h"

namespace orvanta {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' at the very end, or one followed by anything other than '%', 's' or 'd', is copied
        // as it stands, and so is the character after it. For example, "50%" stays "50%".
        if (c == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[i + 1];
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (kind == 's' || kind == 'd') {
                // Extra places become empty and extra arguments are dropped. For example,
                // FormatText("%s: %s", {"a"}) gives "a: ".
                if (arg != args.end()) {
                    out += NoLineBreaks(*arg);
                    ++arg;
                }
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string NoLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\r') {
            // Each control picture takes three bytes in UTF-8, so the output can grow past the
            // reserved size.
            out += "\u240D";
        } else if (c == '\n') {
            out += "\u240A";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace orvanta
