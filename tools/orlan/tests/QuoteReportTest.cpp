// `orlan report quote` refuses a bad range before it opens anything.
#include <gtest/gtest.h>

#include "RunOrlan.h"

namespace orlan::host {
namespace {

TEST(QuoteReportTest, RefusesARangeThatIsNotYearAndPeriod) {
    for (const char* from : {"2024-01", "24/01", "2024/x1", "2024/000", "2024/00"}) {
        const Finished run = RunOrlan({"report", "--db=sqlite::memory:", "quote", "Q1", "--from", from, "--to",
                                       "2024/02"});
        EXPECT_EQ(run.exitCode, 2) << from;
        EXPECT_NE(run.output.find("YYYY/PP"), std::string::npos) << from;
    }
}

}  // namespace
}  // namespace orlan::host
