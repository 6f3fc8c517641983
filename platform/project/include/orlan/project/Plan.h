#pragma once

#include <string>
#include <vector>

#include "orlan/project/Calendar.h"
#include "orlan/project/Handles.h"
#include "orlan/project/Resource.h"
#include "orlan/project/Task.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

// The lines of the task sheet. A blank line gives a Task that IsNothing;
// a position past the end, a name or unique ID the plan does not hold,
// raises an error.
class TaskList : public PlanObject {
public:
    using PlanObject::PlanObject;
    int Count() const;
    Task Item(int position) const;
    Task Item(const std::string& name) const;
    Task UniqueID(long uid) const;
};

class ResourceList : public PlanObject {
public:
    using PlanObject::PlanObject;
    int Count() const;
    Resource Item(int position) const;
    Resource Item(const std::string& name) const;
    Resource UniqueID(long uid) const;
};

class CalendarList : public PlanObject {
public:
    using PlanObject::PlanObject;
    int Count() const;
    BaseCalendar Item(int position) const;
    BaseCalendar Item(const std::string& name) const;
};

// A plan open in the planning application.
class Plan : public PlanObject {
public:
    using PlanObject::PlanObject;

    // The file name with its extension once saved, or "Project1" and the like.
    std::string Name() const;
    std::string FullName() const;
    std::string Title() const;
    std::string TemplateName() const;
    bool ReadOnly() const;
    // False while the plan has changes that were not saved.
    bool Saved() const;
    std::string DatabaseProjectUniqueID() const;
    Variant StartDate() const;
    Variant FinishDate() const;
    Variant CurrentDate() const;
    Variant StatusDate() const;
    Variant LastSaved() const;
    bool ScheduleFromStart() const;
    long Priority() const;
    // The calendar options: minutes of a working day and week.
    long MinutesPerDay() const;
    long MinutesPerWeek() const;
    // A sharer's pool file, a pool's own file, or the empty text.
    std::string PoolAttachment() const;
    bool IsResourcePool() const;

    BaseCalendar ProjectCalendar() const;
    CalendarList BaseCalendars() const;
    TaskList Tasks() const;
    ResourceList Resources() const;

    std::vector<std::string> ViewNames() const;
    std::vector<std::string> FilterNames() const;
    std::vector<std::string> GroupNames() const;
    std::string CurrentView() const;
    std::string CurrentTable() const;
    std::string CurrentFilter() const;
    std::string CurrentGroup() const;

    // Document properties ("Publisher", ...); Empty when not set.
    Variant DocumentProperty(const std::string& name) const;
    void SetDocumentProperty(const std::string& name, const std::string& value);
    // The value an option call left on the plan (call number and argument position).
    Variant OptionValue(int call, int position) const;
    std::string CustomFieldTitle(long fieldID) const;
};

}  // namespace orlan::project
