/*
 * Sorts the document's calendars into base calendars of the plan and calendars that belong to a
 * resource, keeping the latter as bare exceptions plus the UID of their base. Working hours for
 * both weekly days and exceptions come from ReadWorkingTimes, and ReadExceptions gathers what
 * ReadException makes of single elements. ReadResources and ReadTasks look calendars up by UID in
 * the maps filled here, so this has to run before them. Elements that are not calendars are only
 * noted in calendarOrder, which follows the order of the document.
 */
#include <algorithm>

#include "model/Recurrence.h"
#include "xml/PlanReading.h"

namespace orlan::project::xml {

using namespace model;

// No shifts in the result means a day off. That is why a day marked as not working returns at
// once, even if it lists times, and why a working day must not come back empty.
DayWork ReadWorkingTimes(const FieldReader& r, pugi::xml_node parent, bool working) {
    DayWork work;
    if (!working) return work;
    for (pugi::xml_node time : parent.child("WorkingTimes").children("WorkingTime")) {
        const int from = r.Minute(FieldReader::Text(time, "FromTime"), "FromTime");
        int to = r.Minute(FieldReader::Text(time, "ToTime"), "ToTime");
        // An end of 00:00 is the midnight that closes the day, so 16:00 to 00:00 becomes 960 to
        // 1440 and passes the test below. 00:00 to 00:00 is the whole day.
        if (to == 0) to = kMinutesPerDay;
        if (to > from) work.shifts.push_back({from, to});
    }
    // A working day that lists no times works the usual hours.
    if (work.shifts.empty()) return DefaultWorkingDay();
    std::sort(work.shifts.begin(), work.shifts.end(), [](const Shift& a, const Shift& b) { return a.from < b.from; });
    return work;
}

// Reads two forms: an Exception element, or a WeekDay whose DayType is 0. Week days of other types
// belong to the weekly pattern, which ReadCalendars reads itself, so they yield nothing here.
std::optional<ExceptionAsWritten> ReadException(const FieldReader& r, pugi::xml_node element) {
    const bool olderForm = std::string_view(element.name()) == "WeekDay";
    if (olderForm && r.Integer(element, "DayType") != 0) return std::nullopt;
    const pugi::xml_node period = element.child("TimePeriod");
    const auto from = r.OptionalDate(period, "FromDate");
    const auto to = r.OptionalDate(period, "ToDate");
    if (!from) {
        // The older form may list a week day with no days of its own.
        if (olderForm) return std::nullopt;
        r.Fail("a calendar exception has no time period");
    }
    ExceptionPattern pattern;
    pattern.first = DayOf(*from);
    pattern.byOccurrences = r.Flag(element, "EnteredByOccurrences");
    pattern.occurrences = r.Integer(element, "Occurrences", 0);
    if (!to && !pattern.byOccurrences) r.Fail("a calendar exception has no end to its time period");
    // A pattern bounded only by its count still needs a last day, so it gets one 73,200 days on,
    // some two hundred years, and the count ends it first.
    pattern.last = to ? DayOf(*to) : pattern.first + 366L * 200;
    if (pattern.last < pattern.first) r.Fail("a calendar exception ends before it begins");
    if (!olderForm) {
        pattern.type = static_cast<int>(r.Integer(element, "Type", 1));
        if (pattern.type < 1 || pattern.type > 8) r.Fail("a calendar exception's <Type> is out of range");
        pattern.period = static_cast<int>(std::clamp(r.Integer(element, "Period", 1), 1L, 10000L));
        // Only the low seven bits are kept, so 130 becomes 2.
        pattern.daysOfWeek = static_cast<int>(r.Integer(element, "DaysOfWeek", 0) & 127);
        pattern.month = static_cast<int>(r.Integer(element, "Month", 0));
        pattern.monthDay = static_cast<int>(std::clamp(r.Integer(element, "MonthDay", 1), 1L, 31L));
        pattern.monthItem = static_cast<int>(std::clamp(r.Integer(element, "MonthItem", 0), 0L, 9L));
        pattern.monthPosition = static_cast<int>(std::clamp(r.Integer(element, "MonthPosition", 0), 0L, 4L));
        // A daily exception counted by occurrences runs for that many days.
        if (pattern.byOccurrences && (pattern.type == 1 || pattern.type == 7) && pattern.period == 1) {
            // The first day counts as one, hence the minus 1: five occurrences from day 100 end on
            // day 104. Zero occurrences still leave the first day, and an earlier written end
            // wins. Clearing byOccurrences then makes this a plain range of days.
            pattern.last = std::min(pattern.last, pattern.first + std::max(0L, pattern.occurrences - 1));
            pattern.byOccurrences = false;
        }
    }
    ExceptionAsWritten exception;
    exception.days = DaysOfException(pattern);
    exception.work = ReadWorkingTimes(r, element, r.Flag(element, "DayWorking"));
    exception.name = r.String(element, "Name");
    return exception;
}

ExceptionRanges ReadExceptions(const FieldReader& r, pugi::xml_node calendar) {
    ExceptionRanges ranges;
    const auto apply = [&](pugi::xml_node element) {
        if (const auto exception = ReadException(r, element))
            for (const auto& [first, last] : exception->days) ranges.Set(first, last, exception->work, exception->name);
    };
    for (pugi::xml_node exception : calendar.child("Exceptions").children("Exception")) apply(exception);
    for (pugi::xml_node day : calendar.child("WeekDays").children("WeekDay")) apply(day);
    return ranges;
}

void ReadCalendars(ReadingContext& c) {
    const FieldReader& r = c.reader;
    pugi::xml_document piece;
    for (const ElementSpan& span : c.document.Items("Calendars")) {
        if (span.name != "Calendar") {
            c.calendarOrder.emplace_back(std::nullopt, KeptSpan{span.begin, span.end});
            continue;
        }
        const pugi::xml_node calendar = c.document.Parse(span, piece);
        const auto uid = r.OptionalInteger(calendar, "UID");
        if (!uid) r.Fail("a calendar has no <UID>");
        r.SetPlaceUid(*uid);
        // Resources and tasks name a calendar by UID alone, so a number may not stand in both maps
        // or twice in one.
        if (c.calendarNames.count(*uid) != 0 || c.ownCalendars.count(*uid) != 0)
            r.Fail("calendar UID " + std::to_string(*uid) + " is used twice");
        c.calendarOrder.emplace_back(*uid, KeptSpan{span.begin, span.end});
        if (!r.Flag(calendar, "IsBaseCalendar")) {
            // The base is kept as a UID and not resolved yet, because the calendar it names may
            // come later in the document. ReadResources turns it into a name.
            c.ownCalendars[*uid] = {ReadExceptions(r, calendar), r.Integer(calendar, "BaseCalendarUID", -1), {span.begin, span.end}};
            continue;
        }
        // Starts from the standard week, so days the element does not list keep their standard
        // hours.
        BaseCalendar base = StandardCalendar(r.String(calendar, "Name"));
        base.uid = *uid;
        if (c.plan.FindCalendar(base.name) != nullptr) r.Fail("two base calendars are named \"" + base.name + "\"");
        for (pugi::xml_node day : calendar.child("WeekDays").children("WeekDay")) {
            const long type = r.Integer(day, "DayType");
            // Types 1 to 7 fill week[0] to week[6]. Type 0 is the older form of an exception and
            // is picked up by ReadExceptions below.
            if (type < 1 || type > 7) continue;
            base.week[static_cast<std::size_t>(type - 1)] = WeekDay(ReadWorkingTimes(r, day, r.Flag(day, "DayWorking")));
        }
        base.exceptions = ReadExceptions(r, calendar);
        // The name has to be copied before base is moved into the plan on the next line.
        c.calendarNames[*uid] = base.name;
        c.plan.calendars.push_back(std::move(base));
    }
    r.ClearPlace();
}

}  // namespace orlan::project::xml
