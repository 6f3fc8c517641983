#include "CrossTabBuilder/CriteriaConditions.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

namespace {

constexpr long kCriteriaUnusable = 94;

using RangeReader = orlan::Variant (*)(OrlanShared::Component&, const std::string&, const orlan::Variant&,
                                       const std::string&, const std::string&);

std::string CompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                             const std::string& companyTable, const char* flagColumn, const char* companyColumn,
                             RangeReader readRange, const char* unreadText) {
    using namespace OrlanShared;
    if (modStringHandler::VariantToBoolean(criteria[flagColumn].Value())) {
        const orlan::Variant range =
            readRange(ThisComponent(), callingObjectID, orlan::Variant(""), companyTable, "");
        if (range.IsEmpty() || range.IsNull()) orlan::Raise(kCriteriaUnusable, unreadText);
        return range.AsString();
    }
    const orlan::Variant company = criteria[companyColumn].Value();
    if (company.IsNull() || modStringHandler::NzLong(company) == 0) return "";
    return "(" + companyTable + ".CompanyID = " + std::to_string(modStringHandler::NzLong(company)) + ")";
}

}  // namespace

std::string DateBoundLiteral(const orlan::Variant& bound, const char* emptyText) {
    if (bound.IsNull() || bound.IsEmpty()) orlan::Raise(kCriteriaUnusable, emptyText);
    return OrlanShared::support::DateLiteral(ThisComponent(), bound.AsDate());
}

std::string EmployeeCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                     const std::string& companyTable) {
    return CompanyCondition(criteria, callingObjectID, companyTable, "EmployeeCompanyAnalysis", "FromSCOId",
                            &OrlanShared::modReport::GetEmployeeCompanyAnalysisRange, messages::kNoCompanyRange);
}

std::string ProjectCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                    const std::string& companyTable) {
    return CompanyCondition(criteria, callingObjectID, companyTable, "ProjectCompanyAnalysis", "PunNumberFrom",
                            &OrlanShared::modReport::GetProjectCompanyAnalysisRange,
                            messages::kNoProjectCompanyRange);
}

}  // namespace CrossTabBuilder
