// A month of every sample employee's time, the four weeks ending with this
// one, as the front-end's timesheet grid enters it: each week loaded, a line
// of quoted consulting and a line of design entered Monday to Friday (this
// week's to today only: no one books time ahead), saved and submitted; then
// the supervisors' and the project managers' reviews accept the month, and
// each week's hours are shown by the stage they reached.
#include <fmt/core.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "OrlanShared/StageSequences.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's timesheet entry and approval forms.
constexpr const char* kEntryObjectID = "TIMFM010";
// The charge process given to every grid line; the line's first stage is looked up under the same
// ID, so the two must agree.
constexpr long kChargeProcess = 1;
constexpr std::size_t kWorkingDays = 5;
constexpr int kWeeksInTheMonth = 4;

// The stage's name and sequence come from matching each day row's process and stage IDs to the
// 'CHG' stages. The join is an inner one, so day rows without such a stage are not counted, and a
// week with no matching rows prints nothing.
void ShowHoursByStage(DemoContext& demo, Date weekEndDate) {
    data::Recordset stages;
    stages.Open(
        "SELECT TimesheetAppProStages.tiasProcessStageSequence, "
        "TimesheetAppProStages.tiasProcessStageDescription, COUNT(*) AS DayRows, "
        "SUM(DAYSHEETDETAIL.Hours) AS Hours FROM DAYSHEETDETAIL INNER JOIN TimesheetAppProStages "
        "ON TimesheetAppProStages.tiasProcessType = 'CHG' "
        "AND TimesheetAppProStages.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
        "AND TimesheetAppProStages.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID "
        "WHERE DAYSHEETDETAIL.\"Week End Date\" = ? "
        "GROUP BY TimesheetAppProStages.tiasProcessStageSequence, "
        "TimesheetAppProStages.tiasProcessStageDescription "
        "ORDER BY TimesheetAppProStages.tiasProcessStageSequence",
        {Variant(weekEndDate.DatePart())}, demo.connection);
    for (; !stages.IsEOF(); stages.MoveNext())
        fmt::print("  week ending {}: hours at {} ({}): {:g} in {} day rows\n", IsoDate(weekEndDate),
                   CStr(stages["tiasProcessStageDescription"]), CLng(stages["tiasProcessStageSequence"]),
                   CDbl(stages["Hours"]), CLng(stages["DayRows"]));
}

}  // namespace

// The next day whose Weekday is 1, today included: Weekday 1 adds (8 - 1) % 7 = 0 days, 2 adds 6
// and 7 adds 1.
Date ThisWeekEnd() { return Date(Today().Serial() + (8 - Weekday(Today())) % 7); }

// The first five days of the week, less those after today. The days come in ascending order, so
// what remains is an unbroken run from the week's start; EnterWeek and EnterTimesheets rely on
// this when they use its size as an index into WeekDays. On the week's third day it holds 3 days,
// and for a week still to come it is empty.
std::vector<Date> WorkedDays(DemoContext& demo, Date weekEndDate) {
    std::vector<Date> worked = WeekDays(demo, weekEndDate);
    if (worked.size() > kWorkingDays) worked.resize(kWorkingDays);
    std::erase_if(worked, [](Date day) { return day.DatePart() > Today(); });
    return worked;
}

// False while any of the five days is still ahead, and also for a week whose calendar holds fewer
// than five days.
bool WeekWorkedWhole(DemoContext& demo, Date weekEndDate) { return WorkedDays(demo, weekEndDate).size() == kWorkingDays; }

// The week's days in the calendar's order, as the grid reads them.
std::vector<Date> WeekDays(DemoContext& demo, Date weekEndDate) {
    // A week without calendar rows gives an empty list, not an error.
    data::Recordset days;
    days.Open("SELECT Days FROM WEEKENDDAYS WHERE \"Week End Date\" = ? ORDER BY Days", {Variant(weekEndDate.DatePart())},
              demo.connection);
    std::vector<Date> week;
    for (; !days.IsEOF(); days.MoveNext()) week.push_back(CDate(days["Days"]));
    return week;
}

// Each employee's number with the company they belong to, in number order; no filter is set on
// whether they are active.
std::vector<std::pair<std::string, long>> Employees(DemoContext& demo) {
    data::Recordset employees;
    employees.Open("SELECT \"Employee Number\", CompanyID FROM EMPLOYEE ORDER BY \"Employee Number\"", demo.connection);
    std::vector<std::pair<std::string, long>> all;
    for (; !employees.IsEOF(); employees.MoveNext())
        all.emplace_back(CStr(employees["Employee Number"]), CLng(employees["CompanyID"]));
    return all;
}

