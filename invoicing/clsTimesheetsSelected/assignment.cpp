// Filling the run: the timesheet lines the saved "INV" filter selects are
// assigned to it, and go to their next charge stage (stagemove.cpp), both in
// one transaction.
#include <optional>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/LineStages.h"
#include "OrlanShared/LineWeeks.h"
#include "OrlanShared/LinesByTheirIds.h"
#include "OrlanShared/PlannerFigures.h"
#include "OrlanShared/StageSequences.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "Sources.h"
#include "Support.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using modStringHandler::NzString;
using orlan::Variant;
using selection::Criteria;
using selection::kAnyCode;
using selection::Restriction;
using support::Bound;
using support::BoundDay;
using support::Statement;
using OrlanShared::support::DayGiven;
using OrlanShared::support::WeeksOfDays;

namespace {

constexpr const char* kAnyProfitCentre = "!!";
constexpr const char* kAnyCategoryOrType = "!!!";

// "(column >= from)" and "(column <= to)" for the ends the filter gives; both days count.
void AddDateRange(Criteria& criteria, const std::string& column, const Variant& from, const Variant& to) {
    if (!from.IsNull()) criteria.Add("(" + column + " >= " + BoundDay(orlan::CDate(from)) + ")");
    if (!to.IsNull()) criteria.Add("(" + column + " <= " + BoundDay(orlan::CDate(to)) + ")");
}

Statement ApproverCondition(orlan::data::Recordset& filter) {
    const std::string type = NzString(filter["tacpApproverType"].Value());
    if (type == "EMPLOYEE") {
        const Variant employee = filter["tacpApproverEmployeeNumber"].Value();
        if (employee.IsNull()) return {};
        return {"(ProjectTimesheetAppProStages.ptasApproverEmployeeNumber = ?)", {orlan::CStr(employee)}};
    }
    if (type == "CUSTOMER") {
        const Variant typeCode = filter["tacpApproverTypeCode"].Value();
        const Variant contact = filter["tacpApproverCustomerContact"].Value();
        if (typeCode.IsNull() || contact.IsNull()) return {};
        return {
            "(ProjectTimesheetAppProStages.ptasApproverTypeCode = ?"
            " AND ProjectTimesheetAppProStages.ptasApproverCustomerContact = ?)",
            {orlan::CStr(typeCode), orlan::CLng(contact)}};
    }
    return {};
}

}  // namespace

bool clsTimesheetsSelected::AssignTimesheetsToInvoiceRun(std::int32_t run, const std::string& runType,
                                                         std::int32_t filterID) {
    mlngLinesTaken = 0;
    mbooRunFiguresBehind = false;
    if (!selection::InOneTransaction(
            [&] { return UpdateTimesheetRunNumber(run, runType, filterID) && UpdateTimesheetStage(run); }))
        return false;
    // What the run's next statements find its lines by, known to the planner
    // as the lines now stand. Without it they are slower, not wrong.
    mbooRunFiguresBehind = OrlanShared::support::RenewPlannerFigures(
        ThisComponent(), "DAYSHEETDETAIL",
        {"InvoiceRunID", "TimeApprovalChargeStageID", "PreviousTimeApprovalChargeStageID"}, mlngLinesTaken,
        "BillingEngine: the planner's figures of the run's lines");
    return true;
}

bool clsTimesheetsSelected::UpdateTimesheetRunNumber(std::int32_t run, const std::string& runType,
                                                     std::int32_t filterID) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    try {
        selection::RequireRun(run, mstatement);
        const Statement filterStatement = selection::SavedFilterStatement(pInvoiceRunFilterProcessType(), filterID);
        mstatement = filterStatement;
        filter.OpenReadOnly(mstatement);
        if (filter.Empty()) return true;
        const Statement criteria = FilterCriteria(*filter, filterStatement);
        // Read before the lines are taken, so that the lines move on in the
        // same statement that takes them rather than in a second rewrite.
        const Statement moves = AnticipatedStageMoves(run);
        // A line that any run holds, or any invoice bills, is never taken,
        // also when another user assigned it since the lines were chosen.
        // The lines awaiting invoice generation are found by their own stage
        // (the stage tables' test alone would reach them through every line
        // of every year).
        const Statement waiting =
            support::CompanyCondition("DAYSHEETDETAIL.ProjectCompanyID") +
            " AND DAYSHEETDETAIL.InvoiceRunID IS NULL AND DAYSHEETDETAIL.InvoiceNumber IS NULL AND " +
            OrlanShared::support::LineStageAmong(component, "DAYSHEETDETAIL.", timesheets::kChargeProcess,
                                                 stage::kAwaitingInvoiceGeneration,
                                                 stage::kAwaitingInvoiceGeneration + 1);
        // On a server the lines are read first and handed to the assignment
        // by their ids: it plans for as many lines as there are. A line that
        // became ready since waits for the next fill.
        const std::optional<OrlanShared::support::NamedLines> taken =
            OrlanShared::support::LinesByTheirIds(component, waiting, mstatement);
        if (!taken) return true;
        // The line's tables are asked of the line rather than joined to a
        // second copy of the lines, which a planner without fresh statistics
        // would scan once a line; naming the line only in the test's WHERE
        // lets a server answer it for all the lines in one join.
        const Statement lines =
            taken->lines + " AND EXISTS (SELECT 1 FROM DAYSHEETHEADER, EMPLOYEE, PROJECT, CUSTOMER, " +
            timesheets::kStageTables + " WHERE " + timesheets::kWeekOfLine + taken->weeks + " AND " +
            timesheets::kEmployeeOfWeek + " AND " + timesheets::kProjectOfLine +
            " AND CUSTOMER.\"Customer Code\" = PROJECT.\"Customer Code\" AND CUSTOMER.CompanyID = PROJECT.CompanyID"
            " AND " +
            timesheets::kProjectStageOfLine + " AND " + timesheets::kStagesOfProjectStage + " AND " + criteria + ")";
        // The lines are taken in key order by the statement that assigns them,
        // which tests each again as it takes it.
        mstatement =
            Statement{"UPDATE DAYSHEETDETAIL SET InvoiceRunID = ?, InvoiceRunType = ?", {run, runType}} + moves +
            Statement{" WHERE " + TimesheetLinesTakenInKeyOrder(*component.connection, lines.sql), lines.parameters};
        // The filter was read on the connection: it is there.
        mlngLinesTaken = component.connection->Execute(mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportFailure("-003", messages::kErrorUpdatingTimesheetRunNumber);
        return false;
    }
}

