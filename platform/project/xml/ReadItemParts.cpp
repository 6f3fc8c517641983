/*
 * Reads the records nested in plan items such as tasks and resources: time-phased values,
 * baselines and custom values. Results go into containers the caller owns: time-phased values are
 * added to the days already there, while baselines and custom values replace an earlier one of the
 * same number or field. Records the plan has no place for are passed over without failing, but a
 * time-phased record it does keep must have readable dates and a readable value.
 */
#include <cmath>
#include <cstring>

#include "model/WorkingTime.h"
#include "xml/Layout.h"
#include "xml/PlanReading.h"
#include "xml/XmlValues.h"

namespace orlan::project::xml {

using namespace model;

void ReadTimephased(const FieldReader& r, pugi::xml_node owner, SeriesOwner kind, SeriesSet& series, DaySeries* remaining,
                    const WorkingTime* time) {
    // Plans hold many records: each is read in one pass over its elements.
    for (pugi::xml_node record : owner.children("TimephasedData")) {
        // Type and Value start as empty text so that a missing element can go through parsing like
        // an empty one. Start and finish start as null so that their absence can be told apart and
        // reported.
        const char* type = "";
        const char* start = nullptr;
        const char* finish = nullptr;
        // A record that names no unit is treated as a record of days.
        const char* unit = "2";
        const char* text = "";
        for (pugi::xml_node field = record.first_child(); field; field = field.next_sibling()) {
            const char* name = field.name();
            if (std::strcmp(name, "Type") == 0) type = field.child_value();
            else if (std::strcmp(name, "Start") == 0) start = field.child_value();
            else if (std::strcmp(name, "Finish") == 0) finish = field.child_value();
            else if (std::strcmp(name, "Unit") == 0) unit = field.child_value();
            else if (std::strcmp(name, "Value") == 0) text = field.child_value();
        }
        const auto typeNumber = ParseInteger(TrimmedText(type));
        const auto id = typeNumber ? SeriesOfTimephasedType(kind, static_cast<int>(*typeNumber)) : std::nullopt;
        if (!id) continue;  // a series the plan does not keep stays in the file as it is
        if (start == nullptr || finish == nullptr) r.Fail("a time-phased record has no start or finish");
        const Date from = r.DateText(start, "Start");
        const Date to = r.DateText(finish, "Finish");
        double value = 0;
        // An empty value counts as 0, while text that does not parse fails.
        if (!TrimmedText(text).empty()) {
            const auto parsed = id->IsCost() ? ParseNumber(TrimmedText(text)) : ParseDuration(TrimmedText(text));
            if (!parsed)
                r.Fail(std::string("a time-phased record holds \"") + std::string(TrimmedText(text).substr(0, 80)) +
                       "\", which is no " + (id->IsCost() ? "number" : "duration"));
            value = *parsed;
        }
        const long first = DayOf(from);
        long last = DayOf(to);
        // A finish at exactly midnight belongs to the day before: Monday 00:00 to Tuesday 00:00
        // covers Monday alone. The second condition keeps a record that starts and finishes at the
        // same midnight on its one day.
        if (to.Serial() == std::floor(to.Serial()) && last > first) --last;
        if (last < first) r.Fail("a time-phased record finishes before it starts");
        // The loops below visit the span day by day, so this also bounds their work.
        if (last - first > 366L * 100) r.Fail("a time-phased record spans more than a hundred years");
        // When the caller passes a remaining series, work records go there and stay apart from the
        // owner's own set. Other kinds go to the set as usual.
        DaySeries& days = remaining != nullptr && id->kind == SeriesKind::Work ? *remaining : series.Get(*id);
        if (TrimmedText(unit) == "2") {
            // A record of days holds each day's value.
            for (long day = first; day <= last; ++day) days.Set(day, days.Get(day).value_or(0) + value);
            continue;
        }
        // A record of a week, a month, ... holds its whole value: it goes to its working days by their
        // working minutes, or evenly over its days when they have none.
        double minutes = 0;
        if (time != nullptr)
            for (long day = first; day <= last; ++day) minutes += time->On(day).Minutes();
        for (long day = first; day <= last; ++day) {
            // A week's record of 2400 minutes over five days of 480 gives each a share of 0.2, or
            // 480 minutes, and leaves the two free days untouched. With no working minutes each of
            // the seven days gets a seventh. Since minutes can exceed 0 only when time is set, the
            // test also guards the pointer.
            const double share = minutes > 0 ? time->On(day).Minutes() / minutes : 1.0 / static_cast<double>(last - first + 1);
            if (share > 0) days.Set(day, days.Get(day).value_or(0) + value * share);
        }
    }
}

void ReadBaselines(const FieldReader& r, pugi::xml_node owner, Baselines& baselines) {
    for (pugi::xml_node baseline : owner.children("Baseline")) {
        const long number = r.Integer(baseline, "Number", -1);
        // A baseline without a number reads as -1 and is passed over here too.
        if (number < 0 || number > 10) continue;  // interim plans stay in the file as they are
        baselines[static_cast<std::size_t>(number)] = {r.Work(baseline, "Work"), r.Number(baseline, "Cost")};
    }
}

namespace {

// Text that does not parse as the number or date its type calls for is kept as text, so the value
// is not lost. Type 4 differs: anything but "1" or "true" becomes false.
Variant CustomValueOf(const std::string& text, int type) {
    switch (type) {
        case 4: return Variant(text == "1" || text == "true");
        case 5:
        case 0:
            if (const auto n = ParseNumber(text)) return Variant(*n);
            break;
        case 1:
            if (const auto d = ParseDateTime(text)) return Variant(*d);
            break;
        default: break;
    }
    return Variant(text);
}

}  // namespace

void ReadCustomValues(pugi::xml_node owner, const std::map<long, int>& types, std::map<long, Variant>& custom) {
    for (pugi::xml_node attribute : owner.children("ExtendedAttribute")) {
        const auto id = ParseInteger(TrimmedText(FieldReader::Text(attribute, "FieldID")));
        if (!id) continue;
        const auto type = types.find(*id);
        // A field missing from types gets 7, which CustomValueOf keeps as text. The types must
        // therefore be known before the items are read, or numbers and dates would stay text.
        custom[*id] = CustomValueOf(FieldReader::Text(attribute, "Value"), type == types.end() ? 7 : type->second);
    }
}

}  // namespace orlan::project::xml
