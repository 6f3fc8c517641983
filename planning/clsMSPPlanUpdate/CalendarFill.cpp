// The stretches of a base calendar outside the days generated for its work
// calendar: non-working before the first, a 24-hour calendar after the last.
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "CalendarRange.h"
#include <algorithm>

#include "orlan/value/Clock.h"
#include "orlan/project/Errors.h"

namespace ProjectScheduler {

namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// Blocks run 731 days; the day after each is a separator.
constexpr double kBlockDays = 730;
using calendar_range::AddDays;
orlan::Date FirstEditedDay() { return calendar_range::FirstDay(); }
orlan::Date LastEditedDay() { return calendar_range::LastDay(); }
constexpr int kLastEditedYear = calendar_range::kLastYear;
// A generated day of zero or 1 January 1900 is no day.
bool NoGeneratedDay(orlan::Date day) { return day.Serial() == 0 || day.Serial() == orlan::DateSerial(1900, 1, 1).Serial(); }

}  // namespace

// Sends one prepared edit for a run of days. The target decides where it goes: with an empty
// resource name the base calendar is edited, otherwise that resource's calendar in the target's
// plan.
void clsMSPPlanUpdate::SendCalendarEdit(const CalendarTarget& target, const project::CalendarDaysEdit& edit) {
    const auto send = [&] {
        project::Application& app = ApplicationOf(mobjMSProject);
        if (target.resource.empty()) app.EditBaseCalendarDays(target.calendar, edit);
        else app.EditResourceCalendarDays(target.plan, target.resource, edit);
    };
    // A target without retryRejected gets a single attempt, so its first error goes straight to
    // the caller.
    if (target.retryRejected) Retrying(send);
    else send();
}

// Turns a run of days, both ends included, and a day kind into a calendar edit. A non-working run
// carries no shift times at all; the other two kinds describe the day by its first shift alone.
void clsMSPPlanUpdate::EditCalendarDays(const CalendarTarget& target, orlan::Date first, orlan::Date last,
                                        DayKind kind) {
    project::CalendarDaysEdit edit;
    edit.firstDay = orlan::Variant(DayText(first));
    edit.lastDay = orlan::Variant(DayText(last));
    edit.working = kind != DayKind::NonWorking;
    if (kind != DayKind::NonWorking) {
        edit.shiftStart[0] = "00:00 AM";
        // A whole day runs from midnight to midnight, so start and finish are the same text. A
        // one-minute day finishes at 00:01, which keeps it a working day with almost no time in
        // it.
        edit.shiftFinish[0] = kind == DayKind::OneMinute ? "00:01 AM" : "00:00 AM";
        for (std::size_t shift = 1; shift < edit.shiftStart.size(); ++shift) {
            edit.shiftStart[shift] = "";
            edit.shiftFinish[shift] = "";
        }
        edit.setDefault = false;
    }
    SendCalendarEdit(target, edit);
}

// Covers first to last, both included, with long blocks parted by single separator days. With
// serials 1000 to 2000 it edits 1000-1730 as a block, 1731 as a separator and 1732-2000 as a
// shorter block. When first is after last, nothing is sent, and callers rely on that.
void clsMSPPlanUpdate::FillCalendarStretch(const CalendarTarget& target, orlan::Date first, orlan::Date last,
                                           DayKind block, DayKind separator) {
    const double lastDay = last.Serial();
    double start = first.Serial();
    while (start <= lastDay) {
        const double end = std::min(start + kBlockDays, lastDay);
        EditCalendarDays(target, orlan::Date(start), orlan::Date(end), block);
        start = end + 1;
        // A block that reached the last day leaves start one past it, so without this test a
        // separator would be written outside the stretch.
        if (start > lastDay) break;
        EditCalendarDays(target, orlan::Date(start), orlan::Date(start), separator);
        start += 1;
    }
}

// Gives the day before the first generated one, or nothing when the calendar has no generated
// days. The result is never earlier than the first edited day, so a stretch starting there has at
// least one day.
std::optional<orlan::Date> clsMSPPlanUpdate::LastDayBeforeCalendar(std::int16_t calendarID) {
    orlan::Date firstGenerated, lastGenerated;
    plan::DetermineWorkCalendarStartAndEndDates(ThisComponent(), calendarID, firstGenerated, lastGenerated);
    if (NoGeneratedDay(firstGenerated)) return std::nullopt;
    const orlan::Date last = AddDays(firstGenerated, -1);
    return last.Serial() <= FirstEditedDay().Serial() ? FirstEditedDay() : last;
}

