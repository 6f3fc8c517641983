/*
 * Fills the plan's resources from the document, putting each in the row its ID names. Elements of
 * other kinds, the resource of ID 0 and blank rows are not read as resources, but their spans are
 * still noted in the origin list, in document order. A resource resolves its calendar and custom
 * values while it is being read, so calendars and custom field types must already be in the
 * context. ReadRates completes the pay tables before the resource is moved into the plan.
 */
#include <algorithm>
#include <set>

#include "xml/Layout.h"
#include "xml/PlanReading.h"

namespace orlan::project::xml {

using namespace model;

namespace {

// The pay rates of a resource: the entries of <Rates>, or the rates written
// on the resource itself as the first entry of table A.
void ReadRates(const FieldReader& r, pugi::xml_node node, ResourceData& resource) {
    // Entries are collected per table first, because the document may list them in any order and
    // they have to be sorted before they are stored.
    std::array<std::vector<PayRate>, 5> tables;
    for (pugi::xml_node rate : node.child("Rates").children("Rate")) {
        const long table = r.Integer(rate, "RateTable", 0);
        if (table < 0 || table > 4) r.Fail("a resource's <RateTable> is out of range");
        PayRate entry;
        // A rate with no start date applies from the first rate day.
        entry.effectiveDay = DayOf(r.OptionalDate(rate, "RatesFrom").value_or(DateOfDay(FirstRateDay())));
        entry.standardPerHour = r.Number(rate, "StandardRate");
        entry.standardUnit = RateUnitOfFormat(r.Integer(rate, "StandardRateFormat", 2));
        entry.overtimePerHour = r.Number(rate, "OvertimeRate");
        entry.overtimeUnit = RateUnitOfFormat(r.Integer(rate, "OvertimeRateFormat", 2));
        entry.costPerUse = r.Number(rate, "CostPerUse");
        tables[static_cast<std::size_t>(table)].push_back(entry);
    }
    // Rates written on the resource itself count only when table A has no entries; otherwise they
    // are ignored, so the table gets no second entry for the same time.
    if (tables[0].empty() && (FieldReader::Has(node, "StandardRate") || FieldReader::Has(node, "OvertimeRate") ||
                              FieldReader::Has(node, "CostPerUse"))) {
        PayRate own;
        own.effectiveDay = FirstRateDay();
        own.standardPerHour = r.Number(node, "StandardRate");
        own.standardUnit = RateUnitOfFormat(r.Integer(node, "StandardRateFormat", 2));
        own.overtimePerHour = r.Number(node, "OvertimeRate");
        own.overtimeUnit = RateUnitOfFormat(r.Integer(node, "OvertimeRateFormat", 2));
        own.costPerUse = r.Number(node, "CostPerUse");
        tables[0].push_back(own);
    }
    for (std::size_t table = 0; table < tables.size(); ++table) {
        // A table with no entries leaves the resource's default for it in place.
        if (tables[table].empty()) continue;
        std::sort(tables[table].begin(), tables[table].end(),
                  [](const PayRate& a, const PayRate& b) { return a.effectiveDay < b.effectiveDay; });
        // The earliest entry is pulled back to the first rate day, so that no day comes before all
        // rates. If the only entry starts in 2020, it also covers the years before.
        tables[table].front().effectiveDay = std::min(tables[table].front().effectiveDay, FirstRateDay());
        resource.rates[table].entries = tables[table];
    }
}

}  // namespace

void ReadResources(ReadingContext& c) {
    const FieldReader& r = c.reader;
    PlanData& plan = c.plan;
    pugi::xml_document piece;
    std::set<long> ownCalendarsTaken;
    for (const ElementSpan& span : c.document.Items("Resources")) {
        const KeptSpan kept{span.begin, span.end};
        if (span.name != "Resource") {
            c.origin.resources.Add(KeptEntry::Kind::Other, 0, kept);
            continue;
        }
        const pugi::xml_node node = c.document.Parse(span, piece);
        const auto uid = r.OptionalInteger(node, "UID");
        if (uid) r.SetPlaceUid(*uid);
        // A resource without an ID takes the row after the last one: with three rows in place it
        // becomes 4.
        const long id = r.Integer(node, "ID", plan.resources.Count() + 1);
        // The resource of ID 0 is the planning application's own: kept as it was written.
        if (id == 0) {
            c.origin.resources.Add(KeptEntry::Kind::Other, 0, kept);
            continue;
        }
        if (id < 0 || id > 1000000) r.Fail("a resource ID is out of range");
        // This comes after the ID 0 case, whose element may have a UID of 0 or none at all.
        if (!uid || *uid <= 0) r.Fail("a resource has no <UID> above 0");
        // Blank rows carry UIDs too, so both the resources and the blanks are searched.
        if (plan.resources.ByUid(*uid) != nullptr || plan.resources.PositionOfBlank(*uid) != 0)
            r.Fail("resource UID " + std::to_string(*uid) + " is used twice");
        // A row is taken if it holds a resource or a blank with a UID. A blank without a UID is
        // only padding and can still be filled by an element that comes later in the document.
        if (id <= plan.resources.Count() &&
            (plan.resources.AtPosition(static_cast<int>(id)) != nullptr || plan.resources.BlankUid(static_cast<int>(id)) != 0))
            r.Fail("two resources have ID " + std::to_string(id));
        // Keeps the next UID above those read, blank rows included, so a new resource cannot
        // collide with one of them.
        plan.nextResourceUid = std::max(plan.nextResourceUid, *uid + 1);
        // A blank may lie beyond the end: ID 5 with two rows in place first pads rows 3 and 4,
        // then appends the blank as row 5. If its row exists already, it only receives the UID.
        if (r.Flag(node, "IsNull")) {
            while (plan.resources.Count() < id - 1) plan.resources.AppendBlank();
            if (plan.resources.Count() < id) plan.resources.AppendBlank(*uid);
            else plan.resources.SetBlankUid(static_cast<int>(id), *uid);
            c.origin.resources.Add(KeptEntry::Kind::Blank, *uid, kept);
            continue;
        }
        ResourceData res;
        res.uid = *uid;
        res.name = r.String(node, "Name");
        res.type = ResourceTypeOfLayout(static_cast<int>(r.Integer(node, "Type", 1)));
        res.initials = r.String(node, "Initials");
        res.code = r.String(node, "Code");
        res.group = r.String(node, "Group");
        res.email = r.String(node, "EmailAddress");
        res.workgroup = r.Integer(node, "WorkGroup", 0);
        res.maxUnits = r.Number(node, "MaxUnits", 1.0);
        if (res.maxUnits < 0) r.Fail("a resource's <MaxUnits> is below 0");
        res.accrueAt = static_cast<int>(std::clamp(r.Integer(node, "AccrueAt", 3), 1L, 3L));
        res.notes = r.String(node, "Notes");
        const long calendarUid = r.Integer(node, "CalendarUID", -1);
        // A calendar of the resource's own supplies exceptions and, through its base UID, the base
        // calendar's name. Any other UID is tried as a base calendar directly, and calendarUid is
        // then left unset, which ResourceImage relies on when it chooses what to write.
        if (const auto own = c.ownCalendars.find(calendarUid); own != c.ownCalendars.end()) {
            res.exceptions = own->second.exceptions;
            // A calendar two resources name is the first one's own; the second gets one of its own when saved.
            if (ownCalendarsTaken.insert(calendarUid).second) res.calendarUid = calendarUid;
            const std::string base = c.CalendarName(own->second.baseUid);
            if (!base.empty()) res.baseCalendar = base;
        } else if (const std::string base = c.CalendarName(calendarUid); !base.empty()) {
            res.baseCalendar = base;
        }
        // A base calendar the plan does not have gives way to the plan's first one, so at least
        // one calendar must have been read or made by now.
        if (plan.FindCalendar(res.baseCalendar) == nullptr) res.baseCalendar = plan.calendars.front().name;
        ReadRates(r, node, res);
        ReadCustomValues(node, c.customTypes, res.custom);
        ReadBaselines(r, node, res.baselines);
        // Built from the resource as filled so far, so the calendar and exceptions have to be
        // settled above. ReadTimephased uses it to spread records longer than a day.
        const WorkingTime time = ResourceWorkingTime(plan, res);
        ReadTimephased(r, node, SeriesOwner::Resource, res.series, nullptr, &time);
        // The UID is read here, before the next line moves the resource away.
        c.origin.resources.Add(KeptEntry::Kind::Item, res.uid, kept);
        plan.resources.Place(static_cast<int>(id), std::move(res));
    }
    r.ClearPlace();
}

}  // namespace orlan::project::xml
