/*
 * Describes a plan's calendars as images of Calendar elements, one kind for base calendars and one
 * for a resource's own. Simple fields become values and the base calendar's week becomes a keyed
 * list, while exceptions go through a part that edits the XML element directly. That part keeps
 * the exception elements that still agree with the model, removes those that do not, and then
 * writes the days left over.
 */
#include <algorithm>

#include "xml/FieldReader.h"
#include "xml/ImageValues.h"
#include "xml/ItemWriter.h"
#include "xml/PlanImages.h"
#include "xml/PlanReading.h"

namespace orlan::project::xml {

using namespace model;
// The plan model's calendar, not the object model's of the same name.
using model::BaseCalendar;

namespace {

// The key matches an element to the entry of WeekDayList with the same number. A type that is
// missing, unreadable or outside 1 to 7 gives an empty key, which no entry there has.
std::string DayTypeKey(pugi::xml_node element) {
    const auto type = ParseInteger(TrimmedText(element.child("DayType").text().get()));
    return type && *type >= 1 && *type <= 7 ? std::to_string(*type) : std::string();
}

std::optional<std::string> WorkingTimesMarkup(const DayWork& work) {
    // A day without work gives no value, not empty markup, so AppendException can leave out its
    // WorkingTimes element.
    if (!work.Working()) return std::nullopt;
    std::string markup;
    for (const Shift& s : work.shifts)
        markup += "<WorkingTime><FromTime>" + FormatTime(s.from) + "</FromTime><ToTime>" + FormatTime(s.to) + "</ToTime></WorkingTime>";
    return markup;
}

ImageList WeekDayList(const BaseCalendar& calendar) {
    ImageList list{"WeekDays", "WeekDay", &DayTypeKey, {}};
    for (int d = 1; d <= 7; ++d) {
        const DayWork& work = calendar.week[static_cast<std::size_t>(d - 1)].Work();
        list.entries.push_back({std::to_string(d),
                                {IntegerValue("DayType", d), FlagValue("DayWorking", work.Working()),
                                 MarkupValue("WorkingTimes", WorkingTimesMarkup(work))}});
    }
    return list;
}

// Whether a calendar's exceptions still hold every day of an exception as it was written.
bool StillHolds(const ExceptionRanges& ranges, const ExceptionAsWritten& exception) {
    for (const auto& [first, last] : exception.days) {
        // Steps from range to range, not day by day. For days 10 to 14 over ranges 8 to 12 and 13
        // to 20 it looks at 10, then 13, and stops at 21. One day in no range, or in one with
        // other work or another name, is enough to fail.
        for (long day = first; day <= last;) {
            const ExceptionRanges::Range* range = ranges.RangeOf(day);
            if (range == nullptr || range->work != exception.work || range->name != exception.name) return false;
            day = range->last + 1;
        }
    }
    return true;
}

// The parts of the ranges that no day of `held` covers.
std::vector<ExceptionRanges::Range> Uncovered(const std::vector<ExceptionRanges::Range>& ranges,
                                              std::vector<std::pair<long, long>> held) {
    // The spans come in document order and must be sorted, because h only moves forward; the
    // ranges have to be in ascending order for the same reason.
    std::sort(held.begin(), held.end());
    std::vector<ExceptionRanges::Range> out;
    std::size_t h = 0;
    for (const ExceptionRanges::Range& range : ranges) {
        long day = range.first;
        while (h < held.size() && held[h].second < day) ++h;
        // Uses its own index because a held span can reach into the next range. With range 10 to
        // 20 and held 12 to 14 and 18 to 25, the pieces are 10 to 11 and 15 to 17; day is then 26,
        // so no tail is added.
        for (std::size_t k = h; k < held.size() && held[k].first <= range.last && day <= range.last; ++k) {
            if (held[k].first > day) out.push_back({day, held[k].first - 1, range.work, range.name});
            // The maximum keeps day from moving back when held spans overlap.
            day = std::max(day, held[k].second + 1);
        }
        if (day <= range.last) out.push_back({day, range.last, range.work, range.name});
    }
    return out;
}

void AppendException(pugi::xml_node list, const ExceptionRanges::Range& range) {
    pugi::xml_node exception = list.append_child("Exception");
    SetChild(exception, "EnteredByOccurrences", std::string("0"));
    // The last day is included: 1439/1440 of a day is 23:59, so a range of one day runs from its
    // 00:00 to its 23:59.
    SetChild(exception, "TimePeriod",
             "<FromDate>" + FormatDateTime(DateOfDay(range.first)) + "</FromDate><ToDate>" +
                 FormatDateTime(Date(static_cast<double>(range.last) + 1439.0 / 1440.0)) + "</ToDate>",
             true);
    SetChild(exception, "Occurrences", std::string("1"));
    if (!range.name.empty()) SetChild(exception, "Name", range.name);
    SetChild(exception, "Type", std::string("1"));
    SetChild(exception, "DayWorking", std::string(range.work.Working() ? "1" : "0"));
    if (const auto times = WorkingTimesMarkup(range.work)) SetChild(exception, "WorkingTimes", *times, true);
}

// A calendar's exceptions. An exception written in the file stays as it was
// written while the calendar still holds all its days as it said; the days
// no such exception holds are written as exceptions of their own.
struct ExceptionsPart : ImagePart {
    explicit ExceptionsPart(ExceptionRanges exceptions) : ranges(std::move(exceptions)) {}

