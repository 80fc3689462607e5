// libFuzzer entry for the name database reader; built by scripts/fuzz.sh.
#include "fuzz/DatabaseHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return orvanta::fuzz::RunDatabaseInput(data, size);
}
