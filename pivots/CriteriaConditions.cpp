#include "CrossTabBuilder/CriteriaConditions.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/LineWeeks.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Connection.h"
#include "orlan/data/DataTypes.h"
#include "orlan/value/DateText.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

namespace {

constexpr long kCriteriaUnusable = 94;

using RangeReader = orlan::Variant (*)(OrlanShared::Component&, const std::string&, const orlan::Variant&,
                                       const std::string&, const std::string&);

orlan::data::Statement CompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                             const std::string& companyTable, const char* flagColumn, const char* companyColumn,
                             RangeReader readRange, const char* unreadText) {
    using namespace OrlanShared;
    if (modStringHandler::VariantToBoolean(criteria[flagColumn].Value())) {
        const orlan::Variant range =
            readRange(ThisComponent(), callingObjectID, orlan::Variant(""), companyTable, "");
        if (range.IsEmpty() || range.IsNull()) orlan::Raise(kCriteriaUnusable, unreadText);
        return {range.AsString(), {}};
    }
    const orlan::Variant company = criteria[companyColumn].Value();
    if (company.IsNull() || modStringHandler::NzLong(company) == 0) return {};
    return {"(" + companyTable + ".CompanyID = ?)", {orlan::Variant(modStringHandler::NzLong(company))}};
}

}  // namespace

void AppendStatement(orlan::data::Statement& statement, const orlan::data::Statement& part) {
    statement.sql += part.sql;
    statement.parameters.insert(statement.parameters.end(), part.parameters.begin(), part.parameters.end());
}

void AddCondition(orlan::data::Statement& condition, const orlan::data::Statement& part) {
    if (part.sql.empty()) return;
    if (!condition.sql.empty()) condition.sql += " AND ";
    AppendStatement(condition, part);
}

orlan::data::Statement DayTextBound(const std::string& column, orlan::Date from, orlan::Date to) {
    const OrlanShared::Component& component = ThisComponent();
    if (!component.connection || component.connection->Dialect() != orlan::data::SqlDialect::Sqlite) return {};
    return {column + " >= ? AND " + column + " <= ?", {orlan::Variant(orlan::IsoDate(from)), orlan::Variant(orlan::IsoDate(to))}};
}

orlan::data::Statement LinesOfDaysCount(const std::string& table, orlan::Date from, orlan::Date to) {
    orlan::data::Statement count{"SELECT COUNT(*) FROM " + table + " WHERE " + table + ".\"Todays Date\" >= ? AND " +
                                     table + ".\"Todays Date\" <= ? AND ",
                                 {orlan::Variant(from.DatePart()), orlan::Variant(to.DatePart())}};
    return count + OrlanShared::support::WeeksOfDays(table + ".", from, to);
}

orlan::Variant DateBound(const orlan::Variant& bound, const char* emptyText) {
    if (bound.IsNull() || bound.IsEmpty()) orlan::Raise(kCriteriaUnusable, emptyText);
    return orlan::Variant(bound.AsDate().DatePart());
}

orlan::data::Statement EmployeeCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                     const std::string& companyTable) {
    return CompanyCondition(criteria, callingObjectID, companyTable, "EmployeeCompanyAnalysis", "FromSCOId",
                            &OrlanShared::modReport::GetEmployeeCompanyAnalysisRange, messages::kNoCompanyRange);
}

orlan::data::Statement ProjectCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                    const std::string& companyTable) {
    return CompanyCondition(criteria, callingObjectID, companyTable, "ProjectCompanyAnalysis", "PunNumberFrom",
                            &OrlanShared::modReport::GetProjectCompanyAnalysisRange,
                            messages::kNoProjectCompanyRange);
}

}  // namespace CrossTabBuilder
