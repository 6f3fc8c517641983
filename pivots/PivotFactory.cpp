#include "CrossTabBuilder/ProjectPivots.h"
#include "CrossTabBuilder/clsPRJFR021.h"
// The sales pivots.
#include "CrossTabBuilder/SalesSplitPivots.h"
#include "CrossTabBuilder/clsPRJFR009.h"
#include "CrossTabBuilder/clsPRJFR010.h"
#include "CrossTabBuilder/clsPRJFR011.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CrossTabBuilder/BudgetUtilisationPivots.h"
#include "CrossTabBuilder/BudgetValuePivots.h"
#include "CrossTabBuilder/clsPRJFR019.h"
#include "CrossTabBuilder/clsPRJFR020.h"

namespace CrossTabBuilder {

std::unique_ptr<PivotClass> CreatePivotClass(std::string_view pivotId) {
    if (pivotId == "PRJFR007") return std::make_unique<clsPRJFR007>();
    if (pivotId == "PRJFR008") return std::make_unique<clsPRJFR008>();
    if (pivotId == "PRJFR015") return std::make_unique<clsPRJFR015>();
    if (pivotId == "PRJFR016") return std::make_unique<clsPRJFR016>();
    if (pivotId == "PRJFR021") return std::make_unique<clsPRJFR021>();
    // The sales pivots.
    if (pivotId == "PRJFR010") return std::make_unique<clsPRJFR010>();
    if (pivotId == "PRJFR009") return std::make_unique<clsPRJFR009>();
    if (pivotId == "PRJFR011") return std::make_unique<clsPRJFR011>();
    if (pivotId == "PRJFR005") return std::make_unique<clsPRJFR005>();
    if (pivotId == "PRJFR004") return std::make_unique<clsPRJFR004>();
    // Employee hours pivots.
    if (pivotId == "HRMFR005") return std::make_unique<clsHRMFR005>();
    if (pivotId == "HRMFR006") return std::make_unique<clsHRMFR006>();
    if (pivotId == "HRMFR007") return std::make_unique<clsHRMFR007>();
    if (pivotId == "HRMFR008") return std::make_unique<clsHRMFR008>();
    if (pivotId == "SYSFR001") return std::make_unique<clsSYSFR001>();
    if (pivotId == "SYSFR002") return std::make_unique<clsSYSFR002>();
    if (pivotId == "SYSFR003") return std::make_unique<clsSYSFR003>();
    if (pivotId == "SYSFR004") return std::make_unique<clsSYSFR004>();
    if (pivotId == "SYSFR005") return std::make_unique<clsSYSFR005>();
    if (pivotId == "PRJFR019") return std::make_unique<clsPRJFR019>();
    if (pivotId == "PRJFR020") return std::make_unique<clsPRJFR020>();
    return nullptr;
}

}  // namespace CrossTabBuilder
