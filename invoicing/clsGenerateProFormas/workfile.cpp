// The generate work table from timesheet lines: the three statements (one
// per way a project finds its customer), the builder of a time-and-materials
// run, the builder of the main-menu selection and the record count.
#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/LineWeeks.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "clsTimesheetsSelected/Sources.h"
#include "orlan/data/SqlSorted.h"
#include "orlan/data/SqlText.h"
#include "orlan/data/Statistics.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using support::Bound;
using support::BoundDay;
using support::Statement;

namespace {

constexpr int kVariants = 3;
constexpr const char* kAllCodes = "!!!!!!!!";

enum class CustomerFrom { Project = 1, Order = 2, Request = 3 };

// The work-table columns and the line's values they take, in the statement's
// order, after the logon's user id and PID.
std::vector<std::pair<std::string, std::string>> TimesheetColumns(CustomerFrom from, bool withGLCodeGroup) {
    const std::string customer = from == CustomerFrom::Project ? "PROJECT.\"Customer Code\""
                                 : from == CustomerFrom::Order ? "QuoteHeader.CustomerCode"
                                                               : "RequestMaster.CustomerCode";
    std::vector<std::pair<std::string, std::string>> columns = {
        {"CustomerCode", customer},
        {"ProjectCode", "DAYSHEETDETAIL.\"Project Code\""},
        {"ProjectType", "DAYSHEETDETAIL.ServiceChargeBasis"},
        {"Activity", "DAYSHEETDETAIL.Activity"},
        {"Date", "DAYSHEETDETAIL.\"Todays Date\""},
        {"Billable", "DAYSHEETDETAIL.Billable"},
        {"HoursWorked", "DAYSHEETDETAIL.Hours"},
        {"EmployeeNumber", "DAYSHEETDETAIL.\"Employee Number\""},
        {"Service", "DAYSHEETDETAIL.ServiceID"},
        {"ServiceItemNumber", "DAYSHEETDETAIL.ServiceItemNumber"},
        {"\"Work Type\"", "DAYSHEETDETAIL.\"Work Type\""},
        {"\"Work Id\"", "DAYSHEETDETAIL.\"Work Id\""},
        {"ProfitCentre", "PROJECT.\"Profit Centre\""},
        {"CustomerQuoteNumber", "DAYSHEETDETAIL.CustomerQuoteNumber"},
        {"TimeFrom", "DAYSHEETDETAIL.TimeFrom"},
        {"TimeTo", "DAYSHEETDETAIL.TimeTo"},
        {"TaxSystem", "QuoteHeader.TaxSystem"},
        {"OverrideRate", "DAYSHEETDETAIL.OverrideRate"},
        {"OverrideRateIncludingTax", "DAYSHEETDETAIL.OverrideRateIncludingTax"},
        {"OverrideRateTaxCode", "DAYSHEETDETAIL.OverrideRateTaxCode"},
        {"OverrideRateTaxPercentage", "DAYSHEETDETAIL.OverrideRateTaxPercentage"},
        {"DefaultBillableHours", "DAYSHEETDETAIL.DefaultBillableHours"},
        {"DefaultBillableRate", "DAYSHEETDETAIL.DefaultBillableRate"},
        {"DefaultBillableRateIncludingTax", "DAYSHEETDETAIL.DefaultBillableRateIncludingTax"},
        {"DefaultBillableRateTaxCode", "DAYSHEETDETAIL.DefaultBillableRateTaxCode"},
        {"DefaultBillableRateTaxPercentage", "DAYSHEETDETAIL.DefaultBillableRateTaxPercentage"},
    };
    if (withGLCodeGroup) columns.emplace_back("GLCodeGroupID", "PROJECT.GLCodeGroupID");
    const std::vector<std::pair<std::string, std::string>> rest = {
        {"DaysheetDetailWeekEndDate", "DAYSHEETDETAIL.\"Week End Date\""},
        {"DaysheetDetailItemNumber", "DAYSHEETDETAIL.\"Item Number\""},
        {"ZeroRatedGSTFree", "QuoteHeader.ZeroRatedGSTFree"},
        {"DaysheetDetailTimesheetUniqueID", "DAYSHEETDETAIL.TimesheetUniqueID"},
    };
    columns.insert(columns.end(), rest.begin(), rest.end());
    if (from == CustomerFrom::Order) columns.emplace_back("IsCustomerObtainedFromOrderCustomer", "1");
    const std::vector<std::pair<std::string, std::string>> currencies = {
        {"ProjectCurrencyCode", "DAYSHEETDETAIL.ProjectCurrencyCode"},
        {"CustomerQuoteCurrencyCode", "DAYSHEETDETAIL.CustomerQuoteCurrencyCode"},
        {"TXCDefaultBillableRate", "DAYSHEETDETAIL.TXCDefaultBillableRate"},
        {"TXCDefaultBillableRateIncludingTax", "DAYSHEETDETAIL.TXCDefaultBillableRateIncludingTax"},
        {"TXCOverrideBillableRate", "DAYSHEETDETAIL.TXCOverrideBillableRate"},
        {"TXCOverrideBillableRateIncludingTax", "DAYSHEETDETAIL.TXCOverrideBillableRateIncludingTax"},
        {"ChargingCurrencyRate", "DAYSHEETDETAIL.ChargingCurrencyRate"},
        {"ChargingCurrencyEffectiveDate", "DAYSHEETDETAIL.ChargingCurrencyEffectiveDate"},
        {"ChargingCurrencyAsAtDateTime", "DAYSHEETDETAIL.ChargingCurrencyAsAtDateTime"},
        {"ChargingCurrencyRateLockedFlag", "DAYSHEETDETAIL.ChargingCurrencyRateLockedFlag"},
    };
    columns.insert(columns.end(), currencies.begin(), currencies.end());
    return columns;
}

// The values that are texts, compared without regard to case.
constexpr const char* kTextColumns[] = {"CustomerCode", "ProjectCode", "ProjectType", "Activity", "EmployeeNumber",
                                        "Service", "\"Work Type\"", "\"Work Id\"", "ProfitCentre",
                                        "CustomerQuoteNumber", "OverrideRateTaxCode", "DefaultBillableRateTaxCode"};
constexpr const char* kLineIdentity = "DaysheetDetailTimesheetUniqueID";

// The order the rows are numbered in, which equal keys of the walk keep, and
// so the order of an invoice's lines: the line's values column by column,
// Nulls first, up to its unique id, which no two lines share; the same on
// every back end. Texts sort by a key computed once a line, not at every
// comparison.
std::vector<orlan::data::SqlSortKey> GatheringKeys(CustomerFrom from, bool withGLCodeGroup,
                                                   orlan::data::SqlDialect dialect) {
    std::vector<orlan::data::SqlSortKey> keys;
    for (const auto& [column, value] : TimesheetColumns(from, withGLCodeGroup)) {
        const bool text = std::find(std::begin(kTextColumns), std::end(kTextColumns), column) != std::end(kTextColumns);
        keys.push_back({text ? orlan::data::SqlCaseBlindSortKey(dialect, value) : value, true});
        if (column == kLineIdentity) break;
    }
    return keys;
}

Statement LinesInsert(CustomerFrom from, bool withGLCodeGroup, orlan::data::SqlDialect dialect,
                      const Statement& where, bool weeksEmployeeAsked) {
    std::string names = "wcspSystemUserID, wcspSystemPID";
    std::vector<std::string> values;
    for (const auto& [column, value] : TimesheetColumns(from, withGLCodeGroup)) {
        names += ", " + column;
        values.push_back(value);
    }
    std::string joins = " FROM DAYSHEETDETAIL"
                       " INNER JOIN QuoteHeader ON DAYSHEETDETAIL.CustomerQuoteNumber = QuoteHeader.QuoteNumber"
                       " INNER JOIN PROJECT ON DAYSHEETDETAIL.\"Project Code\" = PROJECT.\"Project Code\""
                       " INNER JOIN DAYSHEETHEADER ON DAYSHEETDETAIL.\"Employee Number\" = "
                       "DAYSHEETHEADER.\"Employee Number\" AND DAYSHEETDETAIL.\"Week End Date\" = "
                       "DAYSHEETHEADER.\"Week End Date\"" +
                       std::string(weeksEmployeeAsked ? ""
                                                      : " INNER JOIN EMPLOYEE ON DAYSHEETHEADER.\"Employee Number\" = "
                                                        "EMPLOYEE.\"Employee Number\"") +
                       " INNER JOIN TimesheetAppProStages ON TimesheetAppProStages.tiasProcessType = 'CHG' AND "
                       "DAYSHEETDETAIL.TimeApprovalChargeProcessID = TimesheetAppProStages.tiasProcessID AND "
                       "DAYSHEETDETAIL.TimeApprovalChargeStageID = TimesheetAppProStages.tiasProcessStageID";
    if (from == CustomerFrom::Request)
        joins += " INNER JOIN RequestMaster ON DAYSHEETDETAIL.\"Work Id\" = RequestMaster.RequestNumber AND "
                  "DAYSHEETDETAIL.ProjectCompanyID = RequestMaster.CompanyID";
    Statement source = joins + " WHERE " + where;
    if (weeksEmployeeAsked) source += std::string(" AND ") + timesheets::kWeekHasEmployee;
    const Statement logon = support::LogonValues(ThisComponent());
    const std::vector<orlan::data::SqlSortKey> keys = GatheringKeys(from, withGLCodeGroup, dialect);
    // Every join is on a key (a project's code is the firm's, whatever its
    // company), so a line gives one row and none is compared with the others
    // for equals. On the server the rows are inserted sorted with their keys
    // ahead of them; elsewhere sorted by the keys.
    if (dialect != orlan::data::SqlDialect::PostgreSql) {
        std::string list;
        for (const std::string& value : values) list += ", " + value;
        return "INSERT INTO wkCustomerServiceReport (" + names + ") SELECT " + logon + list + source +
               orlan::data::SqlOrderBy(dialect, keys);
    }
    // The logon's values, as LogonValues types them, one column each.
    values.insert(values.begin(), {support::kTextValue, support::kWholeNumberValue});
    Statement sql{"INSERT INTO wkCustomerServiceReport (" + names + ") " +
                      orlan::data::SqlSortedSelect(dialect, values, source.sql, keys),
                  logon.parameters};
    sql.parameters.insert(sql.parameters.end(), source.parameters.begin(), source.parameters.end());
    return sql;
}

// The test that keeps out a line an invoice already holds. `uncounted`: not
// counted by the server's planner. A run's lines are all but never invoiced;
// counted as a share of every line of every year, the test has the planner
// expect a hundred of a run's twelve thousand lines and look each line's
// week up among every week its employee ever booked.
Statement NotInvoiced(bool uncounted) {
    const Statement test{"DAYSHEETDETAIL.InvoiceNumber IS NULL", {}};
    return uncounted ? timesheets::UncountedByPlanner(test) : test;
}

// The variant's test.
std::string VariantCondition(int variant) {
    return "PROJECT.ServiceDetailCustomerObtainedOptionID = " + std::to_string(variant);
}

// The customer a line of the variant is invoiced to, for the customer analysis range.
std::string VariantCustomer(int variant) {
    return variant == 1 ? "PROJECT.\"Customer Code\"" : variant == 2 ? "QuoteHeader.CustomerCode"
                                                                     : "RequestMaster.CustomerCode";
}

// The ways of finding a customer some project takes: a variant no project
// takes adds no line, and on a server its statement would still join every
// line of the run before the project's test leaves none.
constexpr const char* kVariantsInUse = "SELECT DISTINCT ServiceDetailCustomerObtainedOptionID FROM PROJECT "
                                       "WHERE ServiceDetailCustomerObtainedOptionID IS NOT NULL";

std::optional<std::string> Marked(orlan::data::Recordset& menu, const char* column, const char* marker) {
    return selection::Restriction(menu, column, marker);
}

}  // namespace

