/*
 * Sets up a saved analysis plan in the project application, feeds it work rows and reads back what
 * the update made of them. SetUp saves the plan file, AddWorkRow fills the work table, Build runs
 * the update over those rows, and OpenSaved with Outline shows the resulting tasks. Header 7, user
 * "tester" and PID 4242 tie the rows inserted to the rows selected, and kCode and kTitle tie the
 * file saved to the file opened.
 */
#include "AnalysisPlanFixture.h"

#include "ProjectScheduler/AnalysisPlanRows.h"
#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::testing {

void AnalysisPlanTest::SetUp() {
    Initialise();
    orlan::project::ProjectObject holder;
    App().NewPlan();
    long id = 0;
    // `id` is raised before each use, so the resources are numbered from 1: Ann Lee 1, Bob Stone
    // 2, Unallocated 3.
    for (const char* name : {"Ann Lee", "Bob Stone", "Unallocated"})
        App().SetResourceField("Name", orlan::Variant(name), ++id);
    App().SavePlanAs(PathOf(std::string(kCode) + "-" + kTitle + ".mpp"));
    App().ClosePlan(0);
    // Cleared last, so that the log a test looks at does not hold the calls made by this
    // preparation.
    App().ClearCallLog();
}

void AnalysisPlanTest::AddWorkRow(const std::string& project, const std::string& task,
                                  const std::string& employeeNumber, const std::string& employeeName, orlan::Date day,
                                  const Row& amounts) {
    // `amounts` is applied as changes to these defaults. The week end is six days after the day,
    // which suits a Monday: 13 May 2024 gives Sunday 19 May.
    const Row row = orlan::testkit::WithChanges(
        {{"wkfuForecastHeaderID", 7},
         {"wkfuMode", "UPDATE"},
         {"wkfuSystemUserID", "tester"},
         {"wkfuSystemPID", 4242},
         {"wkfuProjectCode", project},
         {"wkfuProjectTitle", "Web"},
         {"wkfuProjectTaskName", task},
         {"wkfuEmployeeNumber", employeeNumber},
         {"wkfuEmployeeName", employeeName},
         {"wkfuDate", day},
         {"wkfuWeekEndDate", orlan::Date(day.Serial() + 6)},
         {"wkfuTask_UID", 0},
         {"wkfuCustomerName", "Acme"},
         {"wkfuProjectCategoryName", "Build"},
         {"wkfuProjectProfitCentreDescription", "North"},
         {"wkfuLineOfBusinessDescription", "Software"},
         {"wkfuProjectStatusDescription", "Active"},
         {"wkfuIsProjectOpen", true},
         {"wkfuIsProjectOngoing", false},
         {"wkfuBudgetHours", orlan::Variant::Null()}},
        amounts);
    Insert("wkProjectPlanAnalysisDetail", row);
}

orlan::data::Recordset& AnalysisPlanTest::Rows(const std::string& timescale) {
    // Each call replaces the recordset held before, so a reference from an earlier call must not
    // be used again. Build calls this too.
    rows_ = std::make_unique<orlan::data::Recordset>();
    const orlan::data::Statement statement = AnalysisPlanRowsStatement(7, "tester", 4242, timescale);
    rows_->Open(statement.sql, statement.parameters, db.Connection(), orlan::data::adOpenKeyset);

    return *rows_;
}

bool AnalysisPlanTest::Build(const std::string& timescale) {
    return update->pUPDATE_MPP_ProjectAnalysis_VIA_Workfile(7, "Analysis", Rows(timescale), kCode, kTitle, timescale);
}

orlan::project::Plan AnalysisPlanTest::OpenForSteps() {
    update->pOpen_MPP_ORLAN_Project(kCode, kTitle, false, false);
    return App().ActivePlan();
}

orlan::project::Plan AnalysisPlanTest::OpenSaved() {
    // Created on the first call only, so opening the plan again reuses the same viewer.
    if (!viewer_) viewer_.emplace();
    App().OpenPlan(PathOf(std::string(kCode) + "-" + kTitle + ".mpp"));
    return App().ActivePlan();
}

std::vector<std::string> AnalysisPlanTest::Outline(const orlan::project::Plan& plan) {
    std::vector<std::string> names;
    for (int position = 1; position <= plan.Tasks().Count(); ++position) {
        const orlan::project::Task task = plan.Tasks().Item(position);
        // Two spaces for each level below the first: level 1 has none, level 3 has four. Levels
        // must be at least 1, as a negative count would turn into a huge size.
        names.push_back(std::string(static_cast<std::size_t>(task.OutlineLevel() - 1) * 2, ' ') + task.Name());
    }
    return names;
}

double PlanNumber(const orlan::Variant& value) {
    // Empty and Null both count as 0, so a test can compare unset plan fields as numbers.
    return value.IsEmpty() || value.IsNull() ? 0 : orlan::CDbl(value);
}

std::vector<std::string> AnalysisPlanTest::AuditComments() {
    std::vector<std::string> comments;
    orlan::data::Recordset audit;
    // Sorting by audit ID gives the entries a fixed order. The fields are read by position below,
    // so the employee number must stay first in the select.
    audit.Open("SELECT pualEmployeeNumber, pualAuditComment FROM ProjectPlanUpdateAuditLog ORDER BY pualAuditID",
               db.Connection());
    for (; !audit.IsEOF(); audit.MoveNext())
        comments.push_back(orlan::CStr(audit.Fields(0L).Value()) + ": " + orlan::CStr(audit.Fields(1L).Value()));
    return comments;
}

}  // namespace ProjectScheduler::testing