    bool Same(const ImagePart& asRead) const override {
        // The cast relies on being given another ExceptionsPart, the type both image functions
        // below put in the part.
        return ranges == static_cast<const ExceptionsPart&>(asRead).ranges;
    }

    void Apply(pugi::xml_node calendar, const ImagePart*) const override {
        const FieldReader reader("(the plan as read)");
        std::vector<std::pair<long, long>> held;
        // Elements are only noted here and removed after both loops, since removing one while
        // walking its siblings would break the iteration.
        std::vector<pugi::xml_node> gone;
        const auto consider = [&](pugi::xml_node element) {
            const auto exception = ReadException(reader, element);
            // Elements that do not read as an exception are left untouched.
            if (!exception) return;
            if (!StillHolds(ranges, *exception)) {
                gone.push_back(element);
                return;
            }
            // Only kept exceptions count as held. If day 11 of an exception for 10 to 12 has
            // changed, the whole element goes, and whatever the ranges still have on those days is
            // written anew.
            held.insert(held.end(), exception->days.begin(), exception->days.end());
        };
        for (pugi::xml_node exception : calendar.child("Exceptions").children("Exception")) consider(exception);
        for (pugi::xml_node day : calendar.child("WeekDays").children("WeekDay")) consider(day);
        for (pugi::xml_node element : gone) element.parent().remove_child(element);
        const std::vector<ExceptionRanges::Range> added = Uncovered(ranges.Ranges(), std::move(held));
        if (added.empty()) return;
        pugi::xml_node list = calendar.child("Exceptions");
        if (!list) list = InsertChild(calendar, "Exceptions");
        for (const ExceptionRanges::Range& range : added) AppendException(list, range);
    }

    ExceptionRanges ranges;
};

}  // namespace

ItemImage BaseCalendarImage(const PlanData& plan, const BaseCalendar& calendar) {
    ItemImage image;
    image.element = "Calendar";
    image.uid = calendar.uid;
    image.values = {IntegerValue("UID", calendar.uid), TextValue("Name", calendar.name), FlagValue("IsBaseCalendar", true),
                    IntegerValue("BaseCalendarUID", -1)};
    // The week belongs to the base calendar's image alone; a resource's image carries no WeekDays
    // list and points to its base calendar by UID.
    image.lists = {WeekDayList(calendar)};
    image.part = std::make_shared<ExceptionsPart>(calendar.exceptions);
    return image;
}

ItemImage ResourceCalendarImage(const PlanData& plan, const ResourceData& resource) {
    ItemImage image;
    image.element = "Calendar";
    image.uid = resource.calendarUid;
    image.values = {IntegerValue("UID", resource.calendarUid), TextValue("Name", resource.name),
                    FlagValue("IsBaseCalendar", false), IntegerValue("BaseCalendarUID", CalendarUid(plan, resource.baseCalendar))};
    image.part = std::make_shared<ExceptionsPart>(resource.exceptions);
    return image;
}

}  // namespace orlan::project::xml