Statement Generation::TimesheetInsert(int variant, const Statement& where, bool weeksEmployeeAsked) const {
    return LinesInsert(static_cast<CustomerFrom>(variant), mbooGLCodesMandatory, ThisComponent().connection->Dialect(),
                       where + " AND " + VariantCondition(variant), weeksEmployeeAsked);
}

Statement Generation::RunHeaderWeeks(const Statement& ofRun) {
    // The planner, told the weeks, hashes the month's headers to join them
    // to the run's lines, however many years of weeks lie before them. The
    // count beside the weeks has the lines read by the run's index: asked
    // for the first and last week alone, the server would walk the index of
    // weeks from the first week ever booked until it met a line of the run.
    mstatement = Statement{"SELECT COUNT(*), MIN(DAYSHEETDETAIL.\"Week End Date\"), "
                           "MAX(DAYSHEETDETAIL.\"Week End Date\") FROM DAYSHEETDETAIL WHERE ",
                           {}} +
                 ofRun;
    support::ScopedRecordset weeks(ThisComponent());
    weeks.OpenReadOnly(mstatement);
    if (weeks.Empty() || weeks->Fields(1L).Value().IsNull()) return {};
    return timesheets::HeaderWeeksBetween(orlan::CDate(weeks->Fields(1L).Value()),
                                          orlan::CDate(weeks->Fields(2L).Value()));
}

