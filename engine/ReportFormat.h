#pragma once

// The pieces of the report's RTF that its writer puts out and its reader expects back.

#include <string_view>

namespace orvanta::reportformat {

// The document's head, up to the paragraph format; the reader recognises a report by it.
inline constexpr std::string_view kRtfHead =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n"
    "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
    "{\\f1\\fswiss\\fcharset204 Tahoma;}"
    "{\\f2\\froman\\fcharset204 Times New Roman;}}\n"
    "{\\colortbl ;\\red0\\green0\\blue0;\\red128\\green0\\blue128;"
    "\\red0\\green0\\blue255;\\red128\\green0\\blue0;}\n"
    "\\viewkind4\n";
inline constexpr std::string_view kRtfTail = "}\n";
inline constexpr std::string_view kParagraphEnd = "\\par\n";
inline constexpr std::string_view kTab = "\\tab ";

// Marks a byte that has no character of its own (a control character or a byte that is not
// UTF-8); readers skip the group and show the stand-in that follows.
inline constexpr std::string_view kByteMark = "{\\*\\orvantabyte";
// A space that follows another: a reader that gets a run of plain spaces may show them
// wider than spaces (one word processor puts narrow spaces between them), which moves the
// numbers off their tab stop and changes the names. As an escaped character, each is a space.
inline constexpr std::string_view kFollowingSpace = "\\u32\\'20";

// The tab stop after the number column: 33 points from the margin.
inline constexpr int kTabStopTwips = 33 * 20;

// Font table: 0 the date's Times New Roman, 1 Tahoma, 2 Times New Roman, all with the
// Cyrillic character set, so that readers that ignore Unicode escapes decode their \'xx
// fallbacks as Windows-1251.
// Colour table: 1 black, 2 purple, 3 blue, 4 maroon.
inline constexpr std::string_view kFormatDate = "\\plain\\f0\\fs16\\cf1 ";
inline constexpr std::string_view kFormatTitle = "\\plain\\f1\\fs28\\b\\cf2 ";
inline constexpr std::string_view kFormatFolder = "\\plain\\f2\\fs20\\cf3 ";
inline constexpr std::string_view kFormatNumber = "\\plain\\f1\\fs20\\cf1 ";
inline constexpr std::string_view kFormatOldName = "\\plain\\f2\\fs22\\cf3 ";
inline constexpr std::string_view kFormatNewName = "\\plain\\f2\\fs22\\cf4 ";

// What a reader shows for a byte written with the byte mark.
inline char32_t StandIn(unsigned char byte) {
    if (byte < 0x20) {
        return 0x2400 + byte;  // the control pictures
    }
    if (byte == 0x7F) {
        return 0x2421;
    }
    return 0xFFFD;
}

inline bool NeedsByteMark(unsigned char byte) {
    return byte < 0x20 || byte >= 0x7F;
}

}  // namespace orvanta::reportformat
