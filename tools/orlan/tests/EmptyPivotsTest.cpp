// What every pivot gives over a range with nothing to show: a workbook of
// no rows, exit 0, never a failure without its cause.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossTabBuilder/PivotDefinition.h"
#include "ReportCalendar.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

using EmptyPivotTest = ReportCalendarTest;

// The criteria of each kind of pivot over the calendar's first two weeks.
std::vector<std::string> RangeOf(const std::string& pivot) {
    if (pivot == "PRJFR021") return {"--from-date", "2024-01-07", "--to-date", "2024-01-14"};
    if (pivot == "PRJFR009" || pivot == "PRJFR010" || pivot.rfind("HRMFR", 0) == 0)
        return {"--from-date", "2024-01-01", "--to-date", "2024-01-14"};
    return {"--from", "2024/01", "--to", "2024/02"};
}

// The program runs once for each of the 21 pivots, some eight seconds (the
// sales-person splits pause a second each, as their rules ask): the whole
// list, so that no pivot added later can fail without its cause.
TEST_F(EmptyPivotTest, EveryPivotOfARangeWithNothingToShowWritesAWorkbookOfNoRows) {
    testkit::TemporaryFolder folder{"empty-pivots"};
    for (const CrossTabBuilder::PivotDefinition& pivot : CrossTabBuilder::AllPivots()) {
        const std::filesystem::path workbook = folder.Path() / (pivot.pivotId + ".xlsx");
        std::vector<std::string> arguments{"pivot", pivot.pivotId, "--db", db.ConnectionString(), "--xlsx",
                                           workbook.string()};
        for (const std::string& criterion : RangeOf(pivot.pivotId)) arguments.push_back(criterion);
        const Finished finished = RunOrlan(arguments);
        EXPECT_EQ(finished.exitCode, 0) << pivot.pivotId << "\n" << finished.output;
        EXPECT_NE(finished.output.find(pivot.pivotId + ": 0 rows written to " + workbook.string()), std::string::npos)
            << finished.output;
        EXPECT_TRUE(std::filesystem::exists(workbook)) << pivot.pivotId;
    }
}

}  // namespace
}  // namespace orlan::host