// Gives the configured start year of the 24-hour calendar if it lies between next year and 2049,
// both included. In 2030, for example, 2031 is accepted and 2030 is not. Any other year gives no
// value, which the caller treats as nothing to do.
std::optional<int> clsMSPPlanUpdate::AcceptedStartYear() const {
    if (!mclsProjOrlanParams) orlan::Raise(project::err::ObjectNotSet, "The plan update has not been initialised.");
    const int startYear = mclsProjOrlanParams->pMSProject24HourCalendarStartYear();
    if (startYear < orlan::Year(orlan::Now()) + 1 || startYear > kLastEditedYear) return std::nullopt;
    return startYear;
}

// Makes the days before the generated ones non-working, with one-minute days as separators. A
// calendar without generated days counts as success. The lookup runs before the try, so an error
// there passes to the caller and is not reported as -C67.
bool clsMSPPlanUpdate::SetBaseCalendarNonWorking(std::int16_t calendarID, const std::string& calendarName) {
    const std::optional<orlan::Date> last = LastDayBeforeCalendar(calendarID);
    if (!last) return true;
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        FillCalendarStretch(BaseCalendarOf(calendarName), FirstEditedDay(), *last, DayKind::NonWorking, DayKind::OneMinute);
        return true;
    } catch (...) {
        ReportFailure("-C67", messages::kNonWorkingError);
        return false;
    }
}

// Fills the days after the last generated one. With that day at 31 December 2026 and a start year
// of 2030, the days from 1 January 2027 to 31 December 2029 become non-working and those from 1
// January 2030 to the end of 2049 become 24-hour days. No generated days, or no accepted start
// year, means success without an edit.
bool clsMSPPlanUpdate::SetBaseCalendar24HourControl(std::int16_t calendarID, const std::string& calendarName) {
    orlan::Date firstGenerated, lastGenerated;
    plan::DetermineWorkCalendarStartAndEndDates(ThisComponent(), calendarID, firstGenerated, lastGenerated);
    if (NoGeneratedDay(lastGenerated)) return true;
    try {
        const orlan::Date next = AddDays(lastGenerated, 1);
        const std::optional<int> startYear = AcceptedStartYear();
        if (!startYear) return true;
        Retrying([&] { RequireOwnPlanActive(); });
        const orlan::Date yearStart = orlan::DateSerial(*startYear, 1, 1);
        // When the start year begins exactly on the next day, the non-working stretch ends before
        // it starts and sends nothing, so equality needs no branch of its own.
        if (yearStart.Serial() >= next.Serial()) {
            FillCalendarStretch(BaseCalendarOf(calendarName), next, AddDays(yearStart, -1), DayKind::NonWorking, DayKind::OneMinute);
            FillCalendarStretch(BaseCalendarOf(calendarName), yearStart, LastEditedDay(), DayKind::WholeDay, DayKind::NonWorking);
        } else {
            // The generated days already reach into the start year or beyond, so there is no gap
            // to close and the 24-hour days follow them directly.
            FillCalendarStretch(BaseCalendarOf(calendarName), next, LastEditedDay(), DayKind::WholeDay, DayKind::NonWorking);
        }
        return true;
    } catch (...) {
        ReportFailure("-C77", messages::kTwentyFourHourError);
        return false;
    }
}

// Turns the whole range from 1984 to 2049 into 24-hour days without looking at any generated days.
// The separators are non-working here, so one day off follows each full block.
bool clsMSPPlanUpdate::ResetWorkingTimesFor24Hours(const std::string& calendarName) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        FillCalendarStretch(BaseCalendarOf(calendarName), FirstEditedDay(), LastEditedDay(), DayKind::WholeDay, DayKind::NonWorking);
        return true;
    } catch (...) {
        ReportFailure("-C08", messages::kResetFor24HoursError);
        return false;
    }
}

}  // namespace ProjectScheduler
