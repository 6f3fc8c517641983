// A plan update run over a plan file that another tool wrote (one of the
// planning stand-in's hand-written plans) changes in it only what the run
// writes: everything else of the file stays as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "PlanUpdateFixture.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/testkit/XmlDocuments.h"

namespace ProjectScheduler {
namespace {

using testing::D;
using testing::PlanUpdateTest;

class PlanFileKeptTest : public PlanUpdateTest {
protected:
    void SetUp() override {
        Initialise();
        std::filesystem::copy_file(kCorpusFile, PathOf("P1-Web.mpp"));
        orlan::data::ApplyDdl(*db.Connection(),
                              "CREATE TABLE TestRunTimesheets (RowID INTEGER NOT NULL PRIMARY KEY, MSP_TASK_UID INTEGER NULL, "
                              "pprtEmployeeNumber VARCHAR(20) NULL, \"Employee Name\" VARCHAR(60) NULL, "
                              "pprtProjectCode VARCHAR(20) NULL, \"Todays Date\" DATETIME NULL, "
                              "SumOfACTUALHours FLOAT NULL, HoursRemaining FLOAT NULL);");
    }
    void AddRow(long taskUID, const std::string& employee, const std::string& name, orlan::Date day, double hours) {
        Insert("TestRunTimesheets", {{"RowID", ++rows_}, {"MSP_TASK_UID", taskUID}, {"pprtEmployeeNumber", employee},
                                     {"Employee Name", name}, {"pprtProjectCode", "P1"}, {"Todays Date", day},
                                     {"SumOfACTUALHours", hours}, {"HoursRemaining", orlan::Variant::Null()}});
    }
    orlan::data::Recordset& Rows() {
        selected_ = std::make_unique<orlan::data::Recordset>();
        selected_->Open("SELECT * FROM TestRunTimesheets ORDER BY RowID", db.Connection(), orlan::data::adOpenKeyset);
        return *selected_;
    }
    // Where the saved plan differs from the file the run was given, without the values.
    std::vector<std::string> ChangedElements() const {
        std::vector<std::string> paths;
        for (const std::string& difference :
             orlan::testkit::XmlDifferences(orlan::testkit::FileText(kCorpusFile), orlan::testkit::FileText(PathOf("P1-Web.mpp"))))
            paths.push_back(difference.substr(0, difference.find(": ")));
        return paths;
    }

    const std::filesystem::path kCorpusFile = std::filesystem::path(ORLAN_PLAN_CORPUS) / "progress.xml";

private:
    long rows_ = 0;
    std::unique_ptr<orlan::data::Recordset> selected_;
};

// The day of work done goes on Ann Lee's assignment to "Test" (task UID 3):
// the assignment, its task and its resource show the work done, and nothing
// else of the file changes -- not the progress held as totals elsewhere,
// not the links, records, baselines and elements the stand-in does not know.
TEST_F(PlanFileKeptTest, ActualWorkRunChangesOnlyTheWorkItWrites) {
    AddRow(3, "E1", "Ann Lee", D(2024, 3, 11), 8.0);
    ASSERT_TRUE(update->pUPDATE_MPP_For_ActualWork(7, "Update Actual Work", Rows(), "P1", "Web"));
    EXPECT_TRUE(ErrorPoints().empty());
    const std::string assignment = "Project/Assignments[0]/Assignment[3]/";
    const std::string task = "Project/Tasks[0]/Task[3]/";
    const std::string ann = "Project/Resources[0]/Resource[1]/";
    EXPECT_THAT(ChangedElements(),
                ::testing::UnorderedElementsAre(
                    "Project/LastSaved[0]",
                    "+" + assignment + "PercentWorkComplete[0]", "+" + assignment + "ActualCost[0]", "+" + assignment + "ActualStart[0]",
                    assignment + "ActualWork[0]", "+" + assignment + "RemainingCost[0]", assignment + "RemainingWork[0]",
                    "+" + assignment + "TimephasedData[2@2024-03-11T00:00:00]",
                    task + "PercentComplete[0]", task + "PercentWorkComplete[0]", "+" + task + "ActualStart[0]", "+" + task + "ActualCost[0]",
                    task + "ActualWork[0]", "+" + task + "RemainingCost[0]", task + "RemainingWork[0]",
                    ann + "ActualWork[0]", ann + "RemainingWork[0]", "+" + ann + "PercentWorkComplete[0]", "+" + ann + "ActualCost[0]",
                    "+" + ann + "RemainingCost[0]"));
}

}  // namespace
}  // namespace ProjectScheduler