std::set<int> Generation::VariantsInUse() {
    mstatement = {kVariantsInUse, {}};
    support::ScopedRecordset projects(ThisComponent());
    projects.OpenReadOnly(mstatement);
    std::set<int> variants;
    for (; !projects->IsEOF(); projects->MoveNext()) variants.insert(orlan::CInt(projects->Fields(0L).Value()));
    return variants;
}

bool Generation::SkippedVariant(const std::set<int>& inUse, int variant) {
    if (inUse.count(variant) != 0) return false;
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
    return true;
}

bool Generation::BuildGenerateWorkfile() {
    if (!mbooRunMode) return BuildWorkfileFromMainMenu();
    bool built = true;
    if (mstrInvoiceRunType == mobjInvoiceRunControls->pTMServiceInvoice()) built = BuildWorkfileFromTimesheetRun();
    else if (IsAgreedChargeRun()) built = BuildWorkfileFromOrderItemRun();
    return CountGenerateWorkfileRecords() && built;
}

bool Generation::BuildWorkfileFromTimesheetRun() {
    try {
        if (mobjProgressBar) {
            DisplayProgress(messages::kGeneratingWorkfile);
            mobjProgressBar->pInitialiseProgressBar(nullptr, 4);
            mobjProgressBar->pIncrementProgressBar();
            orlan::ui::DoEvents();
        }
        const std::set<int> inUse = VariantsInUse();
        // A run the fill took too few lines for to renew the planner's
        // figures is planned as one of no lines: with the employee joined,
        // every week the employee ever booked would be read for each line.
        const bool runUnknown = orlan::data::PlannerFiguresMissValue(*ThisComponent().connection, "DAYSHEETDETAIL",
                                                                     "InvoiceRunID", mlngInvoiceRunNumber);
        const bool onServer = ThisComponent().connection->Dialect() == orlan::data::SqlDialect::PostgreSql;
        const Statement ofRun = support::CompanyCondition("DAYSHEETDETAIL.ProjectCompanyID") +
                                " AND DAYSHEETDETAIL.InvoiceRunID = " + Bound(mlngInvoiceRunNumber);
        const Statement lines =
            ofRun + " AND " + NotInvoiced(onServer) + (onServer ? RunHeaderWeeks(ofRun) : Statement{});
        for (int variant = 1; variant <= kVariants; ++variant) {
            if (SkippedVariant(inUse, variant)) continue;
            mstatement = TimesheetInsert(variant, lines, runUnknown);
            ThisComponent().connection->Execute(mstatement.sql, mstatement.parameters);
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        }
        orlan::ui::DoEvents();
        return true;
    } catch (...) {
        ReportFailure("-001", messages::kErrorWorkfileFromTimesheetRun);
        return false;
    }
}