Statement clsTimesheetsSelected::FilterCriteria(orlan::data::Recordset& filter, const Statement& statement) {
    Component& component = ThisComponent();
    Criteria criteria;
    criteria.Add({"ProjectTimesheetAppProStages.ptasProcessType = ?", {timesheets::kChargeProcess}});

    if (selection::FlagSet(filter, "CustomerAnalysis"))
        criteria.Add(selection::AnalysisConditions(
            modReport::GetCustomerAnalysisRange(component, mstrCallingObjectID, statement, "CUSTOMER", "")));
    else if (auto customer = Restriction(filter, "From Customer Code", kAnyCode))
        criteria.Add("PROJECT.\"Customer Code\" = " + Bound(*customer));

    if (selection::FlagSet(filter, "ProjectAnalysis"))
        criteria.Add(selection::AnalysisConditions(
            modReport::GetProjectAnalysisRange(component, mstrCallingObjectID, statement, "PROJECT", "")));
    else if (auto project = Restriction(filter, "FromProjectCode", kAnyCode))
        criteria.Add("PROJECT.\"Project Code\" = " + Bound(*project));

    if (auto centre = Restriction(filter, "FromProfitCentre", kAnyProfitCentre))
        criteria.Add("EMPLOYEE.ProfitCentre = " + Bound(*centre));

    if (selection::FlagSet(filter, "EmployeeAnalysis"))
        criteria.Add(selection::AnalysisConditions(
            modReport::GetEmployeeAnalysisRange(component, mstrCallingObjectID, statement, "EMPLOYEE", "")));
    else if (auto employee = Restriction(filter, "FromEmployeeCode", kAnyCode))
        criteria.Add("EMPLOYEE.\"Employee Number\" = " + Bound(*employee));

    if (auto category = Restriction(filter, "FromProjectCategory", kAnyCategoryOrType))
        criteria.Add("PROJECT.Category = " + Bound(*category));
    if (auto basis = Restriction(filter, "FromProjectType", kAnyCategoryOrType))
        criteria.Add("DAYSHEETDETAIL.ServiceChargeBasis = " + Bound(*basis));

    if (selection::FlagSet(filter, "UseBillingDate")) {
        AddDateRange(criteria, "DAYSHEETDETAIL.BillingDateOverride", filter["BillingDateFrom"].Value(),
                     filter["BillingDateTo"].Value());
    } else {
        AddDateRange(criteria, "DAYSHEETDETAIL.\"Todays Date\"", filter["BeginDate"].Value(),
                     filter["EndDate"].Value());
        criteria.Add(WeeksOfDays("DAYSHEETDETAIL.", DayGiven(filter["BeginDate"].Value()),
                                 DayGiven(filter["EndDate"].Value())));
    }

    const std::string billingType = NzString(filter["BillingType"].Value());
    if (billingType == "Billable") criteria.Add({"DAYSHEETDETAIL.Billable <> 0", {}});
    if (billingType == "Non Billable") criteria.Add({"DAYSHEETDETAIL.Billable = 0", {}});

    if (auto quote = Restriction(filter, "QuoteNumber", kAnyCode)) criteria.Add(timesheets::QuoteOfLineIs(*quote));
    if (auto process = selection::NumberRestriction(filter, "tacpProjectProcessID"))
        criteria.Add("DAYSHEETDETAIL.TimeApprovalChargeProcessID = " + Bound(*process));

    criteria.Add({"TimesheetAppProStages.tiasProcessStageSequence = ?", {stage::kAwaitingInvoiceGeneration}});
    criteria.Add(ApproverCondition(filter));
    return criteria.Conditions();
}

}  // namespace BillingEngine
