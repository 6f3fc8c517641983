// The stretches of a base calendar outside the days generated for its work
// calendar: non-working before the first, a 24-hour calendar after the last.
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include <algorithm>

#include "orlan/value/Clock.h"
#include "orlan/project/Errors.h"

namespace ProjectScheduler {

namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// Blocks run 731 days; the day after each is a separator.
constexpr double kBlockDays = 730;
constexpr int kLastEditedYear = 2049;

orlan::Date FirstEditedDay() { return orlan::DateSerial(1984, 1, 1); }
orlan::Date LastEditedDay() { return orlan::DateSerial(kLastEditedYear, 12, 31); }
orlan::Date AddDays(orlan::Date day, double days) { return orlan::Date(day.Serial() + days); }
// A generated day of zero or 1 January 1900 is no day.
bool NoGeneratedDay(orlan::Date day) { return day.Serial() == 0 || day.Serial() == orlan::DateSerial(1900, 1, 1).Serial(); }

}  // namespace

void clsMSPPlanUpdate::EditCalendarDays(const std::string& calendarName, orlan::Date first, orlan::Date last,
                                        DayKind kind) {
    project::CalendarDaysEdit edit;
    edit.firstDay = orlan::Variant(DayText(first));
    edit.lastDay = orlan::Variant(DayText(last));
    edit.working = kind != DayKind::NonWorking;
    if (kind != DayKind::NonWorking) {
        edit.shiftStart[0] = "00:00 AM";
        edit.shiftFinish[0] = kind == DayKind::OneMinute ? "00:01 AM" : "00:00 AM";
        for (std::size_t shift = 1; shift < edit.shiftStart.size(); ++shift) {
            edit.shiftStart[shift] = "";
            edit.shiftFinish[shift] = "";
        }
        edit.setDefault = false;
    }
    Retrying([&] { ApplicationOf(mobjMSProject).EditBaseCalendarDays(calendarName, edit); });
}

void clsMSPPlanUpdate::FillCalendarStretch(const std::string& calendarName, orlan::Date first, orlan::Date last,
                                           DayKind block, DayKind separator) {
    const double lastDay = last.Serial();
    double start = first.Serial();
    while (start <= lastDay) {
        const double end = std::min(start + kBlockDays, lastDay);
        EditCalendarDays(calendarName, orlan::Date(start), orlan::Date(end), block);
        start = end + 1;
        if (start > lastDay) break;
        EditCalendarDays(calendarName, orlan::Date(start), orlan::Date(start), separator);
        start += 1;
    }
}

bool clsMSPPlanUpdate::SetBaseCalendarNonWorking(std::int16_t calendarID, const std::string& calendarName) {
    orlan::Date firstGenerated, lastGenerated;
    plan::DetermineWorkCalendarStartAndEndDates(ThisComponent(), calendarID, firstGenerated, lastGenerated);
    if (NoGeneratedDay(firstGenerated)) return true;
    try {
        orlan::Date last = AddDays(firstGenerated, -1);
        if (last.Serial() <= FirstEditedDay().Serial()) last = FirstEditedDay();
        Retrying([&] { RequireOwnPlanActive(); });
        FillCalendarStretch(calendarName, FirstEditedDay(), last, DayKind::NonWorking, DayKind::OneMinute);
        return true;
    } catch (...) {
        ReportFailure("-C67", messages::kNonWorkingError);
        return false;
    }
}

bool clsMSPPlanUpdate::SetBaseCalendar24HourControl(std::int16_t calendarID, const std::string& calendarName) {
    orlan::Date firstGenerated, lastGenerated;
    plan::DetermineWorkCalendarStartAndEndDates(ThisComponent(), calendarID, firstGenerated, lastGenerated);
    if (NoGeneratedDay(lastGenerated)) return true;
    try {
        const orlan::Date next = AddDays(lastGenerated, 1);
        if (!mclsProjOrlanParams) orlan::Raise(project::err::ObjectNotSet, "The plan update has not been initialised.");
        const int startYear = mclsProjOrlanParams->pMSProject24HourCalendarStartYear();
        if (startYear < orlan::Year(orlan::Now()) + 1 || startYear > kLastEditedYear) return true;
        Retrying([&] { RequireOwnPlanActive(); });
        const orlan::Date yearStart = orlan::DateSerial(startYear, 1, 1);
        if (yearStart.Serial() >= next.Serial()) {
            FillCalendarStretch(calendarName, next, AddDays(yearStart, -1), DayKind::NonWorking, DayKind::OneMinute);
            FillCalendarStretch(calendarName, yearStart, LastEditedDay(), DayKind::WholeDay, DayKind::NonWorking);
        } else {
            FillCalendarStretch(calendarName, next, LastEditedDay(), DayKind::WholeDay, DayKind::NonWorking);
        }
        return true;
    } catch (...) {
        ReportFailure("-C77", messages::kTwentyFourHourError);
        return false;
    }
}

bool clsMSPPlanUpdate::ResetWorkingTimesFor24Hours(const std::string& calendarName) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        FillCalendarStretch(calendarName, FirstEditedDay(), LastEditedDay(), DayKind::WholeDay, DayKind::NonWorking);
        return true;
    } catch (...) {
        ReportFailure("-C08", messages::kResetFor24HoursError);
        return false;
    }
}

}  // namespace ProjectScheduler
