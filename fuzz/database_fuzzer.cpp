// libFuzzer entry for the name database reader: the target database_fuzzer (see
// scripts/fuzz.sh).
#include <cstdio>
#include <cstdlib>

#include "fuzz/DatabaseHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string finding = orvanta::fuzz::CheckDatabaseInput(data, size);
    if (!finding.empty()) {
        std::fprintf(stderr, "database harness: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
