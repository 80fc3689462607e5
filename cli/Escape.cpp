/*
 * Escapes names for terminal lines and builds JSON string literals, both walking UTF-8 through
 * utf8::Decode, which moves the index past each character it decodes. AppendEscapedName first asks
 * PrintableAsIs whether anything needs changing and copies the name whole if not. Only then does
 * it walk the name character by character. EscapeName runs the same walk into a fresh string.
 */
#include "cli/Escape.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace orvanta::cli {

namespace {

// Characters that a terminal acts on or that change how the line reads.
bool IsUnsafe(char32_t cp) {
    return utf8::IsControl(cp);
}

// prefix is written before two lowercase hex digits, so "\\x" with 0xC3 gives "\xc3"; the 16-byte
// buffer holds the longest prefix used here plus the digits and the terminator.
void AppendHexByte(std::string& out, unsigned char byte, const char* prefix) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%02x", prefix, byte);
    out += buffer;
}

// Whether a name can be printed as it is: valid text with no character that needs escaping.
// Plain ASCII, most of a name, is looked at byte by byte without decoding.
bool PrintableAsIs(std::string_view name) {
    std::size_t i = 0;
    while (i < name.size()) {
        const auto b = static_cast<unsigned char>(name[i]);
        if (b < 0x80) {
            // A backslash alone is enough to force the slow path, since it must be doubled for the
            // name to read back.
            if (b == '\\' || IsUnsafe(b)) {
                return false;
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        // A failed decode means bytes that are not UTF-8, and those always need escaping.
        if (!utf8::Decode(name, i, cp) || IsUnsafe(cp)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string EscapeName(std::string_view name) {
    std::string out;
    AppendEscapedName(out, name);
    return out;
}

void AppendEscapedName(std::string& out, std::string_view name) {
    if (PrintableAsIs(name)) {
        out.append(name);
        return;
    }
    std::size_t i = 0;
    while (i < name.size()) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Printable ASCII other than the backslash is copied without decoding.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        const std::size_t start = i;
        char32_t cp = 0;
        if (!utf8::Decode(name, i, cp)) {
            // An undecodable byte is escaped alone and the walk resumes at the very next byte, so
            // for "\xff" followed by "a" only the first byte is escaped and "a" is still read as
            // text.
            AppendHexByte(out, static_cast<unsigned char>(name[start]), "\\x");
            i = start + 1;
            continue;
        }
        if (cp == '\\') {
            out += "\\\\";
        } else if (IsUnsafe(cp)) {
            // Every byte of the character's encoding is escaped, so a two-byte C1 control comes
            // out as two "\xHH".
            for (std::size_t k = start; k < i; ++k) {
                AppendHexByte(out, static_cast<unsigned char>(name[k]), "\\x");
            }
        } else {
            out.append(name, start, i - start);
        }
    }
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        char32_t cp = 0;
        if (!utf8::Decode(text, i, cp)) {
            AppendHexByte(out, static_cast<unsigned char>(text[start]), "\\udc");
            i = start + 1;
            continue;
        }
        switch (cp) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 ||
                    cp == 0x2029) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(cp));
                    out += buffer;
                } else {
                    out.append(text, start, i - start);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace orvanta::cli