namespace {

// The administrator opens the month's weeks for time, in the company's week
// control and each employee's, as the week maintenance screen would.
void OpenWeeks(DemoContext& demo, const std::vector<Date>& weekEndDates) {
    for (const Date& week : weekEndDates) {
        // Both statements only update, so a week without a control row stays as it is. The first
        // is limited to the sample company, the second opens the week for every employee who has a
        // row.
        demo.connection->Execute("UPDATE WeekEndCompanyControl SET TimesheetOpen = 1 WHERE CompanyID = ? AND WeekEndDate = ?",
                                 {static_cast<std::int32_t>(sample::kSampleCompanyID), week});
        demo.connection->Execute("UPDATE WeekEndTimeControl SET wetcOpenFlag = 1 WHERE wetcWeekEndDate = ?", {week});
    }
}

// Whether the employee's week has time already submitted (past its first stage): the grid would not save it again.
bool WeekSubmitted(DemoContext& demo, const std::string& employee, Date weekEndDate) {
    // One day row past the draft stage is enough to count the whole week as submitted; rows still
    // in draft do not.
    data::Recordset rows;
    rows.Open("SELECT COUNT(*) FROM DAYSHEETDETAIL INNER JOIN TimesheetAppProStages ON tiasProcessType = 'CHG' "
              "AND tiasProcessID = TimeApprovalChargeProcessID AND tiasProcessStageID = TimeApprovalChargeStageID "
              "WHERE \"Employee Number\" = ? AND \"Week End Date\" = ? AND tiasProcessStageSequence > ?",
              {Variant(employee), Variant(weekEndDate.DatePart()), Variant(OrlanShared::stage::kDraft)},
              demo.connection);
    return CLng(rows.Fields(0L)) > 0;
}

// The employee's week as the grid's user leaves it: loaded, the sample lines
// entered, saved and submitted. Answers the hours entered, or what stopped it.
struct EnteredWeek {
    // Filled in even when saving or submitting fails, so it counts only while problem is empty.
    double hours = 0;
    std::string problem;  // empty: submitted
};
// Works through the entry object's workfile in a fixed order: build it for the employee and week,
// add the sample lines to it, save it, then post it. Both class objects must be initialised
// already, and the week must be open for time.
EnteredWeek EnterWeek(DemoContext& demo, HoursCapture::clsTimesheetEntry& entry,
                      HoursCapture::clsTimesheetApproval& stages, const OrlanShared::CallerContext& context,
                      const std::vector<sample::SampleWeekLine>& lines, const std::string& employee, long company,
                      Date weekEndDate) {
    std::vector<Date> days = WeekDays(demo, weekEndDate);
    // Used below as the number of leading days that get hours, so grid.hours and days must run in
    // the same order.
    const std::size_t worked = WorkedDays(demo, weekEndDate).size();
    entry.pBuildTimesheetEntryWorkfile(employee, weekEndDate, days, false);
    EnteredWeek week;
    // New lines are numbered on from the highest item already in the workfile, so they do not
    // clash with lines loaded from earlier: after item 3 comes 4.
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
        // The first stage is asked for by project, so lines of one week may start at different
        // stages.
        grid.chargeStageID = stages.pGetFirstTimesheetStage(line.projectCode, "CHG", kChargeProcess);
        // Days after today are not touched and keep the grid line's initial value.
        for (std::size_t d = 0; d < worked; ++d) grid.hours[d] = line.hoursADay;
        sample::EnterGridLine(*demo.connection, grid);
        // With 3 days worked, lines of 6 and 2 hours a day add 18 and 6, making 24.
        week.hours += static_cast<double>(worked) * line.hoursADay;
    }
    std::vector<std::string> deleted = {"Empty"};
    const bool saved = entry.pSaveTimesheetEntryWorkfile(employee, weekEndDate, days, "", deleted);
    // Posting is tried only after a successful save, which lets the next line tell the two
    // failures apart.
    const bool submitted = saved && entry.pPostTimesheetEntryWorkfile(employee, weekEndDate, days);
    if (!submitted) week.problem = saved ? "saved, not submitted" : "not saved";
    // Days held back are reported even when the week was submitted. Such a week then has a problem
    // text, so the caller lists it and leaves its hours out of the employee's total.
    for (const std::string& day : entry.pHeldBackDays()) week.problem += (week.problem.empty() ? "left: " : "; left: ") + day;
    return week;
}

}  // namespace

