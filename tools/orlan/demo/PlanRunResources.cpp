#include <fmt/core.h>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr std::int32_t kDemoResourceFilter = 1;

// What the front-end's resource filter form saves for an add-resource run:
// every employee, nothing restricted.
void SaveResourceFilter(DemoContext& demo, const OrlanShared::CallerContext& context,
                        ProjectScheduler::clsPRPResources& resources, const std::string& runType) {
    const std::string form = resources.pProjectPlanUpdateRunFilterObjectID(runType);
    demo.connection->Execute(
        "DELETE FROM ProjectPlanUpdateFilter WHERE ppufSystemUserID = ? AND ppufSystemPID = ? AND ppufObjectID = ? "
        "AND ppufUniqueID = ?",
        {Variant(context.vstrSystemUserID), Variant(static_cast<std::int32_t>(context.vlngPID)), Variant(form),
         Variant(kDemoResourceFilter)});
    demo.connection->Execute(
        "INSERT INTO ProjectPlanUpdateFilter (ppufCompanyID, ppufSystemUserID, ppufSystemPID, ppufObjectID, "
        "ppufOption, ppufUniqueID, FromEmployeeProfitCentre, FromEmployeeCode, EmployeeSupervisorCode, "
        "FromDateCreated, FromDateLastUpdated) VALUES (?, ?, ?, ?, ?, ?, '!!', '!!!!!!!!', '!!!!!!!!', ?, ?)",
        {Variant(static_cast<std::int32_t>(*context.vlngCompanyID)), Variant(context.vstrSystemUserID),
         Variant(static_cast<std::int32_t>(context.vlngPID)), Variant(form),
         Variant(resources.pProjectPlanUpdateRunFilterOptionID(runType)), Variant(kDemoResourceFilter),
         Variant(DateSerial(1900, 1, 1)), Variant(DateSerial(1900, 1, 1))});
}

void ShowReviewRows(DemoContext& demo, const OrlanShared::CallerContext& context) {
    data::Recordset rows;
    rows.Open("SELECT wkprEmployeeNumber, wkprEmployeeName, wkprSelect, wkprRefreshRelatedRecordsFlag "
              "FROM wkProjectPlanResourcesSelected WHERE wkprSystemUserID = ? AND wkprSystemPID = ? "
              "ORDER BY wkprEmployeeNumber",
              {Variant(context.vstrSystemUserID), Variant(context.vlngPID)}, demo.connection);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        auto text = [&](const char* column) { return OrlanShared::modStringHandler::NzString(rows[column].Value()); };
        auto flag = [&](const char* column) { return OrlanShared::modStringHandler::NzLong(rows[column].Value()) != 0; };
        fmt::print("    {:<8} {:<24} {} {}\n", text("wkprEmployeeNumber"), text("wkprEmployeeName"),
                   flag("wkprSelect") ? "ticked  " : "unticked", flag("wkprRefreshRelatedRecordsFlag") ? "(chosen now)" : "");
    }
}

}  // namespace

void SelectPlanRunResources(DemoContext& demo) {
    fmt::print("Plan run resources\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPlanRunMaintenanceObjectID);
    ProjectScheduler::clsPlanRunControls runs;
    runs.pInitializeProjectPlanRunControls(context);
    ProjectScheduler::clsPlanRunControl record;
    record.RunTitle = "New resources for the plans";
    if (!runs.pAddNew(record, ProjectScheduler::RunType::AddResource)) {
        fmt::print("  the plan run was not added (see the error log)\n");
        return;
    }
    const std::string runType = runs.pAddResource();
    ProjectScheduler::clsPRPResources resources;
    resources.pInitializeResourcesSelected(context);
    SaveResourceFilter(demo, context, resources, runType);
    const DemoProgressBar progress = StartProgressBar(context);
    resources.pSetProgressBar(progress.bar);
    const bool built = resources.pBuildResourcesSelectedForUpdating(true, record.RunID, runType, kDemoResourceFilter,
                                                                    "", false);
    // The selection sizes its bar for four steps and takes fewer: fewer still for a run of whole plans.
    progress.view->Finish("sized for four steps, the selection takes fewer");
    resources.pClearProgressBar();
    if (!built) {
        fmt::print("  the run's resources were not selected (see the error log)\n");
        return;
    }
    data::Recordset count;
    count.Open("SELECT COUNT(*) AS Items FROM ProjectPlanRunItems WHERE ppriRunID = ?", {Variant(record.RunID)},
               demo.connection);
    fmt::print("  run {} ({}): {} employees selected for review\n", record.RunID, runType, CLng(count["Items"].Value()));
    ShowReviewRows(demo, context);
    resources.pClearWorkfiles();
}

}  // namespace orlan::host::demo
