// The build of the review work tables, and its first step: one detail row per
// day row waiting in a user-defined charge stage that the saved filter selects.
#include <optional>

#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/LineStages.h"
#include "OrlanShared/LinesByTheirIds.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/ReviewWorkTables.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace approval;
using namespace OrlanShared;

namespace {

constexpr const char* kDetailColumns =
    "INSERT INTO wkTimesheetApprovalDetail (wktdSystemUserID, wktdSystemPID, wktdWeekEndDate, wktdEmployeeNumber, "
    "wktdItemNumber, wktdTodaysDate, wktdProjectCode, wktdService, wktdServiceItemNumber, wktdActivity, "
    "wktdWorkType, wktdWorkId, wktdCustomerQuoteNumber, wktdProjectType, wktdProcessID, wktdStageID, wktdBillable, "
    "wktdHoursWorked, wktdOverrideRate, wktdOverrideRateIncludingTax, wktdMSP_TASK_UID, wktdActualWorkHours, "
    "wktdRemainingWorkHours, wktdDefaultBillableHours, wktdDefaultBillableRate, "
    "wktdDefaultBillableRateIncludingTax, wktdDefaultBillableRateTaxCode, wktdDefaultBillableRateTaxPercentage, "
    "wktdOverrideBillableRateTaxCode, wktdOverrideBillableRateTaxPercentage, wktdProjectCompanyID, "
    "wktdEmployeeCompanyID, wktdCurrencyCode, wktdTimesheetUniqueID) ";

// After the logon's user id and PID.
constexpr const char* kDetailValues =
    "DAYSHEETHEADER.\"Week End Date\", DAYSHEETHEADER.\"Employee Number\", DAYSHEETDETAIL.\"Item Number\", "
    "DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.\"Project Code\", "
    "CASE WHEN DAYSHEETDETAIL.ServiceID = '~~~~~~~~' THEN NULL ELSE DAYSHEETDETAIL.ServiceID END, "
    "DAYSHEETDETAIL.ServiceItemNumber, DAYSHEETDETAIL.Activity, DAYSHEETDETAIL.\"Work Type\", "
    "DAYSHEETDETAIL.\"Work Id\", DAYSHEETDETAIL.CustomerQuoteNumber, DAYSHEETDETAIL.ServiceChargeBasis, "
    "DAYSHEETDETAIL.TimeApprovalChargeProcessID, DAYSHEETDETAIL.TimeApprovalChargeStageID, "
    "DAYSHEETDETAIL.Billable, DAYSHEETDETAIL.Hours, DAYSHEETDETAIL.TXCOverrideBillableRate, "
    "DAYSHEETDETAIL.TXCOverrideBillableRateIncludingTax, DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.Hours, "
    "DAYSHEETDETAIL.HoursRemaining, DAYSHEETDETAIL.DefaultBillableHours, DAYSHEETDETAIL.TXCDefaultBillableRate, "
    "DAYSHEETDETAIL.TXCDefaultBillableRateIncludingTax, DAYSHEETDETAIL.DefaultBillableRateTaxCode, "
    "DAYSHEETDETAIL.DefaultBillableRateTaxPercentage, DAYSHEETDETAIL.OverrideRateTaxCode, "
    "DAYSHEETDETAIL.OverrideRateTaxPercentage, PROJECT.CompanyID, WeekEndTimeControl.wetcCompanyID, "
    "CASE WHEN DAYSHEETDETAIL.CustomerQuoteCurrencyCode IS NULL THEN Company.CurrencyCode "
    "ELSE DAYSHEETDETAIL.CustomerQuoteCurrencyCode END, DAYSHEETDETAIL.TimesheetUniqueID ";

// A day row with its header, employee, project, the project's stage and
// process, the stage itself (of the same process type), the project's
// customer, the employee-week's control row and the employee's company.
constexpr const char* kDetailSources =
    "FROM DAYSHEETDETAIL "
    "INNER JOIN DAYSHEETHEADER ON DAYSHEETHEADER.\"Week End Date\" = DAYSHEETDETAIL.\"Week End Date\" "
    "AND DAYSHEETHEADER.\"Employee Number\" = DAYSHEETDETAIL.\"Employee Number\" "
    "INNER JOIN EMPLOYEE ON EMPLOYEE.\"Employee Number\" = DAYSHEETHEADER.\"Employee Number\" "
    "INNER JOIN PROJECT ON PROJECT.\"Project Code\" = DAYSHEETDETAIL.\"Project Code\" "
    "INNER JOIN ProjectTimesheetAppProStages "
    "ON ProjectTimesheetAppProStages.ptasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
    "AND ProjectTimesheetAppProStages.ptasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID "
    "AND ProjectTimesheetAppProStages.ptasProjectCode = DAYSHEETDETAIL.\"Project Code\" "
    "INNER JOIN ProjectTimesheetAppPro "
    "ON ProjectTimesheetAppPro.ptapProjectCode = ProjectTimesheetAppProStages.ptasProjectCode "
    "AND ProjectTimesheetAppPro.ptapProcessType = ProjectTimesheetAppProStages.ptasProcessType "
    "AND ProjectTimesheetAppPro.ptapProcessID = ProjectTimesheetAppProStages.ptasProcessID "
    "INNER JOIN TimesheetAppProStages "
    "ON TimesheetAppProStages.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
    "AND TimesheetAppProStages.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID "
    "AND TimesheetAppProStages.tiasProcessType = ProjectTimesheetAppProStages.ptasProcessType "
    "INNER JOIN TimesheetAppPro ON TimesheetAppPro.tiapProcessID = TimesheetAppProStages.tiasProcessID "
    "AND TimesheetAppPro.tiapProcessType = TimesheetAppProStages.tiasProcessType "
    "INNER JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID "
    "AND CUSTOMER.\"Customer Code\" = PROJECT.\"Customer Code\" "
    "INNER JOIN WeekEndTimeControl ON WeekEndTimeControl.wetcEmployeeNumber = DAYSHEETDETAIL.\"Employee Number\" "
    "AND WeekEndTimeControl.wetcWeekEndDate = DAYSHEETDETAIL.\"Week End Date\" "
    "INNER JOIN Company ON Company.CompanyID = WeekEndTimeControl.wetcCompanyID";

}  // namespace

