// libFuzzer entry for the report reader: the target report_fuzzer (see scripts/fuzz.sh).
#include <cstdio>
#include <cstdlib>

#include "fuzz/ReportHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string finding = orvanta::fuzz::CheckReportInput(data, size);
    if (!finding.empty()) {
        std::fprintf(stderr, "report harness: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
