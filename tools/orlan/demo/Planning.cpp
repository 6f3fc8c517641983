#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "DemoSteps.h"
#include "orlan/project/Application.h"
#include "orlan/registry/Registry.h"

namespace orlan::host::demo {

void RegisterPlanningApplication(DemoContext& demo) {
    // The demo's registry hives lie beside its database, never in the machine's.
    const std::filesystem::path hives = std::filesystem::absolute(demo.outputFolder.parent_path() / "registry");
    std::filesystem::create_directories(hives);
    ::setenv("ORLAN_REGISTRY_DIR", hives.c_str(), 1);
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
}

}  // namespace orlan::host::demo