// Takes the month through entry and review: opens the weeks, enters and submits every employee's
// time week by week, has the reviews accept it, and prints the hours by stage. Weeks already
// submitted are passed over, so a second run does not enter the same time twice.
void EnterTimesheets(DemoContext& demo) {
    const Date thisWeek = ThisWeekEnd();
    std::vector<Date> month;
    // Counts down so that the oldest week comes first: 21, 14, 7 and 0 days before this week's
    // end.
    for (int w = kWeeksInTheMonth - 1; w >= 0; --w) month.push_back(Date(thisWeek.Serial() - 7.0 * w));
    fmt::print("Timesheet entry: the month of weeks ending {} to {}\n", IsoDate(month.front()), IsoDate(month.back()));
    const std::vector<Date> days = WeekDays(demo, thisWeek);
    // The smaller of five and the calendar's own count, so a short or empty week cannot lead to
    // reading past the end of days.
    const std::size_t worked = WorkedDays(demo, thisWeek).size(), working = std::min(kWorkingDays, days.size());
    // With 3 days worked of 5, the days named are days[3] to days[4]; when only one is left it is
    // named once.
    if (worked < working) {
        const std::string first = IsoDate(days[worked]), last = IsoDate(days[working - 1]);
        fmt::print("  this week's time up to today, {}: none yet for {}\n", IsoDate(Today()),
                   first == last ? first : first + " to " + last);
    }
    // Comes before any entry, since the weeks have to be open to take time.
    OpenWeeks(demo, month);
    const OrlanShared::CallerContext context = FrontEndContext(demo, kEntryObjectID);
    HoursCapture::clsTimesheetEntry entry;
    // One entry object and one stage lookup serve all employees and weeks, so they are initialised
    // once, ahead of the loops.
    entry.pInitializeTimesheetEntry(context);
    HoursCapture::clsTimesheetApproval stages;
    stages.pInitializeTimesheetApproval(context);

    const std::vector<sample::SampleWeekLine> lines = sample::SampleWeekLines(*demo.connection);
    const std::vector<std::pair<std::string, long>> employees = Employees(demo);
    const DemoProgressBar progress = StartProgressBar(context);
    // One step for each employee and week, skipped weeks included: 12 employees over 4 weeks make
    // 48. The increment below therefore stands outside the if.
    progress.bar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(employees.size() * month.size()));
    // Results are held back until the progress view has finished, so they do not mix with its
    // display.
    std::vector<std::string> told;
    for (const auto& [employee, company] : employees) {
        double hours = 0;
        int weeks = 0, before = 0;
        for (const Date& week : month) {
            progress.bar->pDisplayProgressKeyField("Employee week", employee + " " + IsoDate(week));
            if (WeekSubmitted(demo, employee, week)) {
                ++before;
            } else {
                const EnteredWeek entered = EnterWeek(demo, entry, stages, context, lines, employee, company, week);
                if (entered.problem.empty()) {
                    hours += entered.hours;
                    ++weeks;
                } else {
                    // Added before the employee's own line, so a problem week is printed above the
                    // total it is missing from.
                    told.push_back(fmt::format("    {} week ending {}: {}", employee, IsoDate(week), entered.problem));
                }
            }
            progress.bar->pIncrementProgressBar();
        }
        told.push_back(fmt::format("  {}: {:g} hours in {} week(s) entered, saved and submitted{}", employee, hours,
                                   weeks, before ? fmt::format("; {} week(s) submitted before", before) : ""));
    }
    progress.view->Finish();
    // The workfile is shared by all the weeks entered above, so it is cleared once, after the last
    // of them.
    entry.pClearTimsheetEntryWorkfile();
    for (const std::string& line : told) fmt::print("{}\n", line);

    // The supervisors' stage, then the project managers', each over the month.
    const OrlanShared::CallerContext approver = FrontEndContext(demo, kApprovalObjectID);
    // A separate object under the approval form's context; the one above was set up for entry and
    // only looks up first stages.
    HoursCapture::clsTimesheetApproval approval;
    approval.pInitializeTimesheetApproval(approver);
    for (int round = 0; round < 2; ++round) AcceptReview(demo, approval, approver, std::nullopt);
    approval.pClearTimsheetApprovalWorkfile();
    // Shown last, so that the stages are those the hours reached after both reviews.
    for (const Date& week : month) ShowHoursByStage(demo, week);
}

}  // namespace orlan::host::demo