bool clsTimesheetApproval::pBuildTimesheetApprovalWorkfile(long lngFilterID,
                                                           std::vector<std::string>& mstrSavedRecordsSelectedArray,
                                                           std::vector<std::string>& mstrSavedRecordsRejectedArray) {
    try {
        // A look-up of a row that failed leaves the row shown without its answer: the build is no review.
        const FailureWatch lookUps(ThisComponent());
        pClearTimsheetApprovalWorkfile();
        // Each step goes on from what the one before left, failed or not.
        bool built = GenerateApprovalDetail(lngFilterID);
        built = ProcessApprovalDetail(mstrSavedRecordsSelectedArray, mstrSavedRecordsRejectedArray) && built;
        built = GenerateApprovalSummary() && built;
        built = CalculateApprovalTotals() && built;
        built = SetupAcceptRejectFlags() && built;
        return built && !lookUps.Failed();
    } catch (...) {
        ReportFailure("-001", messages::kErrorBuildingWorkfile);
        return false;
    }
}

bool clsTimesheetApproval::GenerateApprovalDetail(long filterID) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    try {
        const orlan::data::Statement filterStatement{
            "SELECT * FROM TimesheetAppProFilter WHERE TimesheetAppProFilter.tacpCompanyID = 0 AND "
            "TimesheetAppProFilter.tacpSystemUserID = ? AND TimesheetAppProFilter.tacpProcessType = ?"
            " AND TimesheetAppProFilter.tacpUniqueID = ?",
            {component.vstrSystemUserID, kChargeProcess, filterID}};
        mstatement = filterStatement;
        filter.OpenReadOnly(mstatement);
        if (filter.Empty()) return true;
        // A Null flag cannot be read: the step fails before anything is written.
        // It only says how the review shows charge rates: not set, they are shown without tax.
        mbooPricesIncludeTax = modStringHandler::NzBoolean((*filter)["PricesIncludeTax"].Value());
        // The rows waiting are found by their own stage, among the lines no
        // run holds (a run takes lines only once approved): the stage
        // tables' test alone would reach them through every line of every
        // year. On a server they are read first and named by their ids, with
        // the weeks of their headers: the month just entered is too little of
        // a firm's years of lines to renew the planner's figures of them.
        const orlan::data::Statement filterCriteria = FilterCriteria(*filter, filterStatement);
        const std::optional<support::NamedLines> waiting = support::LinesByTheirIds(
            component,
            orlan::data::Statement{"DAYSHEETDETAIL.InvoiceRunID IS NULL AND " +
                                       support::LineStageAmong(component, "DAYSHEETDETAIL.", kChargeProcess,
                                                               stage::kFirstUserDefined, stage::kFirstSystemControlled),
                                   {}},
            mstatement);
        if (!waiting) {
            support::DetailRowsAdded(component, 0);
            return true;
        }
        const orlan::data::Statement criteria = filterCriteria + " AND " + waiting->lines + waiting->weeks;
        // One row per line: the criteria name the charge process type, so
        // every table, the project's stage too, is met through its whole key
        // and no line repeats; no sort for distinct rows is needed.
        mstatement = std::string(kDetailColumns) + "SELECT " + support::LogonValues(component) + ", " +
                     kDetailValues + kDetailSources + " WHERE " + criteria;
        support::DetailRowsAdded(component, component.connection->Execute(mstatement.sql, mstatement.parameters));
        return true;
    } catch (...) {
        ReportFailure("-002", messages::kErrorGeneratingWorkfile, true);
        return false;
    }
}

}  // namespace HoursCapture
