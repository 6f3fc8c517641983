#pragma once

#include <cstdint>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace ProjectScheduler {

// The installation's planning parameters: the row of ProjectOrlanParameters
// numbered 1, read once and handed out as properties. A property read before
// a successful read, or of a Null column, raises to the caller.
class clsProjOrlanParams {
public:
    clsProjOrlanParams() = default;
    // Releases the row and the component's statement executor.
    ~clsProjOrlanParams();
    clsProjOrlanParams(const clsProjOrlanParams&) = delete;
    clsProjOrlanParams& operator=(const clsProjOrlanParams&) = delete;

    // Takes the caller's connection (or opens the component's) and stores the context.
    void pInitializeProjectOrlanParameters(const OrlanShared::CallerContext& context);
    // Reads the row afresh; False when there is none (not reported) or the read failed (reported).
    bool pReadProjectOrlanParameters();

    bool pISYearMonthDayDocumentNumberAllocationInUse() const;
    bool pISIncrementDocumentNumberAllocationInUse() const;
    std::int16_t pMaximumProjectsAllowedConsolidation() const;
    std::int16_t pMaximumProjectsAllowedOpen() const;
    bool pDisallowDirectEditOfResourcePlans() const;
    std::int16_t pMSProject24HourCalendarStartYear() const;
    bool pPlanShareResources() const;
    std::string pPlanResourcePoolName() const;
    bool pPlanResourcePoolTakesPrecedence() const;
    bool pUseOrlanAvailabilityForTimephasing() const;
    bool pUseAutomationForAnalysisPlanUpdates() const;
    bool pAllowMSProject2003() const;
    bool pAllowMSProject2007() const;
    bool pAllowMSProject2010() const;
    std::string pMSProjectPlanStorageRootPath() const;
    std::string pMSProjectAnalysisProjectPlanTemplate() const;

private:
    // The column of the row read; raises when no row is held.
    const orlan::Variant& Column(const char* name) const;

    orlan::data::RecordsetPtr mrstParameters;
    orlan::data::Statement mstatement;
};

}  // namespace ProjectScheduler
