// libFuzzer entry for the settings file: the target profile_fuzzer (see scripts/fuzz.sh).
#include <cstdio>
#include <cstdlib>

#include "fuzz/ProfileHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string finding = orvanta::fuzz::CheckProfileInput(data, size);
    if (!finding.empty()) {
        std::fprintf(stderr, "profile harness: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
