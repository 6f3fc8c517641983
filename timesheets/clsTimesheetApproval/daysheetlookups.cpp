// Look-ups about day rows: which of an employee-week's rows the logon's
// review lets change, and the week's draft and other hours.
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "Trapped.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace approval;
using namespace OrlanShared;
using orlan::Variant;

namespace {

orlan::data::Statement ReviewRowsOf(orlan::Date weekEndDate, const std::string& employeeNumber) {
    return " WHERE " + LogonCondition("wkTimesheetApprovalDetail.wktd") +
           " AND wkTimesheetApprovalDetail.wktdWeekEndDate = " + orlan::data::BoundDay(weekEndDate) +
           " AND wkTimesheetApprovalDetail.wktdEmployeeNumber = " + orlan::data::Bound(employeeNumber);
}

}  // namespace

std::string clsTimesheetApproval::pGetDaysheetItemNoWhereClause(orlan::Date datWeekEndDate,
                                                                const std::string& strEmployeeNumber) {
    // A list cut short by a failure would read as a list: "()" lets no row change.
    return Trapped("-015", messages::kErrorItemNoWhereClause, std::string("()"), [&] {
        return ParenthesisedList("SELECT DISTINCT wkTimesheetApprovalDetail.wktdItemNumber FROM wkTimesheetApprovalDetail" +
                                 ReviewRowsOf(datWeekEndDate, strEmployeeNumber) +
                                 " AND wkTimesheetApprovalDetail.wktdMaintain <> 0");
    });
}

bool clsTimesheetApproval::pbooLockDaysheetRecord(orlan::Date datWeekEndDate, const std::string& strEmployeeNumber,
                                                  long lngItemNumber, orlan::Date datTodaysDate) {
    return Trapped("-016", messages::kErrorLockCheck, true, [&] {
        const std::optional<Variant> maintain =
            FirstValue("SELECT wkTimesheetApprovalDetail.wktdMaintain FROM wkTimesheetApprovalDetail" +
                       ReviewRowsOf(datWeekEndDate, strEmployeeNumber) +
                       " AND wkTimesheetApprovalDetail.wktdItemNumber = " + orlan::data::Bound(lngItemNumber) +
                       " AND wkTimesheetApprovalDetail.wktdTodaysDate = " + orlan::data::BoundDay(datTodaysDate));
        return !(maintain && modStringHandler::VariantToBoolean(*maintain));
    });
}

std::string clsTimesheetApproval::pGetEmployeeWeekEndDateHours(orlan::Date datWeekEndDate,
                                                               const std::string& strEmployeeNumber) {
    return Trapped("-021", messages::kErrorWeekEndDateHours, std::string(), [&] {
        mstatement = {"SELECT DAYSHEETDETAIL.TimeApprovalChargeProcessID, DAYSHEETDETAIL.TimeApprovalChargeStageID, "
                      "DAYSHEETDETAIL.Hours FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" = ?"
                      " AND DAYSHEETDETAIL.\"Employee Number\" = ?"
                      " ORDER BY DAYSHEETDETAIL.TimeApprovalChargeProcessID, DAYSHEETDETAIL.TimeApprovalChargeStageID",
                      {datWeekEndDate.DatePart(), strEmployeeNumber}};
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mstatement);
        double draftHours = 0;
        double otherHours = 0;
        long lastProcess = 0;
        long lastStage = 0;
        bool draft = false;
        // Rows come by process and stage: one stage test serves all rows of a stage.
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const long process = modStringHandler::NzLong((*rows)["TimeApprovalChargeProcessID"].Value());
            const long stage = modStringHandler::NzLong((*rows)["TimeApprovalChargeStageID"].Value());
            if (process != lastProcess || stage != lastStage) {
                lastProcess = process;
                lastStage = stage;
                draft = pIsStageInDraft(kChargeProcess, process, stage);
            }
            (draft ? draftHours : otherHours) += modStringHandler::NzDouble((*rows)["Hours"].Value());
        }
        return orlan::CStr(Variant(draftHours)) + "|" + orlan::CStr(Variant(otherHours));
    });
}

}  // namespace HoursCapture
