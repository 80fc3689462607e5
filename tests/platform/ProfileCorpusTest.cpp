#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/ProfileHarness.h"
#include "support/CorpusReplay.h"

namespace orvanta {
namespace {

// Every input the settings file fuzzer kept goes through the harness's checks again.
TEST(ProfileFuzzCorpus, EveryKeptInputIsHandled) {
    const int inputs = test::ReplayCorpus(
        ORVANTA_PROFILE_CORPUS, [](const std::string& name, const std::string& bytes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fuzz::CheckProfileInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size()),
                      "");
        });
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace orvanta
