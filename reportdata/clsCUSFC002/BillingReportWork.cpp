/*
 * Turns a report's criteria row into typed criteria, those criteria into SQL conditions, and wraps
 * stored procedure calls. Reading comes first: it resolves the markers for "all" and fetches the
 * analysis ranges that the condition builders rely on. Each condition starts with AND, so the
 * result must follow an existing WHERE condition. A procedure call gathers its parameters one by
 * one, is executed, and only then gives its output values.
 */
#include "BillingReportWork.h"

#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::billingreport {

using orlan::Variant;

namespace {

// No value and the column's own marker for all both give nullopt, which later adds no condition.
// The match is exact: "!!" means all for the profit centre, but in the customer column, whose
// marker has eight characters, it would be taken as a code to look for. An empty text is kept as a
// value too.
std::optional<std::string> TextCriterion(const Variant& value, const char* allMarker) {
    if (value.IsNull() || value.IsEmpty()) return std::nullopt;
    const std::string text = orlan::CStr(value);
    if (text == allMarker) return std::nullopt;
    return text;
}

bool FlagCriterion(const Variant& value) { return !value.IsNull() && !value.IsEmpty() && orlan::CBool(value); }

// An analysis range as the shared routine answers it: a text, possibly
// empty; Empty or Null when it could not be read.
std::string RangeOrRaise(const Variant& range) {
    // An empty text is a valid answer and means no restriction. Empty or Null has to stop the
    // report, since treating it the same way would silently widen the report to all customers or
    // projects.
    if (range.IsEmpty() || range.IsNull()) orlan::Raise(5, messages::kBillingAnalysisRangeFailed);
    return orlan::Trim(orlan::CStr(range));
}

}  // namespace

ReportCriteria ReadReportCriteria(OrlanShared::Component& component, orlan::data::Recordset& mainMenu,
                                  const std::string& callingObjectID) {
    using OrlanShared::modStringHandler::NzLong;
    using OrlanShared::modStringHandler::NzString;
    ReportCriteria criteria;
    criteria.customerAnalysis = FlagCriterion(mainMenu["CustomerAnalysis"].Value());
    criteria.customerCode = TextCriterion(mainMenu["From Customer Code"].Value(), "!!!!!!!!");
    criteria.quoteNumber = NzString(mainMenu["QuoteNumber"].Value());
    criteria.quoteOrderTypeID = NzLong(mainMenu["QuoteOrderTypeID"].Value());
    criteria.quoteOrderTypeStatusID = NzLong(mainMenu["QuoteOrderTypeStatusID"].Value());
    criteria.openCompletedAll = NzLong(mainMenu["OpenCompletedAll"].Value());
    criteria.projectAnalysis = FlagCriterion(mainMenu["ProjectAnalysis"].Value());
    criteria.projectCode = NzString(mainMenu["FromProjectCode"].Value());
    criteria.projectCategory = TextCriterion(mainMenu["FromProjectCategory"].Value(), "!!!");
    criteria.profitCentre = TextCriterion(mainMenu["FromProfitCentre"].Value(), "!!");
    criteria.lineOfBusiness = TextCriterion(mainMenu["FromLineOfBusinessCode"].Value(), "!!!!!!!!");
    // The ranges are fetched only when their analysis is on; otherwise the condition builders
    // never look at them.
    if (criteria.customerAnalysis)
        criteria.customerAnalysisRange = RangeOrRaise(
            OrlanShared::modReport::GetCustomerAnalysisRange(component, callingObjectID, Variant(), "CUSTOMER", ""));
    if (criteria.projectAnalysis)
        criteria.projectAnalysisRange = RangeOrRaise(
            OrlanShared::modReport::GetProjectAnalysisRange(component, callingObjectID, Variant(), "PROJECT", ""));
    return criteria;
}

