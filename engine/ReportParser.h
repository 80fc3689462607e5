#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// One renamed file as a report lists it.
struct ReportEntry {
    int number = 0;
    std::string oldName;  // UTF-8 as the report was given it (exact bytes)
    std::string newName;

    friend bool operator==(const ReportEntry&, const ReportEntry&) = default;
};

struct ParsedReport {
    std::string folder;  // the folder paragraph's text
    std::vector<ReportEntry> files;

    friend bool operator==(const ParsedReport&, const ParsedReport&) = default;
};

// Reads back a report written by ReportDocument: by this version (Unicode escapes) or by
// earlier ones (Windows-1251 \'xx escapes). False for anything else, a report cut short or
// changed included; never throws, and uses memory within a small multiple of the input.
bool ParseReport(std::string_view rtf, ParsedReport& out);

}  // namespace orvanta
