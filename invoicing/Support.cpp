#include "Support.h"

#include "BillingEngine/BillingEngine.h"
#include "OrlanShared/ModuleSupport.h"

namespace BillingEngine::support {

Statement LogonCondition(const std::string& columnPrefix) {
    const OrlanShared::Component& component = ThisComponent();
    return {columnPrefix + "SystemUserID = ? AND " + columnPrefix + "SystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
}

Statement CompanyCondition(const std::string& column) { return {column + " = ?", {ThisComponent().vlngCompanyID}}; }

std::optional<OrlanShared::WorkClaim> ClaimRun(std::int32_t run, std::string_view operation,
                                               const std::string& errorPoint) {
    OrlanShared::Component& component = ThisComponent();
    return OrlanShared::ClaimOrReport(component, OrlanShared::InvoiceRunClaim(component.vlngCompanyID, run),
                                      operation, errorPoint, "BillingEngine");
}

}  // namespace BillingEngine::support
