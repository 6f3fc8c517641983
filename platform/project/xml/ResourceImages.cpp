/*
 * Describes a resource or an assignment as the field values, keyed lists and day series that its
 * XML element should hold. Work and cost totals are taken from the assignments' schedules and not
 * from figures stored on the item. Pay rates have no UID, so RateKey derives a key from an XML
 * element and RateList derives one from the plan; the two must agree for an entry to be recognised
 * as the same rate.
 */
#include <algorithm>
#include <cmath>

#include "model/Schedule.h"
#include "xml/FieldReader.h"
#include "xml/ImageValues.h"
#include "xml/Layout.h"
#include "xml/PlanImages.h"

namespace orlan::project::xml {

using namespace model;

namespace {

// A rate is known by its table and its place among the table's entries by date.
std::string RateKey(pugi::xml_node element) {
    // A missing or unreadable table counts as 0 and a missing date as the first rate day.
    // ReadRates uses the same defaults for missing fields, so keys match the entries it made.
    const auto tableOf = [](pugi::xml_node rate) { return ParseInteger(TrimmedText(rate.child("RateTable").text().get())).value_or(0); };
    const auto dayOf = [](pugi::xml_node rate) {
        const auto from = ParseDateTime(TrimmedText(rate.child("RatesFrom").text().get()));
        return from ? DayOf(*from) : FirstRateDay();
    };
    const long table = tableOf(element);
    const long day = dayOf(element);
    long before = 0;
    // Counting earlier entries makes the key independent of document order: if table 0 lists 2021
    // before 2020, the 2021 element still gets "0|1" and the 2020 one "0|0".
    for (pugi::xml_node other : element.parent().children("Rate"))
        if (other != element && tableOf(other) == table && dayOf(other) < day) ++before;
    return std::to_string(table) + "|" + std::to_string(before);
}

// The index serves as the place by date only because the entries are in ascending order of
// effective day, as ReadRates leaves them. Code that adds a rate must keep that order.
ImageList RateList(const ResourceData& r) {
    ImageList list{"Rates", "Rate", &RateKey, {}};
    for (std::size_t table = 0; table < r.rates.size(); ++table) {
        const auto& entries = r.rates[table].entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // A rate ends one minute before the next begins: if the next starts on day 100, this
            // one ends on day 99 at 23:59. The last entry has no successor and runs to 23:59 on 31
            // December 2049.
            const double to = i + 1 < entries.size() ? static_cast<double>(entries[i + 1].effectiveDay) - 1.0 / 1440.0
                                                     : static_cast<double>(DaysFromCivil(2049, 12, 31)) + 1439.0 / 1440.0;
            list.entries.push_back({std::to_string(table) + "|" + std::to_string(i),
                                    {DateValueOf("RatesFrom", DateOfDay(entries[i].effectiveDay)), DateValueOf("RatesTo", Date(to)),
                                     IntegerValue("RateTable", static_cast<long>(table)),
                                     NumberValue("StandardRate", entries[i].standardPerHour),
                                     IntegerValue("StandardRateFormat", RateFormat(entries[i].standardUnit)),
                                     NumberValue("OvertimeRate", entries[i].overtimePerHour),
                                     IntegerValue("OvertimeRateFormat", RateFormat(entries[i].overtimeUnit)),
                                     NumberValue("CostPerUse", entries[i].costPerUse)}});
        }
    }
    return list;
}

// The entry of table A in force on the plan's current date.
const PayRate& CurrentRate(const PlanData& plan, const ResourceData& r) {
    // Table A must have at least one entry, as front() on an empty vector is undefined. The first
    // entry also stands when the current date lies before all of them.
    const PayRate* current = &r.rates[0].entries.front();
    for (const PayRate& entry : r.rates[0].entries)
        if (entry.effectiveDay <= DayOf(plan.currentDate)) current = &entry;
    // The reference points into the resource, so it holds only while the resource's rate entries
    // stay unchanged.
    return *current;
}

}  // namespace

