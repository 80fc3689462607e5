#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ReportParser.h"
#include "fuzz/ReportHarness.h"
#include "support/CorpusReplay.h"

namespace orvanta {
namespace {

// Every input the report fuzzer kept (seeds and findings) goes through the reader again
// under the harness's checks. The seeds say by their names what the reader must make of
// them: report-* are reports of this program, foreign-* are not.
TEST(ReportFuzzCorpus, EveryKeptInputIsHandled) {
    int reports = 0;
    int foreign = 0;
    test::ReplayCorpus(
        ORVANTA_REPORT_CORPUS, [&](const std::string& name, const std::string& bytes) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fuzz::CheckReportInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size()),
                      "");
            ParsedReport parsed;
            if (name.rfind("report-", 0) == 0) {
                EXPECT_TRUE(ParseReport(bytes, parsed));
                ++reports;
            } else if (name.rfind("foreign-", 0) == 0) {
                EXPECT_FALSE(ParseReport(bytes, parsed));
                ++foreign;
            }
        });
    EXPECT_GT(reports, 0);
    EXPECT_GT(foreign, 0);
}

}  // namespace
}  // namespace orvanta
