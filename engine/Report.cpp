#include "engine/Report.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/Cp1251.h"
#include "platform/Utf8.h"
#include "texts/Texts.h"

namespace orvanta {

namespace {

// Tahoma at a character height of 13 pixels, as the screen draws it.
constexpr int kTahoma13Digit = 7;
constexpr int kTahoma13Space = 4;

// The number column: numbers line up on their right edge 33 pixels from the margin; the tab
// stop after them is 33 points from the margin.
constexpr int kNumberWidthPx = 33;
constexpr int kTabStopTwips = 33 * 20;

// Font table: 0 the date's Times New Roman, 1 Tahoma, 2 Times New Roman, all with the
// Cyrillic character set, so that readers that ignore Unicode escapes decode their \'xx
// fallbacks as Windows-1251.
// Colour table: 1 black, 2 purple, 3 blue, 4 maroon.
constexpr std::string_view kFormatDate = "\\plain\\f0\\fs16\\cf1 ";
constexpr std::string_view kFormatTitle = "\\plain\\f1\\fs28\\b\\cf2 ";
constexpr std::string_view kFormatFolder = "\\plain\\f2\\fs20\\cf3 ";
constexpr std::string_view kFormatNumber = "\\plain\\f1\\fs20\\cf1 ";
constexpr std::string_view kFormatOldName = "\\plain\\f2\\fs22\\cf3 ";
constexpr std::string_view kFormatNewName = "\\plain\\f2\\fs22\\cf4 ";

// 2 * ppi / 72 points, rounded to the nearest point with halves to the even neighbour.
int IndentPoints(int pixelsPerInch) {
    return static_cast<int>(std::nearbyint(2.0 * pixelsPerInch / 72.0));
}

// The document's head, up to the paragraph format; the reader recognises a report by it.
constexpr std::string_view kRtfHead =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n"
    "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
    "{\\f1\\fswiss\\fcharset204 Tahoma;}"
    "{\\f2\\froman\\fcharset204 Times New Roman;}}\n"
    "{\\colortbl ;\\red0\\green0\\blue0;\\red128\\green0\\blue128;"
    "\\red0\\green0\\blue255;\\red128\\green0\\blue0;}\n"
    "\\viewkind4\n";
constexpr std::string_view kRtfTail = "}\n";
constexpr std::string_view kParagraphEnd = "\\par\n";
constexpr std::string_view kTab = "\\tab ";

// Marks a byte that has no character of its own (a control character or a byte that is not
// UTF-8); readers skip the group and show the stand-in that follows.
constexpr std::string_view kByteMark = "{\\*\\orvantabyte";

constexpr char kHexDigits[] = "0123456789abcdef";

// What a reader shows for a byte written with the byte mark.
char32_t StandIn(unsigned char byte) {
    if (byte < 0x20) {
        return 0x2400 + byte;  // the control pictures
    }
    if (byte == 0x7F) {
        return 0x2421;
    }
    return 0xFFFD;
}

bool NeedsByteMark(unsigned char byte) {
    return byte < 0x20 || byte >= 0x7F;
}

// \uN (N a signed 16-bit value) with a one-character fallback, as \uc1 in the head says.
void AppendUnit(std::string& out, char32_t unit, int fallback) {
    out += "\\u";
    out +=
        std::to_string(unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit));
    const int byte = fallback >= 0 ? fallback : '?';
    out += "\\'";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

void AppendUnicode(std::string& out, char32_t cp) {
    if (cp >= 0x10000) {
        const char32_t v = cp - 0x10000;
        AppendUnit(out, 0xD800 + (v >> 10), -1);
        AppendUnit(out, 0xDC00 + (v & 0x3FF), -1);
    } else {
        AppendUnit(out, cp, Cp1251FromCodePoint(cp));
    }
}

// Reads what ReportDocument writes, and nothing else. Each step either consumes what it
// expects and returns true, or returns false; the input is only ever read forward.
class ReportReader {
public:
    explicit ReportReader(std::string_view in) : m_in(in) {}

    bool atEnd() const { return m_pos == m_in.size(); }

    bool literal(std::string_view expected) {
        if (m_in.substr(m_pos, expected.size()) != expected) {
            return false;
        }
        m_pos += expected.size();
        return true;
    }

