#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "DemoSteps.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "orlan/project/Application.h"
#include "orlan/registry/Registry.h"

namespace orlan::host::demo {

void RegisterPlanningApplication(DemoContext& demo) {
    const std::filesystem::path hives = UseTheDemosRegistry(demo);
    registry::Key key;
    if (registry::RegCreateKeyEx(registry::HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", registry::KEY_ALL_ACCESS,
                                 key) != registry::ERROR_SUCCESS)
        throw std::runtime_error("the demo's registry cannot be written in " + hives.string());
    // The version the planning components check for, as the stand-in reports it.
    if (registry::WriteText(key, "", "MSProject.Application.14") != registry::ERROR_SUCCESS)
        throw std::runtime_error("the demo's registry cannot be written in " + hives.string());

    const project::ProjectObject planning;
    fmt::print("Planning\n  project-planning application {} registered as MSProject.Application.14 in {}\n",
               planning.GetApplication().Version(), hives.string());

    // The plan-save macro, as the installation puts it into the planning
    // application: from here on every plan saved there is mirrored.
    OrlanShared::modDataAccessHandler::SaveODBCDataSource(demo.connectionText);
    project::Application::Instance().SetAddIn(
        ScheduleSync::MakePlanSaveAddIn({"ADMIN", static_cast<long>(::getpid()), "dd/mm/yyyy"}));
    fmt::print("  plan-save add-in installed; data source: {}\n", demo.databaseShown);
}

}  // namespace orlan::host::demo
