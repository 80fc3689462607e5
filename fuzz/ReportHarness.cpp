/*
 * Checks one fuzz input against the report parser. A refused input must leave the result empty. An
 * accepted one must decode no more characters than the input has bytes, and must read back the
 * same after being written out as a new report.
 */
#include "fuzz/ReportHarness.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Report.h"
#include "engine/ReportParser.h"

namespace orvanta::fuzz {

std::string CheckReportInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParsedReport parsed;
    if (!ParseReport(bytes, parsed)) {
        // A failure must not leave a partial result behind.
        if (!(parsed.folder.empty() && parsed.files.empty())) {
            return "a refused input left data behind";
        }
        return {};
    }

    // Every decoded character stands for at least as many input bytes.
    std::size_t decoded = parsed.folder.size();
    for (const ReportEntry& entry : parsed.files) {
        decoded += entry.oldName.size() + entry.newName.size();
    }
    if (decoded > size) {
        return "more text read than the input holds";
    }
    // Each entry is taken to need at least 64 input bytes; for example a 200-byte input may yield
    // at most 3 entries.
    if (parsed.files.size() > size / 64) {
        return "more entries than the input has room for";
    }

    // Written again, the same folder and entries come back.
    ReportDocument report;
    report.start(ReportDate{}, parsed.folder);
    for (const ReportEntry& entry : parsed.files) {
        report.appendFile(entry.number, entry.oldName, entry.newName);
    }
    ParsedReport again;
    if (!ParseReport(report.toRtf(), again)) {
        return "a report written from a read report is refused";
    }
    if (again != parsed) {
        return "a report written from a read report reads differently";
    }
    return {};
}

}  // namespace orvanta::fuzz
