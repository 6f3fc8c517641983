#include <fmt/core.h>

#include <filesystem>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/modFSOHandler.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kWriteTestFile = "permissions.txt";

// The status's description as the installation keeps it, after its code.
std::string StatusText(DemoContext& demo, const std::string& code) {
    data::Recordset rs;
    rs.Open("SELECT pprsStatus, pprsDescription FROM ProjectPlanRunStatus", demo.connection);
    for (; !rs.IsEOF(); rs.MoveNext())
        if (CStr(rs["pprsStatus"].Value()) == code)
            return code + " " + OrlanShared::modStringHandler::NzString(rs["pprsDescription"].Value());
    return code;
}

void ShowRun(DemoContext& demo, ProjectScheduler::clsPlanRunControls& runs, std::int32_t number) {
    const auto run = runs.pItem(number);
    if (!run) return;
    fmt::print("  run {}: {} ({}), status {}\n", run->RunID, run->RunTitle, run->RunType,
               StatusText(demo, run->RunStatus));
}

}  // namespace

void RecordPlanRun(DemoContext& demo) {
    fmt::print("Plan runs\n");
    // What the front-end's parameters form does: the plan files go beside the demo's database.
    const std::filesystem::path plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans");
    std::filesystem::create_directories(plans);
    demo.connection->Execute(
        "UPDATE ProjectOrlanParameters SET prapMSProjectPlanStorageRootPath = ?, "
        "prapMSProjectAnalysisProjectPlanTemplate = ? WHERE prapUniqueID = 1",
        {Variant(plans.string()), Variant((plans / "Analysis Template.mpt").string())});
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPlanRunMaintenanceObjectID);
    ProjectScheduler::clsProjOrlanParams parameters;
    parameters.pInitializeProjectOrlanParameters(context);
    if (!parameters.pReadProjectOrlanParameters()) {
        fmt::print("  the planning parameters were not read (see the error log)\n");
        return;
    }
    const std::string root = parameters.pMSProjectPlanStorageRootPath();
    const std::string access = ProjectScheduler::modFSOHandler::CheckFolderWriteAccess(root, kWriteTestFile);
    fmt::print("  plan folder {}: {}\n", root, access.empty() ? "writable" : access);

    ProjectScheduler::clsPlanRunControls runs;
    runs.pInitializeProjectPlanRunControls(context);
    ProjectScheduler::clsPlanRunControl record;
    record.RunTitle = "Resource availability this quarter";
    if (!runs.pAddNew(record, ProjectScheduler::RunType::ProjectAnalysis)) {
        fmt::print("  the plan run was not added (see the error log)\n");
        return;
    }
    // Carried out at the end of the story, when the plans hold the firm's time.
    ShowRun(demo, runs, record.RunID);
    fmt::print("  a plan run being carried out now: {}\n", runs.pAllProjectPlanRunsFinished() ? "none" : "yes");
}

}  // namespace orlan::host::demo
