#pragma once

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/PlanData.h"
#include "model/WorkingTime.h"
#include "xml/FieldReader.h"
#include "xml/PlanDocument.h"
#include "xml/PlanOrigin.h"

namespace orlan::project::xml {

// The steps of reading a plan, and what they hand on to one another.

// Progress as a file may hold it only as totals, settled once everything is
// read: work done by day is what the plan keeps.
struct TaskProgressAsWritten {
    std::optional<double> actualWork;
    std::optional<double> percentComplete;
    std::optional<double> percentWorkComplete;
    std::optional<Date> start;
};
struct AssignmentProgressAsWritten {
    std::optional<double> actualWork;
    std::optional<Date> start;
    model::DaySeries remaining;  // work still to do by day
};

// A resource's own calendar: its exceptions over a base calendar.
struct OwnCalendarAsWritten {
    model::ExceptionRanges exceptions;
    long baseUid = -1;
    KeptSpan span;
};

struct ReadingContext {
    ReadingContext(const FieldReader& r, PlanDocument& d, model::PlanData& p, PlanOrigin& o)
        : reader(r), document(d), plan(p), origin(o) {}

    const FieldReader& reader;
    PlanDocument& document;
    model::PlanData& plan;
    PlanOrigin& origin;

    std::map<long, int> customTypes;              // field id to the layout's CFType
    std::map<long, std::string> calendarNames;    // base calendars by uid
    std::map<long, OwnCalendarAsWritten> ownCalendars;
    std::vector<std::pair<std::optional<long>, KeptSpan>> calendarOrder;  // the calendars by uid, in document order
    std::map<long, TaskProgressAsWritten> taskProgress;
    std::map<long, AssignmentProgressAsWritten> assignmentProgress;

    std::string CalendarName(long uid) const {
        const auto it = calendarNames.find(uid);
        return it == calendarNames.end() ? std::string() : it->second;
    }
};

void ReadHeader(ReadingContext& context);
void ReadCustomFieldDefinitions(ReadingContext& context);
void ReadCalendars(ReadingContext& context);
void ReadTasks(ReadingContext& context);
void ReadResources(ReadingContext& context);
void ReadAssignments(ReadingContext& context);
// The plan's own element: what the layout has no element for.
void ReadOwnElement(ReadingContext& context);
// Links to tasks the plan does not have, and loops of links, are refused.
void CheckLinks(ReadingContext& context);
// Work done given only as totals (or as a percentage) becomes work done by day.
void SettleProgress(ReadingContext& context);

// Parts of items that more than one step reads.
model::DayWork ReadWorkingTimes(const FieldReader& r, pugi::xml_node parent, bool working);
void ReadBaselines(const FieldReader& r, pugi::xml_node owner, model::Baselines& baselines);
void ReadCustomValues(pugi::xml_node owner, const std::map<long, int>& types, std::map<long, Variant>& custom);
// The days of time-phased records of the owner's series; records of type 1
// (work still to do) go to `remaining` when it is given. A record of a
// longer unit than a day is shared among its days by the owner's working time.
void ReadTimephased(const FieldReader& r, pugi::xml_node owner, model::SeriesOwner kind, model::SeriesSet& series,
                    model::DaySeries* remaining, const model::WorkingTime* time);

// An exception of a calendar as its element gives it.
struct ExceptionAsWritten {
    std::vector<std::pair<long, long>> days;
    model::DayWork work;
    std::string name;
};
// An <Exception>, or a <WeekDay> of DayType 0 (the older form); none for any other <WeekDay>.
std::optional<ExceptionAsWritten> ReadException(const FieldReader& r, pugi::xml_node element);
// The calendar's exceptions in the order they apply: <Exceptions> first, then the older form.
model::ExceptionRanges ReadExceptions(const FieldReader& r, pugi::xml_node calendar);

}  // namespace orlan::project::xml
