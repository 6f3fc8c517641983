#include <fmt/core.h>

#include <vector>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

void CheckPlanRunReadiness(DemoContext& demo) {
    fmt::print("Plan run readiness\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPlanRunMaintenanceObjectID);
    struct Run {
        std::int32_t id;
        std::string type;
        std::string status;
    };
    std::vector<Run> runs;
    {
        data::Recordset rows;
        rows.Open("SELECT pprcRunID, pprcType, pprcStatus FROM ProjectPlanRunControl ORDER BY pprcRunID",
                  demo.connection);
        for (; !rows.IsEOF(); rows.MoveNext())
            runs.push_back({static_cast<std::int32_t>(CLng(rows["pprcRunID"].Value())),
                            OrlanShared::modStringHandler::NzString(rows["pprcType"].Value()),
                            OrlanShared::modStringHandler::NzString(rows["pprcStatus"].Value())});
    }
    // The runs are checked as the user would, with the planning application closed.
    project::Application::Instance().Quit();
    ProjectScheduler::clsPRPUpdate update;
    update.pInitializeUpdateProjects(context);
    for (const Run& run : runs) {
        const bool ready = update.pOkToProceedWithProjectPlanUpdate(run.id, run.type);
        fmt::print("  run {} ({}, status {}): {}\n", run.id, run.type, run.status,
                   ready ? "may go ahead" : "refused (the message above says why)");
    }
}

}  // namespace orlan::host::demo
