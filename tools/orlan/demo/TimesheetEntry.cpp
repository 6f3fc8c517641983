// This week of every sample employee, as the front-end's timesheet grid enters
// it: the week loaded, a line of quoted consulting and a line of design
// entered Monday to Friday, saved and submitted; then the supervisors' and
// the project managers' reviews accept it, and the week's hours are shown by
// the stage they reached.
#include <fmt/core.h>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's timesheet entry and approval forms.
constexpr const char* kEntryObjectID = "TIMFM010";
constexpr long kChargeProcess = 1;
constexpr int kWorkingDays = 5;

void ShowHoursByStage(DemoContext& demo, Date weekEndDate) {
    data::Recordset stages;
    stages.Open(
        "SELECT TimesheetAppProStages.tiasProcessStageSequence, "
        "TimesheetAppProStages.tiasProcessStageDescription, COUNT(*) AS DayRows, "
        "SUM(DAYSHEETDETAIL.Hours) AS Hours FROM DAYSHEETDETAIL INNER JOIN TimesheetAppProStages "
        "ON TimesheetAppProStages.tiasProcessType = 'CHG' "
        "AND TimesheetAppProStages.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
        "AND TimesheetAppProStages.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID "
        "WHERE DAYSHEETDETAIL.\"Week End Date\" = '" +
            IsoDate(weekEndDate) +
            "' "
            "GROUP BY TimesheetAppProStages.tiasProcessStageSequence, "
            "TimesheetAppProStages.tiasProcessStageDescription "
            "ORDER BY TimesheetAppProStages.tiasProcessStageSequence",
        demo.connection);
    for (; !stages.IsEOF(); stages.MoveNext())
        fmt::print("  hours at {} ({}): {:g} in {} day rows\n", CStr(stages["tiasProcessStageDescription"]),
                   CLng(stages["tiasProcessStageSequence"]), CDbl(stages["Hours"]), CLng(stages["DayRows"]));
}

}  // namespace

// The week's days in the calendar's order, as the grid reads them.
std::vector<Date> WeekDays(DemoContext& demo, Date weekEndDate) {
    data::Recordset days;
    days.Open("SELECT Days FROM WEEKENDDAYS WHERE \"Week End Date\" = '" + IsoDate(weekEndDate) + "' ORDER BY Days",
              demo.connection);
    std::vector<Date> week;
    for (; !days.IsEOF(); days.MoveNext()) week.push_back(CDate(days["Days"]));
    return week;
}

std::vector<std::pair<std::string, long>> Employees(DemoContext& demo) {
    data::Recordset employees;
    employees.Open("SELECT \"Employee Number\", CompanyID FROM EMPLOYEE ORDER BY \"Employee Number\"", demo.connection);
    std::vector<std::pair<std::string, long>> all;
    for (; !employees.IsEOF(); employees.MoveNext())
        all.emplace_back(CStr(employees["Employee Number"]), CLng(employees["CompanyID"]));
    return all;
}

void EnterTimesheets(DemoContext& demo) {
    const Date weekEndDate(Today().Serial() + (8 - Weekday(Today())) % 7);
    fmt::print("Timesheet entry: the week ending {}\n", IsoDate(weekEndDate));
    const OrlanShared::CallerContext context = FrontEndContext(demo, kEntryObjectID);
    HoursCapture::clsTimesheetEntry entry;
    entry.pInitializeTimesheetEntry(context);
    HoursCapture::clsTimesheetApproval stages;
    stages.pInitializeTimesheetApproval(context);

    std::vector<Date> days = WeekDays(demo, weekEndDate);
    const std::vector<sample::SampleWeekLine> lines = sample::SampleWeekLines(*demo.connection);
    for (const auto& [employee, company] : Employees(demo)) {
        entry.pBuildTimesheetEntryWorkfile(employee, weekEndDate, days, false);
        double hours = 0;
        long item = entry.pHighestWorkfileItemNumber();
        for (const sample::SampleWeekLine& line : lines) {
            sample::GridLine grid;
            grid.systemUserID = context.vstrSystemUserID;
            grid.pid = context.vlngPID;
            grid.weekEndDate = weekEndDate;
            grid.employeeNumber = employee;
            grid.itemNumber = ++item;
            grid.projectCode = line.projectCode;
            grid.serviceID = line.serviceID;
            grid.employeeCompanyID = company;
            grid.projectCompanyID = sample::kSampleCompanyID;
            grid.quoteNumber = line.quoteNumber;
            grid.chargeProcessID = kChargeProcess;
            grid.chargeStageID = stages.pGetFirstTimesheetStage(line.projectCode, "CHG", kChargeProcess);
            for (int d = 0; d < kWorkingDays; ++d) grid.hours[d] = line.hoursADay;
            sample::EnterGridLine(*demo.connection, grid);
            hours += kWorkingDays * line.hoursADay;
        }
        std::vector<std::string> deleted = {"Empty"};
        const bool saved = entry.pSaveTimesheetEntryWorkfile(employee, weekEndDate, days, "", deleted);
        const bool submitted = saved && entry.pPostTimesheetEntryWorkfile(employee, weekEndDate, days);
        fmt::print("  {}: {:g} hours {}\n", employee, hours,
                   submitted ? "entered, saved and submitted"
                   : saved   ? "saved, not submitted"
                             : "not saved");
        for (const std::string& day : entry.pHeldBackDays()) fmt::print("    left: {}\n", day);
    }
    entry.pClearTimsheetEntryWorkfile();

    // The supervisors' stage, then the project managers'.
    const OrlanShared::CallerContext approver = FrontEndContext(demo, kApprovalObjectID);
    HoursCapture::clsTimesheetApproval approval;
    approval.pInitializeTimesheetApproval(approver);
    for (int round = 0; round < 2; ++round) AcceptReview(demo, approval, approver, weekEndDate);
    approval.pClearTimsheetApprovalWorkfile();
    ShowHoursByStage(demo, weekEndDate);
}

}  // namespace orlan::host::demo