ItemImage ResourceImage(const PlanData& plan, const ResourceData& r) {
    double work = 0, cost = 0, actualWork = 0, actualCost = 0;
    // Goes through all the plan's assignments for a single resource, so imaging many resources
    // costs their number times that of the assignments.
    for (const auto& [uid, a] : plan.assignments) {
        if (a.resourceUid != r.uid) continue;
        const AssignmentSchedule& s = ScheduleOf(plan, a);
        work += s.totalWork;
        cost += s.cost;
        actualWork += s.actual;
        actualCost += s.actualCost;
    }
    const PayRate& rate = CurrentRate(plan, r);
    ItemImage image;
    image.element = "Resource";
    image.uid = r.uid;
    // The percentage is guarded against a resource with no work: 240 of 960 minutes gives 25, and
    // no work gives 0. The rates are the ones in force on the plan's current date, while the full
    // tables go into the lists below. The calendar is the resource's own if it has one, and
    // otherwise the base calendar's UID, which ReadResources reads back as a name.
    image.values = {
        IntegerValue("UID", r.uid),
        IntegerValue("ID", r.id),
        TextValue("Name", r.name),
        IntegerValue("Type", LayoutResourceType(r.type)),
        FlagValue("IsNull", false),
        TextValue("Initials", r.initials),
        TextValue("Code", r.code),
        TextValue("Group", r.group),
        r.workgroup != 0 ? IntegerValue("WorkGroup", r.workgroup) : NoValue("WorkGroup"),
        TextValue("EmailAddress", r.email),
        NumberValue("MaxUnits", r.maxUnits),
        IntegerValue("AccrueAt", r.accrueAt),
        WorkValue("Work", work),
        WorkValue("ActualWork", actualWork),
        WorkValue("RemainingWork", work - actualWork),
        IntegerValue("PercentWorkComplete", work > 0 ? std::lround(actualWork / work * 100) : 0L),
        NumberValue("StandardRate", rate.standardPerHour),
        IntegerValue("StandardRateFormat", RateFormat(rate.standardUnit)),
        NumberValue("Cost", cost),
        NumberValue("OvertimeRate", rate.overtimePerHour),
        IntegerValue("OvertimeRateFormat", RateFormat(rate.overtimeUnit)),
        NumberValue("CostPerUse", rate.costPerUse),
        NumberValue("ActualCost", actualCost),
        NumberValue("RemainingCost", cost - actualCost),
        IntegerValue("CalendarUID", r.calendarUid != 0 ? r.calendarUid : CalendarUid(plan, r.baseCalendar)),
        OptionalText("Notes", r.notes),
    };
    image.lists = {CustomValueList(r.custom), BaselineList(r.baselines), RateList(r)};
    AddSeries(image, SeriesOwner::Resource, r.series);
    return image;
}

ItemImage AssignmentImage(const PlanData& plan, const AssignmentData& a) {
    const AssignmentSchedule& s = ScheduleOf(plan, a);
    // Null when the assignment has no planned work by day. That decides both the contour value and
    // whether a remaining series is made below.
    const DaySeries* written = a.series.Find({SeriesKind::Work, 0});
    ItemImage image;
    image.element = "Assignment";
    image.uid = a.uid;
    image.values = {
        IntegerValue("UID", a.uid),
        IntegerValue("TaskUID", a.taskUid),
        IntegerValue("ResourceUID", a.resourceUid),
        IntegerValue("PercentWorkComplete", s.totalWork > 0 ? std::lround(s.actual / s.totalWork * 100) : 0L),
        NumberValue("ActualCost", s.actualCost),
        OptionalDateValue("ActualFinish", s.actualFinish),
        OptionalDateValue("ActualStart", s.actualStart),
        WorkValue("ActualWork", s.actual),
        NumberValue("Cost", s.cost),
        DateValueOf("Finish", s.finish),
        OptionalText("Notes", a.notes),
        NumberValue("RemainingCost", s.cost - s.actualCost),
        WorkValue("RemainingWork", s.totalWork - s.actual),
        DateValueOf("Start", s.start),
        NumberValue("Units", a.units),
        WorkValue("Work", s.totalWork),
        IntegerValue("WorkContour", written ? 8 : 0),
    };
    image.lists = {BaselineList(a.baselines)};
    if (written != nullptr) {
        // The layout keeps the work still to do by day; work done has records of its own.
        DaySeries remaining;
        const DaySeries* actual = a.series.Find({SeriesKind::ActualWork, 0});
        for (const auto& [day, minutes] : written->Entries()) {
            // A day planned at 480 minutes with 120 done leaves 360, and a finished day leaves no
            // record. SettleProgress does the reverse on reading, adding the 120 back to reach
            // 480, so the two must change together.
            const double left = minutes - (actual ? actual->Get(day).value_or(0) : 0);
            if (left != 0) remaining.Set(day, left);
        }
        // An assignment whose planned days are all done gets no remaining series at all.
        if (!remaining.Empty()) image.series[kRemainingWorkType] = {std::move(remaining), false};
    }
    AddSeries(image, SeriesOwner::Assignment, a.series);
    return image;
}

}  // namespace orlan::project::xml