bool Generation::BuildWorkfileFromMainMenu() {
    orlan::data::RecordsetPtr menu;
    try {
        menu = modMainMenu::GetMainMenu(ThisComponent(), mstrCallingObjectID);
        if (!menu || menu->IsEOF())
            orlan::Raise(orlan::err::InvalidProcedureCall, messages::kNoMainMenuSelection);
        if (mobjProgressBar) {
            DisplayProgress(messages::kGeneratingWorkfile);
            mobjProgressBar->pInitialiseProgressBar(nullptr, 4);
            mobjProgressBar->pIncrementProgressBar();
            orlan::ui::DoEvents();
        }
        const std::set<int> inUse = VariantsInUse();
        for (int variant = 1; variant <= kVariants; ++variant) {
            if (SkippedVariant(inUse, variant)) continue;
            mstatement =
                TimesheetInsert(variant, BuildMainMenuTimesheetWhere(*menu, variant) + " AND " + NotInvoiced(false));
            ThisComponent().connection->Execute(mstatement.sql, mstatement.parameters);
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        }
        orlan::ui::DoEvents();
        modDataAccessHandler::CloseRecordset(ThisComponent(), menu);
        return true;
    } catch (...) {
        ReportFailure("-003", messages::kErrorWorkfileFromMainMenu);
        modDataAccessHandler::CloseRecordset(ThisComponent(), menu);
        return false;
    }
}

