#include "engine/Report.h"

#include <cmath>
#include <ctime>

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
// Cyrillic character set, so that readers decode the \'xx bytes as Windows-1251.
// Colour table: 1 black, 2 purple, 3 blue, 4 maroon.
constexpr const char* kFormatDate = "\\plain\\f0\\fs16\\cf1 ";
constexpr const char* kFormatTitle = "\\plain\\f1\\fs28\\b\\cf2 ";
constexpr const char* kFormatFolder = "\\plain\\f2\\fs20\\cf3 ";
constexpr const char* kFormatNumber = "\\plain\\f1\\fs20\\cf1 ";
constexpr const char* kFormatOldName = "\\plain\\f2\\fs22\\cf3 ";
constexpr const char* kFormatNewName = "\\plain\\f2\\fs22\\cf4 ";

// 2 * ppi / 72 points, rounded to the nearest point with halves to the even neighbour.
int IndentPoints(int pixelsPerInch) {
    return static_cast<int>(std::nearbyint(2.0 * pixelsPerInch / 72.0));
}

void AppendUnicode(std::string& out, char32_t cp) {
    auto emit = [&out](int unit) {
        out += "\\u";
        out += std::to_string(unit > 32767 ? unit - 65536 : unit);
        out += '?';
    };
    if (cp >= 0x10000) {
        const char32_t v = cp - 0x10000;
        emit(static_cast<int>(0xD800 + (v >> 10)));
        emit(static_cast<int>(0xDC00 + (v & 0x3FF)));
    } else {
        emit(static_cast<int>(cp));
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
        if (b >= 0x20 && b < 0x7F) {
            if (b == '\\' || b == '{' || b == '}') {
                out += '\\';
            }
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        char32_t cp;
        if (b < 0x80) {
            cp = b;
            ++pos;
        } else if (!utf8::Decode(utf8, pos, cp)) {
            cp = 0xFFFD;
            ++pos;
        }
        if (cp < 0x20 || cp == 0x7F) {
            // Control characters in a name are shown by their visible pictures.
            AppendUnicode(out, cp == 0x7F ? 0x2421 : 0x2400 + cp);
            continue;
        }
        const int byte = Cp1251FromCodePoint(cp);
        if (byte >= 0x80) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\'";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            AppendUnicode(out, cp);
        }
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
    m_body += PadToPixelWidth(std::to_string(number), kNumberWidthPx, m_measure);
    m_body += kFormatOldName;
    m_body += "\\tab ";
    m_body += RtfEscape(oldName);
    m_body += "\\par\n";
    m_body += kFormatNewName;
    m_body += "\\tab ";
    m_body += RtfEscape(newName);
    m_body += "\\par\n";
}

std::string ReportDocument::toRtf() const {
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n"
        "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset204 Tahoma;}"
        "{\\f2\\froman\\fcharset204 Times New Roman;}}\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red128\\green0\\blue128;"
        "\\red0\\green0\\blue255;\\red128\\green0\\blue0;}\n"
        "\\viewkind4\n";
    out += m_body;
    out += "}\n";
    return out;
}

}  // namespace orvanta
