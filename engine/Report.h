#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvanta {

// A calendar date as the report shows it.
struct ReportDate {
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int month = 1;    // 1 .. 12
    int day = 1;
    int year = 2000;
};

ReportDate LocalReportDate();

// Width in pixels of a text in Tahoma at a 13-pixel character height.
using PixelMeasure = std::function<int(std::string_view)>;

// Built-in widths of Tahoma's digits and space at that height, for where no screen font can
// be measured; other characters are taken as digit-wide.
int Tahoma13Width(std::string_view text);

// The text with as many whole spaces in front as fit into width minus the text's own width.
std::string PadToPixelWidth(std::string_view text, int width, const PixelMeasure& measure);

// The processing report: a rich-text document built in memory while a conversion runs and
// written out as RTF at its end. Texts are taken in the language in force when start() runs.
class ReportDocument {
public:
    explicit ReportDocument(int pixelsPerInch = 96, PixelMeasure measure = Tahoma13Width);

    // Empties the document and writes its head: date, title and folder.
    void start(const ReportDate& date, std::string_view workingFolder);
    // The two paragraphs of one renamed file.
    void appendFile(int number, std::string_view oldName, std::string_view newName);

    std::string toRtf() const;

private:
    void SetReportParagraph();
    void WriteReportDate(const ReportDate& date);

    int m_pixelsPerInch;
    PixelMeasure m_measure;
    std::string m_body;
};

// RTF text of a UTF-8 string. Printable ASCII stands as itself (\, { and } escaped); every
// other character is a Unicode escape \uN whose fallback, for readers that ignore Unicode
// escapes, is its Windows-1251 byte \'xx (or \'3f, a question mark, where the code page has
// none); characters beyond U+FFFF are surrogate pairs. A control character or a byte that is
// not UTF-8 is marked by an ignorable {\*\orvantabyteN} group, which readers skip, followed
// by a visible stand-in (its control picture, or U+FFFD): the text reads back exactly.
std::string RtfEscape(std::string_view utf8);

}  // namespace orvanta
