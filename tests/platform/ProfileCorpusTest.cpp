#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/ProfileHarness.h"

namespace orvanta {
namespace {

// Every input the settings file fuzzer kept goes through the harness's checks again.
TEST(ProfileFuzzCorpus, EveryKeptInputIsHandled) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANTA_PROFILE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(fuzz::CheckProfileInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()),
                  "");
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace orvanta
