/*
 * Reads a report's RTF back into its folder text and its numbered list of old and new names.
 * ReportReader moves forward through the input, matching the exact pieces from ReportFormat and
 * decoding paragraph text (escaped characters, Unicode escapes with their fallbacks, marked raw
 * bytes and bare Windows-1251 bytes) into UTF-8. ParseReportBody walks the head, the indents and
 * tab stop, the date, the title, the folder and then each entry until the closing brace, and the
 * input must end there. ParseReport resets its output and empties it again on any failure or
 * exception.
 */
#include "engine/ReportParser.h"

#include <limits>
#include <utility>

#include "engine/ReportFormat.h"
#include "platform/Cp1251.h"
#include "platform/Utf8.h"

namespace orvanta {

namespace {

using namespace reportformat;

// Reads what ReportDocument writes, and nothing else. Each step either consumes what it
// expects and returns true, or returns false; the input is only ever read forward.
class ReportReader {
public:
    // The reader keeps only a view, so the caller's buffer must outlive it.
    explicit ReportReader(std::string_view in) : m_in(in) {}

    // Checked last by ParseReportBody, so any bytes after the closing brace make the parse fail.
    bool atEnd() const { return m_pos == m_in.size(); }

    // substr clamps at the end, so a short remainder simply mismatches; on a mismatch the position
    // stays put, which lets callers try alternatives such as literal("?") || hexByte.
    bool literal(std::string_view expected) {
        if (m_in.substr(m_pos, expected.size()) != expected) {
            return false;
        }
        m_pos += expected.size();
        return true;
    }

    // An unsigned decimal number of at most maxDigits digits.
    bool number(int maxDigits, long long& value) {
        // No sign is accepted and zero digits fail; one digit too many fails rather than stops, so
        // with maxDigits 3 the text "1234" is refused.
        value = 0;
        int digits = 0;
        while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
            if (++digits > maxDigits) {
                return false;
            }
            value = value * 10 + (m_in[m_pos] - '0');
            ++m_pos;
        }
        return digits > 0;
    }

    // Six digits cap the value at 999999, which fits in an int.
    bool indent(int& twips) {
        long long value = 0;
        if (!number(6, value)) {
            return false;
        }
        twips = static_cast<int>(value);
        return true;
    }

    // The number text of an entry: spaces (after the first, escaped or not), then the number.
    bool entryNumber(int& entry) {
        // Plain and escaped spaces may come in any mix and number, including none.
        for (;;) {
            if (m_pos < m_in.size() && m_in[m_pos] == ' ') {
                ++m_pos;
            } else if (!literal(kFollowingSpace)) {
                break;
            }
        }
        long long value = 0;
        // Ten digits reach at most 9999999999, which fits in a long long; anything over the int
        // maximum is then refused.
        if (!number(10, value) || value > std::numeric_limits<int>::max()) {
            return false;
        }
        entry = static_cast<int>(value);
        return true;
    }

