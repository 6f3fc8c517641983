// A resource's base calendar and the stretches of its own calendar that the
// system marks whole: the days before its master calendar begins, the
// 24-hour control around the planning parameters' start year, and the gaps
// between its employee's availability periods.
#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "CalendarRange.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;

// A failure is logged and not passed on, so the caller's later calendar steps still run. The
// resource is looked up by name inside the retried step, which gives a repeated attempt a fresh
// object.
void clsMSPPlanUpdate::SetResourceBaseCalendar(const std::string& resourceName, const std::string& calendarName) {
    try {
        Retrying([&] {
            ApplicationOf(mobjMSProject).ActivePlan().Resources().Item(resourceName).SetBaseCalendar(calendarName);
        });
    } catch (...) {
        ReportFailure("-R93", messages::kSetResourceBaseCalendarError);
    }
}

// Addresses the calendar by plan name and resource name, where SetResourceBaseCalendar goes
// through the active plan's resource list.
void clsMSPPlanUpdate::ResetResourceCalendar(const std::string& planName, const std::string& resourceName,
                                             const std::string& calendarName) {
    try {
        Retrying([&] { ApplicationOf(mobjMSProject).ResetResourceCalendar(planName, resourceName, calendarName); });
    } catch (...) {
        ReportFailure("-R94", messages::kResetResourceCalendarError);
    }
}

// Closes the resource's calendar from the first day of the calendar range up to the day before its
// master calendar begins, both ends included.
void clsMSPPlanUpdate::SetResourceCalendarNonWorkingDates(const std::string& planName, const std::string& resourceName,
                                                          std::int16_t masterCalendarID) {
    const std::optional<orlan::Date> last = LastDayBeforeCalendar(masterCalendarID);
    // No such day means there is nothing in front of the master calendar to close, so the
    // resource's calendar stays untouched.
    if (!last) return;
    try {
        FillCalendarStretch(ResourceCalendarOf(planName, resourceName), calendar_range::FirstDay(), *last,
                            DayKind::NonWorking, DayKind::OneMinute);
    } catch (...) {
        ReportFailure("-R91", messages::kResourceNonWorkingDatesError, mstatement);
    }
}

// Splits the whole calendar range at 1 January of the start year. With a start year of 2024, the
// first day of the range to 31 December 2023 becomes non-working, and 1 January 2024 to the last
// day becomes whole working days.
void clsMSPPlanUpdate::SetResourceCalendar24HourWorkingTimes(const std::string& planName,
                                                             const std::string& resourceName) {
    try {
        std::optional<int> startYear;
        Retrying([&] { startYear = AcceptedStartYear(); });
        // Without an accepted start year there is no point to split at, so the method leaves
        // quietly and logs nothing.
        if (!startYear) return;
        const orlan::Date yearStart = orlan::DateSerial(*startYear, 1, 1);
        const CalendarTarget target = ResourceCalendarOf(planName, resourceName);
        // Ends one day before yearStart, where the next stretch begins, so the two neither overlap
        // nor leave a day out.
        FillCalendarStretch(target, calendar_range::FirstDay(), calendar_range::AddDays(yearStart, -1),
                            DayKind::NonWorking, DayKind::OneMinute);
        FillCalendarStretch(target, yearStart, calendar_range::LastDay(), DayKind::WholeDay, DayKind::NonWorking);
    } catch (...) {
        ReportFailure("-R98", messages::kResource24HourWorkingError, mstatement);
    }
}

// Closes the days after a termination that lie before the start year. A termination on 30 June
// 2022 with a start year of 2024 closes 1 July 2022 to 31 December 2023.
void clsMSPPlanUpdate::SetResourceCalendar24HourNonWorking(const std::string& planName, const std::string& resourceName,
                                                           orlan::Date terminationDate) {
    try {
        // The time of day is cut off first so that the stretch starts on a whole day; the
        // termination day itself is not part of it.
        const orlan::Date first = calendar_range::AddDays(terminationDate.DatePart(), 1);
        std::optional<int> startYear;
        Retrying([&] { startYear = AcceptedStartYear(); });
        if (!startYear) return;
        const orlan::Date last = calendar_range::AddDays(orlan::DateSerial(*startYear, 1, 1), -1);
        // A termination on or after 31 December of the year before the start year leaves an empty
        // stretch. With a start year of 2024, a termination on 31 December 2023 gives 1 January
        // 2024 as first and 31 December 2023 as last, and nothing is written. Equal dates pass and
        // close a single day.
        if (first.Serial() > last.Serial()) return;
        FillCalendarStretch(ResourceCalendarOf(planName, resourceName), first, last, DayKind::NonWorking,
                            DayKind::OneMinute);
    } catch (...) {
        ReportFailure("-R95", messages::kResource24HourNonWorkingError, mstatement);
    }
}

void clsMSPPlanUpdate::SetResourceNonWorkingForAvailabilityGaps(const std::string& planName,
                                                                const std::string& employeeNumber,
                                                                const std::string& resourceName) {
    Component& component = ThisComponent();
    support::ScopedRecordset periods(component);
    try {
        // The order by hire date is essential: the loop compares a period with the row just before
        // it, so unsorted rows would show gaps that do not exist.
        mstatement = {
            "SELECT EmployeeAvailability.EmployeeNumber, EmployeeAvailability.HireDate, "
            "EmployeeAvailability.TerminationDate FROM EmployeeAvailability "
            "WHERE EmployeeAvailability.EmployeeNumber = ? ORDER BY EmployeeAvailability.HireDate",
            {employeeNumber}};
        periods.OpenReadOnly(mstatement);

        // Only the period just before counts: an earlier one that still covers the days does not close a gap.
        std::optional<orlan::Date> previousEnd;
        const CalendarTarget target = ResourceCalendarOf(planName, resourceName, false);
        for (; !periods->IsEOF(); periods->MoveNext()) {
            const orlan::Date hire = orlan::CDate((*periods)["HireDate"].Value()).DatePart();
            // The first period has no predecessor, so the days before the first hire are not
            // treated as a gap here.
            if (previousEnd) {
                const orlan::Date dayBeforeHire = calendar_range::AddDays(hire, -1);
                // A previous end of 31 March and a hire on 1 May give 30 April as the day before
                // hire, so 1 to 30 April is closed. A hire on 1 April gives 31 March, which is not
                // later than the previous end, and nothing is written. Overlapping periods fall
                // out the same way.
                if (previousEnd->Serial() < dayBeforeHire.Serial())
                    FillCalendarStretch(target, calendar_range::AddDays(*previousEnd, 1), dayBeforeHire,
                                        DayKind::NonWorking, DayKind::OneMinute);
            }
            // Set after the comparison, so that the next row is measured against this period's
            // end.
            previousEnd = orlan::CDate((*periods)["TerminationDate"].Value()).DatePart();
        }
    } catch (...) {
        ReportFailure("-R74", messages::kAvailabilityGapsError, mstatement);
    }
}

}  // namespace ProjectScheduler
