#include "CrossTabBuilder/ProjectPivots.h"
#include "CrossTabBuilder/clsPRJFR021.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"

namespace CrossTabBuilder {

std::unique_ptr<PivotClass> CreatePivotClass(std::string_view pivotId) {
    if (pivotId == "PRJFR007") return std::make_unique<clsPRJFR007>();
    if (pivotId == "PRJFR008") return std::make_unique<clsPRJFR008>();
    if (pivotId == "PRJFR015") return std::make_unique<clsPRJFR015>();
    if (pivotId == "PRJFR016") return std::make_unique<clsPRJFR016>();
    if (pivotId == "PRJFR021") return std::make_unique<clsPRJFR021>();
    // Employee hours pivots.
    if (pivotId == "HRMFR005") return std::make_unique<clsHRMFR005>();
    if (pivotId == "HRMFR006") return std::make_unique<clsHRMFR006>();
    if (pivotId == "HRMFR007") return std::make_unique<clsHRMFR007>();
    if (pivotId == "HRMFR008") return std::make_unique<clsHRMFR008>();
    return nullptr;
}

}  // namespace CrossTabBuilder
