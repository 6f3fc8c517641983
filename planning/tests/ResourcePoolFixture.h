/*
 * Lets tests run single resource steps of the plan update on an opened plan and check the calendar
 * edits they send. A test calls OpenPlan, runs a step through the access struct, and compares
 * Edits() with texts from the builders below. Those builders repeat the wording of the call log
 * character by character, so a change in how the log writes an edit has to be made here too.
 */
#pragma once

#include <string>
#include <vector>

#include "PlanUpdateFixture.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Calendar.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Format.h"

namespace ProjectScheduler {

// The resource steps, each as the pool update calls it.
struct clsMSPPlanUpdateResourceAccess {
    // These forwarders add no logic or checks, so what a test sees is the result of the step
    // itself.
    static void NonWorkingDates(clsMSPPlanUpdate& u, const std::string& plan, const std::string& resource, std::int16_t id) {
        u.SetResourceCalendarNonWorkingDates(plan, resource, id);
    }
    static void WorkingTimes(clsMSPPlanUpdate& u, const std::string& plan, const std::string& resource, std::int16_t id,
                             orlan::Date hire) {
        u.SetResourceCalendarWorkingTimes(plan, resource, id, hire);
    }
    static void OverrideTimes(clsMSPPlanUpdate& u, const std::string& plan, const std::string& employee,
                              const std::string& resource, std::int16_t id, orlan::Date hire) {
        u.SetResourceCalendarOverrideWorkingTimes(plan, employee, resource, id, hire);
    }
    static void TwentyFourHours(clsMSPPlanUpdate& u, const std::string& plan, const std::string& resource) {
        u.SetResourceCalendar24HourWorkingTimes(plan, resource);
    }
    static void NonWorkingAfter(clsMSPPlanUpdate& u, const std::string& plan, const std::string& resource,
                                orlan::Date termination) {
        u.SetResourceCalendar24HourNonWorking(plan, resource, termination);
    }
    static void Gaps(clsMSPPlanUpdate& u, const std::string& plan, const std::string& employee, const std::string& resource) {
        u.SetResourceNonWorkingForAvailabilityGaps(plan, employee, resource);
    }
    static void CostRates(clsMSPPlanUpdate& u, const std::string& employee, const std::string& resource) {
        u.SetEmployeeCostRates(employee, resource);
    }
};

namespace testing {

// The plan P1-Web (with the base calendar "Roster") opened through the plan
// update, holding the resource "Ann Lee" on line 1 unless told otherwise.
class ResourcePoolTest : public PlanUpdateTest {
protected:
    // The file is written before the update opens it, and the resource goes in once the plan is
    // active. Clearing the log comes last, so that opening and the added resource do not count as
    // calls of the step under test. ASSERT_TRUE needs a void function, and on failure it leaves
    // this method but not the calling test.
    void OpenPlan(const orlan::Variant& startYear = 0, bool withResource = true, const std::string& title = "Web") {
        Initialise("14", startYear);
        WritePlanFile("P1-" + title + ".mpp", "Roster");
        ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", title, false, false));
        if (withResource) App().SetResourceField("Name", orlan::Variant("Ann Lee"), 1);
        App().ClearCallLog();
    }
    orlan::project::Resource Resource(const std::string& name = "Ann Lee") {
        return App().ActivePlan().Resources().Item(name);
    }
    // One day serves as both start and finish, so the working minutes read from the result belong
    // to that day alone.
    orlan::project::CalendarPeriod Period(orlan::Date day, const std::string& name = "Ann Lee") {
        return Resource(name).Calendar().Period(orlan::Variant(day), orlan::Variant(day));
    }
    std::vector<std::string> Edits() const { return CallsOf("EditResourceCalendarDays"); }

    static std::string Day(orlan::Date day) { return orlan::Format(orlan::Variant(day), "dd/mm/yyyy"); }
    // Plan and resource names are fixed here, so edits for another title or name cannot be matched
    // with these builders.
    static std::string Range(orlan::Date first, orlan::Date last) {
        return "\"P1-Web.mpp\", \"Ann Lee\", \"" + Day(first) + "\", \"" + Day(last) + "\"";
    }
    // Times come as a flat list of start and end pairs. All five shifts appear in the text, and
    // those beyond the list have empty quotes: {"08:00 AM", "12:00 PM"} fills shift1 and leaves
    // shift2 to shift5 as ""-"". Entries after the tenth are ignored.
    static std::string Shifts(const std::vector<std::string>& times) {
        std::string text = ", working=True";
        for (std::size_t shift = 0; shift < 5; ++shift) {
            const std::string start = shift * 2 < times.size() ? times[shift * 2] : "";
            const std::string end = shift * 2 + 1 < times.size() ? times[shift * 2 + 1] : "";
            text += ", shift" + std::to_string(shift + 1) + "=\"" + start + "\"-\"" + end + "\"";
        }
        return text + ", default=False";
    }
    // A non-working edit carries no shifts and no default flag, so its text ends after the working
    // flag.
    static std::string NonWorking(orlan::Date first, orlan::Date last) { return Range(first, last) + ", working=False"; }
    static std::string NonWorking(orlan::Date day) { return NonWorking(day, day); }
    static std::string OneMinute(orlan::Date day) { return Range(day, day) + Shifts({"00:00 AM", "00:01 AM"}); }
    // A shift from midnight to the same midnight stands for the full 24 hours, not for an empty
    // shift.
    static std::string WholeDays(orlan::Date first, orlan::Date last) {
        return Range(first, last) + Shifts({"00:00 AM", "00:00 AM"});
    }
    static std::string Working(orlan::Date day, const std::vector<std::string>& times) {
        return Range(day, day) + Shifts(times);
    }
};

}  // namespace testing
}  // namespace ProjectScheduler
