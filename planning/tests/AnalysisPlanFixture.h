#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanUpdateFixture.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Plan.h"

namespace ProjectScheduler::testing {

// A plan value as a number: a period or field without one reads 0.
double PlanNumber(const orlan::Variant& value);

// An analysis plan update of run 7 on a fresh database: the analysis plan
// A0000007 with the resources Ann Lee (1), Bob Stone (2) and Unallocated (3)
// and no task, and analysis rows of analysis 7 for the logon.
class AnalysisPlanTest : public PlanUpdateTest {
protected:
    static constexpr const char* kCode = "A0000007";
    static constexpr const char* kTitle = "Analysis Project for Run 7";

    void SetUp() override;
    // A row of the analysis: its project, task, employee and day, the week
    // end six days on unless given, any other columns as given.
    void AddWorkRow(const std::string& project, const std::string& task, const std::string& employeeNumber,
                    const std::string& employeeName, orlan::Date day, const Row& amounts);
    // The grouped rows, as the run hands them over.
    orlan::data::Recordset& Rows(const std::string& timescale = "Daily");
    bool Build(const std::string& timescale = "Daily");
    // Opens the analysis plan for the steps (the update's own) or to look at the saved file.
    orlan::project::Plan OpenForSteps();
    orlan::project::Plan OpenSaved();
    // The task names of a plan in order, detail tasks marked by their outline level.
    static std::vector<std::string> Outline(const orlan::project::Plan& plan);
    std::vector<std::string> AuditComments();

private:
    std::unique_ptr<orlan::data::Recordset> rows_;
    std::optional<orlan::project::ProjectObject> viewer_;
};

}  // namespace ProjectScheduler::testing
