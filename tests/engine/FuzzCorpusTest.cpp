#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/DatabaseHarness.h"

namespace orvanta {
namespace {

// Every input the database fuzzer kept (seeds and findings) goes through the reader, the
// load and the restore again; the harness aborts on any file touched outside its folder.
TEST(FuzzCorpus, EveryKeptInputIsHandled) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANTA_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(fuzz::CheckDatabaseInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size()),
                  "");
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace orvanta