    // The text of one paragraph up to and including its end, decoded into UTF-8.
    bool text(std::string& out) {
        // Each step must be an escape, a byte-mark group or printable ASCII other than '}'; a raw
        // control byte or any byte from 0x7F up fails, and so does reaching the end before a
        // paragraph end.
        out.clear();
        // The paragraph end is tried first, so "\par" is taken as the end before escape() can see
        // its backslash.
        while (!literal(kParagraphEnd)) {
            if (m_pos >= m_in.size()) {
                return false;
            }
            const auto c = static_cast<unsigned char>(m_in[m_pos]);
            if (c == '\\') {
                if (!escape(out)) {
                    return false;
                }
            } else if (c == '{') {
                if (!markedByte(out)) {
                    return false;
                }
            } else if (c >= 0x20 && c < 0x7F && c != '}') {
                out += static_cast<char>(c);
                ++m_pos;
            } else {
                return false;
            }
        }
        return true;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    static int HexValue(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // \'xx: one byte of the code page.
    bool hexByte(int& byte) {
        // The length check comes after the "\'" is consumed, so both hex digits lie inside the
        // input before they are read; "\'e0" gives 14 * 16 + 0 = 224.
        if (!literal("\\'") || m_in.size() - m_pos < 2) {
            return false;
        }
        const int high = HexValue(m_in[m_pos]);
        const int low = HexValue(m_in[m_pos + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        m_pos += 2;
        byte = high * 16 + low;
        return true;
    }

    // \uN and its one-character fallback (\'xx, or ? as earlier versions wrote it).
    bool unit(char32_t& value) {
        if (!literal("\\u")) {
            return false;
        }
        const bool negative = literal("-");
        long long n = 0;
        if (!number(5, n) || (negative && (n == 0 || n > 0x8000)) || (!negative && n > 0x7FFF)) {
            return false;
        }
        value = static_cast<char32_t>(negative ? 0x10000 - n : n);
        int fallback = 0;
        return literal("?") || hexByte(fallback);
    }

    // A character written as one or two Unicode escapes.
    bool unicode(char32_t& cp) {
        // ASCII is written plainly, so an escape below 0x80 is refused; a low surrogate may not
        // come first.
        char32_t first = 0;
        if (!unit(first) || first < 0x80 || (first >= 0xDC00 && first <= 0xDFFF)) {
            return false;
        }
        if (first < 0xD800 || first > 0xDBFF) {
            cp = first;
            return true;
        }
        char32_t second = 0;
        if (!unit(second) || second < 0xDC00 || second > 0xDFFF) {
            return false;
        }
        // For example the units 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        return true;
    }

    bool escape(std::string& out) {
        if (literal(kFollowingSpace)) {
            out += ' ';
            return true;
        }
        if (m_pos + 1 >= m_in.size()) {
            return false;
        }
        const char next = m_in[m_pos + 1];
        if (next == '\\' || next == '{' || next == '}') {
            out += next;
            m_pos += 2;
            return true;
        }
        if (next == '\'') {
            // Earlier versions wrote Windows-1251 characters as bare \'xx.
            int byte = 0;
            // Bytes below 0x80 are refused here, because ASCII is written plainly.
            if (!hexByte(byte) || byte < 0x80) {
                return false;
            }
            utf8::Append(out, Cp1251ToCodePoint(static_cast<unsigned char>(byte)));
            return true;
        }
        char32_t cp = 0;
        if (!unicode(cp)) {
            return false;
        }
        utf8::Append(out, cp);
        return true;
    }

    // {\*\orvantabyteN} and the stand-in after it.
    bool markedByte(std::string& out) {
        long long byte = 0;
        char32_t shown = 0;
        if (!literal(kByteMark) || !number(3, byte) || byte > 0xFF ||
            !NeedsByteMark(static_cast<unsigned char>(byte)) || !literal("}") || !unicode(shown) ||
            shown != StandIn(static_cast<unsigned char>(byte))) {
            return false;
        }
        // The raw byte goes into the name, so a name may hold bytes that are not UTF-8.
        out += static_cast<char>(byte);
        return true;
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
};

// The report's parts in the order ReportDocument writes them.
bool ParseReportBody(std::string_view rtf, ParsedReport& out) {
    ReportReader in(rtf);
    int leftIndent = 0;
    int rightIndent = 0;
    std::string line;
    // The two indents must be equal, and the tab stop must be "\tx660".
    if (!in.literal(kRtfHead) || !in.literal("\\pard\\li") || !in.indent(leftIndent) ||
        !in.literal("\\ri") || !in.indent(rightIndent) || leftIndent != rightIndent ||
        !in.literal("\\fi0\\tx" + std::to_string(kTabStopTwips))) {
        return false;
    }
    if (!in.literal("\\qr") || !in.literal(kFormatDate) || !in.text(line) ||
        !in.literal(kParagraphEnd)) {
        return false;
    }
    if (!in.literal("\\qc") || !in.literal(kFormatTitle) || !in.text(line)) {
        return false;
    }
    if (!in.literal("\\ql") || !in.literal(kFormatFolder) || !in.text(out.folder) ||
        !in.literal(kParagraphEnd)) {
        return false;
    }
    // The tail "}\n" cannot begin an entry, which starts with "\plain", so trying it first is
    // unambiguous; a partly written entry fails.
    while (!in.literal(kRtfTail)) {
        ReportEntry entry;
        if (!in.literal(kFormatNumber) || !in.entryNumber(entry.number) ||
            !in.literal(kFormatOldName) || !in.literal(kTab) || !in.text(entry.oldName) ||
            !in.literal(kFormatNewName) || !in.literal(kTab) || !in.text(entry.newName)) {
            return false;
        }
        out.files.push_back(std::move(entry));
    }
    return in.atEnd();
}

}  // namespace

bool ParseReport(std::string_view rtf, ParsedReport& out) {
    // Resetting first means nothing from an earlier report remains in out.
    out = ParsedReport{};
    bool parsed = false;
    try {
        parsed = ParseReportBody(rtf, out);
    } catch (...) {
        parsed = false;
    }
    if (!parsed) {
        // Emptied again, so on false the caller never sees a partial list.
        out = ParsedReport{};
    }
    return parsed;
}

}  // namespace orvanta
