// libFuzzer entry for the report reader; built by scripts/fuzz.sh report.
#include "fuzz/ReportHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return orvanta::fuzz::RunReportInput(data, size);
}
