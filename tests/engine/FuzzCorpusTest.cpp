#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/DatabaseHarness.h"
#include "support/CorpusReplay.h"

namespace orvanta {
namespace {

// Every input the database fuzzer kept (seeds and findings) goes through the reader, the
// load and the restore again; the harness aborts on any file touched outside its folder.
TEST(FuzzCorpus, EveryKeptInputIsHandled) {
    const int inputs = test::ReplayCorpus(
        ORVANTA_FUZZ_CORPUS, [](const std::string& name, const std::string& bytes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fuzz::CheckDatabaseInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size()),
                      "");
        });
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace orvanta