// For customer code C1, quote number Q1 and zero in the other criteria, with allQuotesOrders
// false, this gives the customer condition and then the quote condition, with C1 and Q1 bound in
// that order. Text and value are added together so that placeholders and values stay in step.
orlan::data::Statement QuoteConditions(const ReportCriteria& criteria, bool allQuotesOrders) {
    orlan::data::Statement conditions;
    if (criteria.customerAnalysis) {
        // The range is itself SQL and goes in as text; the brackets keep an OR inside it from
        // loosening the other conditions. With the analysis on, customerCode is ignored even if
        // the range is empty.
        if (!criteria.customerAnalysisRange.empty()) conditions.Add(" AND (" + criteria.customerAnalysisRange + ")");
    } else if (criteria.customerCode) {
        conditions.Add(" AND (QuoteHeader.CustomerCode = ?)", {*criteria.customerCode});
    }
    if (!allQuotesOrders) conditions.Add(" AND (QuoteHeader.QuoteNumber = ?)", {criteria.quoteNumber});
    if (criteria.quoteOrderTypeID != 0)
        conditions.Add(" AND (QuoteHeader.QuoteOrderTypeID = ?)", {criteria.quoteOrderTypeID});
    if (criteria.quoteOrderTypeStatusID != 0)
        conditions.Add(" AND (QuoteHeader.QuoteOrderTypeStatusID = ?)", {criteria.quoteOrderTypeStatusID});
    // 1 keeps open stages, 2 the rest, and other numbers add nothing. A null IsStageOpen counts as
    // not open, so it is found under 2.
    if (criteria.openCompletedAll == 1) conditions.Add(" AND (COALESCE(QuoteOrderTypesStatus.IsStageOpen, 0) <> 0)");
    if (criteria.openCompletedAll == 2) conditions.Add(" AND (COALESCE(QuoteOrderTypesStatus.IsStageOpen, 0) = 0)");
    return conditions;
}

orlan::data::Statement ProjectConditions(const ReportCriteria& criteria, bool allProjects) {
    orlan::data::Statement conditions;
    if (criteria.projectAnalysis) {
        // As with customers, the analysis takes precedence: neither projectCode nor allProjects
        // matters while it is on. The category, profit centre and line of business below apply
        // either way.
        if (!criteria.projectAnalysisRange.empty()) conditions.Add(" AND (" + criteria.projectAnalysisRange + ")");
    } else if (!allProjects) {
        conditions.Add(" AND (PROJECT.\"Project Code\" = ?)", {criteria.projectCode});
    }
    if (criteria.projectCategory) conditions.Add(" AND (PROJECT.Category = ?)", {*criteria.projectCategory});
    if (criteria.profitCentre) conditions.Add(" AND (PROJECT.\"Profit Centre\" = ?)", {*criteria.profitCentre});
    if (criteria.lineOfBusiness) conditions.Add(" AND (PROJECT.LineOfBusinessCode = ?)", {*criteria.lineOfBusiness});
    return conditions;
}

// The user and process IDs are appended here, so they come before whatever parameters the caller
// adds.
ProcedureCall::ProcedureCall(OrlanShared::Component& component, const std::string& name) {
    command_.ActiveConnection = component.connection;
    command_.CommandText = name;
    command_.CommandType = orlan::data::adCmdStoredProc;
    command_.CommandTimeout = kProcedureTimeoutSeconds;
    Text("@SystemUserID", 30, component.vstrSystemUserID);
    Number("@SystemPID", component.vlngPID);
}

void ProcedureCall::Add(const char* name, orlan::data::DataTypeEnum type, long size, Variant value,
                        orlan::data::ParameterDirectionEnum direction) {
    command_.Parameters().Append(orlan::data::Command::CreateParameter(name, type, direction, size, std::move(value)));
}

void ProcedureCall::Text(const char* name, long size, const std::string& value) {
    Add(name, orlan::data::adVarChar, size, value);
}
void ProcedureCall::WideText(const char* name, long size, const std::string& value) {
    Add(name, orlan::data::adVarWChar, size, value);
}
void ProcedureCall::LongText(const char* name, const std::string& value) {
    Add(name, orlan::data::adLongVarWChar, -1, value);
}
// adInteger holds 32 bits, so the value must fit that range even where long is wider.
void ProcedureCall::Number(const char* name, long value) {
    Add(name, orlan::data::adInteger, 0, static_cast<std::int32_t>(value));
}
void ProcedureCall::Flag(const char* name, bool value) { Add(name, orlan::data::adBoolean, 0, value); }
void ProcedureCall::Day(const char* name, orlan::Date value) { Add(name, orlan::data::adDate, 0, value); }
void ProcedureCall::Money(const char* name, orlan::Currency value) { Add(name, orlan::data::adCurrency, 0, value); }
void ProcedureCall::Letter(const char* name, const std::string& value) { Add(name, orlan::data::adChar, 1, value); }
// Added without a value; the procedure fills it, so read it through Value under the same name
// after Execute.
void ProcedureCall::MoneyOutput(const char* name) {
    Add(name, orlan::data::adCurrency, 0, Variant(), orlan::data::adParamOutput);
}
void ProcedureCall::Execute() { command_.Execute(); }
Variant ProcedureCall::Value(const char* name) { return command_.Parameters()[name].Value; }

}  // namespace AnalyticsBuilder::billingreport