    // An unsigned decimal number of at most maxDigits digits.
    bool number(int maxDigits, long long& value) {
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

    bool indent(int& twips) {
        long long value = 0;
        if (!number(6, value)) {
            return false;
        }
        twips = static_cast<int>(value);
        return true;
    }

    // The number text of an entry: spaces, then the number.
    bool entryNumber(int& entry) {
        while (m_pos < m_in.size() && m_in[m_pos] == ' ') {
            ++m_pos;
        }
        long long value = 0;
        if (!number(10, value) || value > std::numeric_limits<int>::max()) {
            return false;
        }
        entry = static_cast<int>(value);
        return true;
    }

    // The text of one paragraph up to and including its end, decoded into UTF-8.
    bool text(std::string& out) {
        out.clear();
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
        cp = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        return true;
    }

    bool escape(std::string& out) {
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
        out += static_cast<char>(byte);
        return true;
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
};

bool ParseReportBody(std::string_view rtf, ParsedReport& out) {
    ReportReader in(rtf);
    int leftIndent = 0;
    int rightIndent = 0;
    std::string line;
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

ReportDate LocalReportDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ReportDate{local.tm_wday, local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

int Tahoma13Width(std::string_view text) {
    int width = 0;
    for (const char c : text) {
        width += c == ' ' ? kTahoma13Space : kTahoma13Digit;
    }
    return width;
}

std::string PadToPixelWidth(std::string_view text, int width, const PixelMeasure& measure) {
    const int textWidth = measure(text);
    const int spaceWidth = measure(" ");
    std::string out;
    if (textWidth < width && spaceWidth > 0) {
        out.assign(static_cast<std::size_t>((width - textWidth) / spaceWidth), ' ');
    }
    out += text;
    return out;
}

std::string RtfEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (!NeedsByteMark(b)) {
            if (b == '\\' || b == '{' || b == '}') {
                out += '\\';
            }
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        char32_t cp = 0;
        if (b >= 0x80 && utf8::Decode(utf8, pos, cp)) {
            AppendUnicode(out, cp);
            continue;
        }
        out += kByteMark;
        out += std::to_string(b);
        out += '}';
        AppendUnicode(out, StandIn(b));
        ++pos;
    }
    return out;
}

bool ParseReport(std::string_view rtf, ParsedReport& out) {
    out = ParsedReport{};
    bool parsed = false;
    try {
        parsed = ParseReportBody(rtf, out);
    } catch (...) {
        parsed = false;
    }
    if (!parsed) {
        out = ParsedReport{};
    }
    return parsed;
}

ReportDocument::ReportDocument(int pixelsPerInch, PixelMeasure measure)
    : m_pixelsPerInch(pixelsPerInch), m_measure(std::move(measure)) {}

void ReportDocument::SetReportParagraph() {
    const int indentTwips = IndentPoints(m_pixelsPerInch) * 20;
    m_body += "\\pard\\li" + std::to_string(indentTwips) + "\\ri" + std::to_string(indentTwips) +
              "\\fi0\\tx" + std::to_string(kTabStopTwips);
}

void ReportDocument::WriteReportDate(const ReportDate& date) {
    m_body += "\\qr";
    m_body += kFormatDate;
    std::string line = texts::Weekday(date.weekday);
    line += ", ";
    line += texts::Month(date.month);
    line += " " + std::to_string(date.day) + ", " + std::to_string(date.year) + " ";
    m_body += RtfEscape(line);
    m_body += "\\par\n\\par\n";
}

void ReportDocument::start(const ReportDate& date, std::string_view workingFolder) {
    m_body.clear();
    SetReportParagraph();
    WriteReportDate(date);
    m_body += "\\qc";
    m_body += kFormatTitle;
    m_body +=
        RtfEscape(std::string(Tr(texts::ReportConverting)) + Tr(texts::ReportWithCyrillicToLatin));
    m_body += "\\par\n\\ql";
    m_body += kFormatFolder;
    m_body += RtfEscape(workingFolder);
    m_body += "\\par\n\\par\n";
}

void ReportDocument::appendFile(int number, std::string_view oldName, std::string_view newName) {
    m_body += kFormatNumber;
    m_body += PadToPixelWidth(std::to_string(number), kNumberWidthPx, m_measure);
    m_body += kFormatOldName;
    m_body += kTab;
    m_body += RtfEscape(oldName);
    m_body += "\\par\n";
    m_body += kFormatNewName;
    m_body += kTab;
    m_body += RtfEscape(newName);
    m_body += "\\par\n";
}

std::string ReportDocument::toRtf() const {
    std::string out(kRtfHead);
    out += m_body;
    out += kRtfTail;
    return out;
}

}  // namespace orvanta
