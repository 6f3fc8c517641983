#include "Support.h"

#include "BillingEngine/BillingEngine.h"
#include "OrlanShared/ModuleSupport.h"

namespace BillingEngine::support {

std::string Text(std::string_view value) { return OrlanShared::support::TextLiteral(ThisComponent(), value); }
std::string DayLiteral(orlan::Date date) { return OrlanShared::support::DateLiteral(ThisComponent(), date); }
std::string Number(long value) { return OrlanShared::support::NumberLiteral(ThisComponent(), value); }
std::string Boolean(bool value) { return OrlanShared::support::BooleanLiteral(ThisComponent(), value); }

std::string LogonCondition(const std::string& columnPrefix) {
    const OrlanShared::Component& component = ThisComponent();
    return columnPrefix + "SystemUserID = " + Text(component.vstrSystemUserID) + " AND " + columnPrefix +
           "SystemPID = " + Number(component.vlngPID);
}

std::string CompanyCondition(const std::string& column) {
    return column + " = " + Number(ThisComponent().vlngCompanyID);
}

std::optional<OrlanShared::WorkClaim> ClaimRun(std::int32_t run, std::string_view operation,
                                               const std::string& errorPoint) {
    OrlanShared::Component& component = ThisComponent();
    return OrlanShared::ClaimOrReport(component, OrlanShared::InvoiceRunClaim(component.vlngCompanyID, run),
                                      operation, errorPoint, "BillingEngine");
}

}  // namespace BillingEngine::support