Statement Generation::BuildMainMenuTimesheetWhere(orlan::data::Recordset& menu, int variant) {
    Component& component = ThisComponent();
    selection::Criteria where;
    where.Add({"TimesheetAppProStages.tiasProcessType = 'CHG'", {}});
    where.Add(support::CompanyCondition("DAYSHEETDETAIL.ProjectCompanyID"));
    where.Add({"DAYSHEETDETAIL.Hours <> 0", {}});
    if (auto centre = Marked(menu, "FromProfitCentre", "!!"))
        where.Add("PROJECT.\"Profit Centre\" = " + Bound(*centre));
    if (selection::FlagSet(menu, "CustomerAnalysis")) {
        // The range names CUSTOMER's columns: the variant's customer of the line, in the line's company.
        const Statement range = selection::AnalysisConditions(modReport::GetCustomerAnalysisRange(
            component, mstrCallingObjectID, orlan::Variant::Null(), "CUSTOMER", ""));
        if (!range.sql.empty())
            where.Add("EXISTS (SELECT 1 FROM CUSTOMER WHERE CUSTOMER.\"Customer Code\" = " + VariantCustomer(variant) +
                      " AND CUSTOMER.CompanyID = DAYSHEETDETAIL.ProjectCompanyID AND " + range + ")");
    } else if (auto customer = Marked(menu, "From Customer Code", kAllCodes)) {
        where.Add("PROJECT.\"Customer Code\" = " + Bound(*customer));
    }
    if (auto business = Marked(menu, "FromLineOfBusinessCode", kAllCodes))
        where.Add("PROJECT.LineOfBusinessCode = " + Bound(*business));
    if (selection::FlagSet(menu, "ProjectAnalysis"))
        where.Add(selection::AnalysisConditions(
            modReport::GetProjectAnalysisRange(component, mstrCallingObjectID, orlan::Variant::Null(), "PROJECT", "")));
    else if (auto project = Marked(menu, "FromProjectCode", kAllCodes))
        where.Add("PROJECT.\"Project Code\" = " + Bound(*project));
    if (selection::FlagSet(menu, "EmployeeAnalysis"))
        where.Add(selection::AnalysisConditions(modReport::GetEmployeeAnalysisRange(
            component, mstrCallingObjectID, orlan::Variant::Null(), "EMPLOYEE", "")));
    else if (auto employee = Marked(menu, "FromEmployeeCode", kAllCodes))
        where.Add("EMPLOYEE.\"Employee Number\" = " + Bound(*employee));
    if (selection::FlagSet(menu, "ServiceAnalysis")) {
        const Statement range =
            selection::AnalysisConditions(modReport::GetServiceAnalysisRange(component, mstrCallingObjectID));
        if (!range.sql.empty())
            where.Add("EXISTS (SELECT 1 FROM SERVICES WHERE SERVICES.ServiceID = DAYSHEETDETAIL.ServiceID AND " +
                      range + ")");
    } else if (auto service = Marked(menu, "FromServiceCode", kAllCodes)) {
        where.Add("DAYSHEETDETAIL.ServiceID = " + Bound(*service));
    }
    if (auto category = Marked(menu, "FromProjectCategory", "!!!")) where.Add("PROJECT.Category = " + Bound(*category));
    if (auto basis = Marked(menu, "FromProjectType", "!!!"))
        where.Add("DAYSHEETDETAIL.ServiceChargeBasis = " + Bound(*basis));
    const bool useBillingDate = selection::FlagSet(menu, "UseBillingDate");
    const char* column = useBillingDate ? "DAYSHEETDETAIL.BillingDateOverride" : "DAYSHEETDETAIL.\"Todays Date\"";
    const orlan::Date from = orlan::CDate(menu[useBillingDate ? "BillingDateFrom" : "BeginDate"].Value());
    const orlan::Date to = orlan::CDate(menu[useBillingDate ? "BillingDateTo" : "EndDate"].Value());
    where.Add(std::string(column) + " >= " + BoundDay(from));
    where.Add(std::string(column) + " <= " + BoundDay(to));
    if (!useBillingDate) where.Add(OrlanShared::support::WeeksOfDays("DAYSHEETDETAIL.", from, to));
    const orlan::Variant& posted = menu["PostedOrAllHours"].Value();
    if (!posted.IsNull() && orlan::CStr(posted) == "Posted")
        where.Add({"TimesheetAppProStages.tiasProcessIsPosted <> 0", {}});
    const orlan::Variant& billing = menu["BillingType"].Value();
    const std::string billingType = billing.IsNull() ? std::string() : orlan::CStr(billing);
    if (billingType == "Billable")
        where.Add({"DAYSHEETDETAIL.Billable <> 0", {}});
    else if (billingType == "Non Billable")
        where.Add({"COALESCE(DAYSHEETDETAIL.Billable, 0) = 0", {}});
    if (auto quote = Marked(menu, "QuoteNumber", kAllCodes)) where.Add("QuoteHeader.QuoteNumber = " + Bound(*quote));
    return where.Conditions();
}

bool Generation::CountGenerateWorkfileRecords() {
    try {
        mstatement = "SELECT COUNT(wkCustomerServiceReport.Item) AS CountOfItem FROM wkCustomerServiceReport WHERE " +
                     support::LogonCondition("wcsp");
        support::ScopedRecordset count(ThisComponent());
        count.OpenReadOnly(mstatement);
        if (!count.Empty()) mlngNoOfTimesheetRecords = orlan::CLng(count->Fields("CountOfItem").Value());
        return true;
    } catch (...) {
        ReportFailure("-081", messages::kErrorCountingRecords);
        return false;
    }
}

}  // namespace BillingEngine::proforma
