#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "PlanUpdateFixture.h"
#include "ProjectScheduler/clsPRPUpdate.h"

namespace ProjectScheduler::testing {

using orlan::Variant;

inline constexpr const char* kAddPlan = "Add Project Plan";
inline constexpr const char* kDeletePlan = "Delete Project Plan";
inline constexpr const char* kAddCalendar = "Add Calendar";
inline constexpr const char* kChangeCalendar = "Change Calendar Detail";
inline constexpr const char* kAddResource = "Add Resource";
inline constexpr const char* kActualWork = "Update Actual Work";
inline constexpr const char* kRemainingWork = "Update Remaining Work";
inline constexpr const char* kPlanningRun = "Planning";
inline constexpr const char* kAnalysisRun = "Analysis";

// A plan run update over mirrored plans kept in the test's own plan root,
// with room for five individual plans and three consolidated ones.
class PlanRunUpdateTest : public PlanUpdateTest {
protected:
    void SetUp() override {
        Initialise();
        Execute("UPDATE ProjectOrlanParameters SET prapMaximumProjectsAllowedOpen = 5, "
                "prapMaximumProjectsAllowedConsolidation = 3, prapDisallowDirectEditOfResourcePlans = 0");
        runUpdate = std::make_unique<clsPRPUpdate>();
        runUpdate->pInitializeUpdateProjects(context);
    }
    void TearDown() override { runUpdate.reset(); }

    std::int32_t AddRun(const std::string& type, const std::string& status = "10") {
        Insert("ProjectPlanRunControl", {{"pprcType", type}, {"pprcStatus", status},
                                         {"pprcLastUpdatedBySystemUserID", "planner"},
                                         {"pprcDateTimeStarted", At(2025, 6, 1, 8, 0)}});
        return orlan::CLng(Scalar("SELECT MAX(pprcRunID) FROM ProjectPlanRunControl"));
    }
    void AddItem(std::int32_t run, const std::string& type, const Variant& code, const Variant& selected,
                 const Row& more = {}) {
        Row row = {{"ppriRunID", run}, {"ppriType", type}, {"ppriProjectCode", code},
                   {"ppriProjectTitle", code.IsNull() ? Variant::Null() : Variant("Fit-out")},
                   {"ppriSelectedFlag", selected}};
        row.insert(row.end(), more.begin(), more.end());
        Insert("ProjectPlanRunItems", row);
    }
    // The project's mirrored plan, closed unless counts are given.
    void AddProjectPlan(long planID, const std::string& code, int readOnly = 0, int readWrite = 0,
                        const Variant& pool = Variant::Null(), bool isPool = false) {
        AddPlanRow(planID, code + "-Fit-out.MPP", code, pool, isPool);
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_ONLY = " + std::to_string(readOnly) +
                ", PROJ_READ_WRITE = " + std::to_string(readWrite) + " WHERE PROJ_ID = " + std::to_string(planID));
    }
    // The texts of the boxes shown, first line only.
    std::vector<std::string> Shown() {
        std::vector<std::string> heads;
        for (const auto& message : host.Ui().Messages())
            heads.push_back(message.text.substr(0, message.text.find("\r\n")));
        return heads;
    }
    std::string LastText() { return host.Ui().Messages().empty() ? "" : host.Ui().Messages().back().text; }
    long Count(const std::string& sql) { return orlan::CLng(Scalar(sql)); }

    std::unique_ptr<clsPRPUpdate> runUpdate;
};

// What a progress bar was told: its widths, its steps and its texts.
class ProgressRecorder : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& steps) override { widths.push_back(steps); }
    void UpdateProgressBar(std::int32_t&) override { ++increments; }
    void DisplayProgressKeyField(std::string&, std::string& text) override { texts.push_back(text); }

    std::vector<std::int32_t> widths;
    long increments = 0;
    std::vector<std::string> texts;
};

}  // namespace ProjectScheduler::testing
