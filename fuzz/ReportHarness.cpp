#include "fuzz/ReportHarness.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Report.h"
#include "engine/ReportParser.h"

namespace orvanta::fuzz {

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "report harness: %s\n", what);
        std::abort();
    }
}

}  // namespace

int RunReportInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParsedReport parsed;
    if (!ParseReport(bytes, parsed)) {
        Check(parsed.folder.empty() && parsed.files.empty(), "a refused input left data behind");
        return 0;
    }

    // Every decoded character stands for at least as many input bytes.
    std::size_t decoded = parsed.folder.size();
    for (const ReportEntry& entry : parsed.files) {
        decoded += entry.oldName.size() + entry.newName.size();
    }
    Check(decoded <= size, "more text read than the input holds");
    Check(parsed.files.size() <= size / 64, "more entries than the input has room for");

    // Written again, the same folder and entries come back.
    ReportDocument report;
    report.start(ReportDate{}, parsed.folder);
    for (const ReportEntry& entry : parsed.files) {
        report.appendFile(entry.number, entry.oldName, entry.newName);
    }
    ParsedReport again;
    Check(ParseReport(report.toRtf(), again), "a report written from a read report is refused");
    Check(again == parsed, "a report written from a read report reads differently");
    return 0;
}

}  // namespace orvanta::fuzz
