#include "engine/Report.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "engine/ReportFormat.h"
#include "platform/Cp1251.h"
#include "platform/Utf8.h"
#include "texts/Texts.h"

namespace orvanta {

namespace {

using namespace reportformat;

// Tahoma at a character height of 13 pixels, as the screen draws it.
constexpr int kTahoma13Digit = 7;
constexpr int kTahoma13Space = 4;

// The number column: numbers line up on their right edge 33 pixels from the margin.
constexpr int kNumberWidthPx = 33;

// 2 * ppi / 72 points, rounded to the nearest point with halves to the even neighbour.
int IndentPoints(int pixelsPerInch) {
    return static_cast<int>(std::nearbyint(2.0 * pixelsPerInch / 72.0));
}

constexpr char kHexDigits[] = "0123456789abcdef";

// \uN (N a signed 16-bit value) with a one-character fallback, as \uc1 in the head says. The
// fallback is always a hex escape, a question mark too: some readers skip the whole run of
// plain text after \uN instead of one character.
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
        if (b == ' ' && pos > 0 && utf8[pos - 1] == ' ') {
            out += kFollowingSpace;
            ++pos;
            continue;
        }
        if (!NeedsByteMark(b)) {
            if (b == '\\' || b == '{' || b == '}') {
                out += '\\';
            }
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        char32_t cp = 0;
        const std::size_t start = pos;
        if (b >= 0x80 && utf8::Decode(utf8, pos, cp)) {
            if (!utf8::IsControl(cp)) {
                AppendUnicode(out, cp);
                continue;
            }
            // A character that would change how the name reads (a direction override, a line
            // separator) is marked byte by byte, as a control byte is, and shown as a stand-in.
            pos = start;
        }
        out += kByteMark;
        out += std::to_string(b);
        out += '}';
        AppendUnicode(out, StandIn(b));
        ++pos;
    }
    return out;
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
    m_body += RtfEscape(PadToPixelWidth(std::to_string(number), kNumberWidthPx, m_measure));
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
