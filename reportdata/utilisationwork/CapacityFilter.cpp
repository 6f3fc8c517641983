// The company filter of the capacity service. Its interface takes the filter
// as a condition text on Company, which it checks before putting it into its
// statements, so the one value is written into the text here, as a literal
// of the caller's database type; the reports' own statements bind it.
#include "EmployeeWorkfile.h"

#include "OrlanShared/ModuleSupport.h"

namespace AnalyticsBuilder::utilisationwork {

std::string CompanyFilterText(const OrlanShared::Component& component, long companyID) {
    return "(Company.CompanyID = " + OrlanShared::support::NumberLiteral(component, companyID) + ")";
}

}  // namespace AnalyticsBuilder::utilisationwork
