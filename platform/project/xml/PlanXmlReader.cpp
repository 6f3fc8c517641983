#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "model/Schedule.h"
#include "xml/PlanReading.h"
#include "xml/PlanXml.h"
#include "xml/XmlValues.h"

namespace orlan::project::xml {

using namespace model;

namespace {

Variant OptionValue(const std::string& type, const std::string& text) {
    if (type == "Boolean") return Variant(text == "1");
    if (type == "Integer" || type == "Long" || type == "Single" || type == "Double" || type == "Currency") {
        if (const auto n = ParseNumber(text)) {
            if (type == "Integer") return Variant(static_cast<std::int16_t>(*n));
            if (type == "Long") return Variant(static_cast<std::int32_t>(*n));
            return Variant(*n);
        }
    }
    if (type == "Date")
        if (const auto d = ParseDateTime(text)) return Variant(*d);
    if (type == "Empty") return Variant();
    return Variant(text);
}

pugi::xml_node OwnElement(pugi::xml_node project) {
    for (pugi::xml_node child : project.children()) {
        const std::string name = child.name();
        const auto colon = name.find(':');
        if (colon == std::string::npos || name.substr(colon + 1) != "Plan") continue;
        if (std::strcmp(child.attribute(("xmlns:" + name.substr(0, colon)).c_str()).value(), kOwnNamespace) == 0) return child;
    }
    return {};
}

pugi::xml_node OwnChild(pugi::xml_node own, const char* name) {
    for (pugi::xml_node child : own.children()) {
        const char* n = std::strchr(child.name(), ':');
        if (n != nullptr && std::strcmp(n + 1, name) == 0) return child;
    }
    return {};
}

template <typename F>
void ForOwnChildren(pugi::xml_node own, const char* name, F&& f) {
    for (pugi::xml_node child : own.children()) {
        const char* n = std::strchr(child.name(), ':');
        if (n != nullptr && std::strcmp(n + 1, name) == 0) f(child);
    }
}

// Each calendar the plan keeps is kept by its unique id: a base calendar, or
// a resource's own; any other stays in the file as it is.
void KeepCalendars(ReadingContext& c) {
    std::set<long> owned;
    c.plan.resources.ForEach([&](const ResourceData& r) {
        if (r.calendarUid != 0) owned.insert(r.calendarUid);
    });
    for (const auto& [uid, span] : c.calendarOrder) {
        if (!uid) c.origin.calendars.Add(KeptEntry::Kind::Other, 0, span);
        else if (c.calendarNames.count(*uid) != 0) c.origin.calendars.Add(KeptEntry::Kind::Item, *uid, span);
        else if (owned.count(*uid) != 0) c.origin.calendars.Add(KeptEntry::Kind::Owned, *uid, span);
        else c.origin.calendars.Add(KeptEntry::Kind::Other, *uid, span);
    }
}

// What stands between the items of each list (white space, comments) is kept
// with the item after it, so that a plan saved unchanged is the same text.
void KeepLayout(const PlanDocument& document, PlanOrigin& origin) {
    const std::pair<const char*, KeptList*> lists[] = {{"ExtendedAttributes", &origin.customFields},
                                                       {"Calendars", &origin.calendars},
                                                       {"Tasks", &origin.tasks},
                                                       {"Resources", &origin.resources},
                                                       {"Assignments", &origin.assignments}};
    for (const auto& [name, kept] : lists) {
        const ElementSpan* list = document.List(name);
        const std::vector<ElementSpan>& items = document.Items(name);
        if (list == nullptr || items.size() != kept->entries.size()) continue;
        std::size_t after = list->contentBegin;
        for (std::size_t i = 0; i < items.size(); ++i) {
            kept->entries[i].lead = {after, items[i].begin};
            after = items[i].end;
        }
        kept->tail = {after, list->contentEnd};
    }
}

}  // namespace

void ReadHeader(ReadingContext& c) {
    const FieldReader& r = c.reader;
    const pugi::xml_node project = c.document.Project();
    PlanData& plan = c.plan;
    plan.title = r.String(project, "Title");
    plan.subject = r.String(project, "Subject");
    plan.company = r.String(project, "Company");
    plan.manager = r.String(project, "Manager");
    plan.author = r.String(project, "Author");
    plan.creationDate = r.OptionalDate(project, "CreationDate");
    plan.lastSaved = r.OptionalDate(project, "LastSaved").value_or(Date());
    plan.scheduleFromStart = r.Flag(project, "ScheduleFromStart", true);
    plan.startDate = r.OptionalDate(project, "StartDate").value_or(Date());
    plan.currentDate = r.OptionalDate(project, "CurrentDate").value_or(plan.startDate);
    plan.statusDate = r.OptionalDate(project, "StatusDate");
    CalendarOptions& options = plan.calendarOptions;
    if (FieldReader::Has(project, "DefaultStartTime"))
        options.defaultStart = r.Minute(FieldReader::Text(project, "DefaultStartTime"), "DefaultStartTime");
    if (FieldReader::Has(project, "DefaultFinishTime"))
        options.defaultFinish = r.Minute(FieldReader::Text(project, "DefaultFinishTime"), "DefaultFinishTime");
    options.minutesPerDay = static_cast<int>(r.Integer(project, "MinutesPerDay", 480));
    options.minutesPerWeek = static_cast<int>(r.Integer(project, "MinutesPerWeek", 2400));
    options.daysPerMonth = static_cast<int>(r.Integer(project, "DaysPerMonth", 20));
    options.weekStartDay = static_cast<int>(r.Integer(project, "WeekStartDay", 0)) + 1;
    if (options.weekStartDay < 1 || options.weekStartDay > 7) r.Fail("<WeekStartDay> is out of range");
    if (options.minutesPerDay <= 0 || options.minutesPerDay > 1440 || options.minutesPerWeek <= 0 ||
        options.minutesPerWeek > 10080 || options.daysPerMonth <= 0 || options.daysPerMonth > 31)
        r.Fail("the minutes of a day or week, or the days of a month, are out of range");
}

void ReadCustomFieldDefinitions(ReadingContext& c) {
    const FieldReader& r = c.reader;
    pugi::xml_document piece;
    for (const ElementSpan& span : c.document.Items("ExtendedAttributes")) {
        const KeptSpan kept{span.begin, span.end};
        std::optional<long> id;
        if (span.name == "ExtendedAttribute") {
            const pugi::xml_node attribute = c.document.Parse(span, piece);
            id = r.OptionalInteger(attribute, "FieldID");
            if (id && c.customTypes.count(*id) == 0) {
                c.customTypes[*id] = static_cast<int>(r.Integer(attribute, "CFType", 7));
                const std::string alias = r.String(attribute, "Alias");
                if (!alias.empty()) c.plan.customFieldTitles[*id] = alias;
                c.origin.customFields.Add(KeptEntry::Kind::Item, *id, kept);
                continue;
            }
        }
        c.origin.customFields.Add(KeptEntry::Kind::Other, 0, kept);
    }
    r.ClearPlace();
}

void ReadOwnElement(ReadingContext& c) {
    PlanData& plan = c.plan;
    const pugi::xml_node own = OwnElement(c.document.Project());
    if (own.empty()) {
        // A plan another tool wrote: an assignment that starts apart from its task was set to start there.
        for (auto& [uid, a] : plan.assignments) {
            const auto& start = c.assignmentProgress[uid].start;
            const auto& taskStart = c.taskProgress[a.taskUid].start;
            if (start && (!taskStart || *taskStart != *start)) a.start = start;
        }
        return;
    }
    plan.guid = OwnChild(own, "Guid").text().get();
    plan.priority = OwnChild(own, "Priority").text().as_int(500);
    plan.keywords = OwnChild(own, "Keywords").text().get();
    plan.comments = OwnChild(own, "Comments").text().get();
    plan.templateName = OwnChild(own, "Template").text().get();
    if (const std::string name = OwnChild(own, "CalendarName").text().get(); plan.FindCalendar(name) != nullptr)
        plan.calendarName = name;
    if (const pugi::xml_node finish = OwnChild(own, "FinishDate"); !finish.empty())
        plan.finishDate = c.reader.DateText(finish.text().get(), "FinishDate");
    const pugi::xml_node next = OwnChild(own, "NextUID");
    plan.nextTaskUid = std::max(plan.nextTaskUid, static_cast<long>(next.attribute("Tasks").as_llong(0)));
    plan.nextResourceUid = std::max(plan.nextResourceUid, static_cast<long>(next.attribute("Resources").as_llong(0)));
    plan.nextAssignmentUid = std::max(plan.nextAssignmentUid, static_cast<long>(next.attribute("Assignments").as_llong(0)));
    ForOwnChildren(own, "DocumentProperty", [&](pugi::xml_node p) { plan.documentProperties[p.attribute("Name").value()] = p.text().get(); });
    ForOwnChildren(own, "Option", [&](pugi::xml_node o) {
        plan.options[{o.attribute("Call").as_int(), o.attribute("Position").as_int()}] =
            OptionValue(o.attribute("Type").value(), o.text().get());
    });
    if (const pugi::xml_node pool = OwnChild(own, "Pool"); !pool.empty()) {
        plan.poolPath = pool.attribute("Path").value();
        plan.poolTakesPrecedence = pool.attribute("TakesPrecedence").as_bool(true);
    }
    ForOwnChildren(own, "Sharer", [&](pugi::xml_node s) { plan.sharers.emplace_back(s.attribute("Path").value()); });
    ForOwnChildren(own, "ManualTask", [&](pugi::xml_node m) {
        if (TaskData* t = plan.tasks.ByUid(static_cast<long>(m.attribute("UID").as_llong()))) t->manual = true;
    });
    // Assignments whose start was set keep it; the others follow their task.
    ForOwnChildren(own, "AssignmentStart", [&](pugi::xml_node s) {
        const auto it = plan.assignments.find(static_cast<long>(s.attribute("UID").as_llong()));
        if (it != plan.assignments.end()) it->second.start = c.assignmentProgress[it->first].start;
    });
}

void CheckLinks(ReadingContext& c) {
    const PlanData& plan = c.plan;
    const FieldReader& r = c.reader;
    bool any = false;
    plan.tasks.ForEach([&](const TaskData& task) {
        for (const TaskLink& link : task.predecessors) {
            if (link.crossProject) continue;
            any = true;
            if (link.predecessorUid == task.uid) r.Fail("task UID " + std::to_string(task.uid) + " is linked to itself");
            if (plan.tasks.ByUid(link.predecessorUid) == nullptr)
                r.Fail("task UID " + std::to_string(task.uid) + " follows task UID " + std::to_string(link.predecessorUid) +
                       ", which the plan does not have");
        }
    });
    if (!any) return;
    // A walk of the links with a stack of its own: a task met again on the walk closes a loop.
    enum class Mark { None, Walking, Done };
    std::unordered_map<long, Mark> marks;
    plan.tasks.ForEach([&](const TaskData& start) {
        if (marks[start.uid] != Mark::None) return;
        std::vector<std::pair<const TaskData*, std::vector<const TaskData*>>> walk;
        walk.emplace_back(&start, TasksScheduledBefore(plan, start));
        marks[start.uid] = Mark::Walking;
        while (!walk.empty()) {
            auto& [task, before] = walk.back();
            if (before.empty()) {
                marks[task->uid] = Mark::Done;
                walk.pop_back();
                continue;
            }
            const TaskData* next = before.back();
            before.pop_back();
            const Mark mark = marks[next->uid];
            if (mark == Mark::Walking)
                r.Fail("the task links run in a loop through task UID " + std::to_string(next->uid) + " (" + next->name + ")");
            if (mark == Mark::Done) continue;
            marks[next->uid] = Mark::Walking;
            walk.emplace_back(next, TasksScheduledBefore(plan, *next));
        }
    });
}

PlanData ReadPlanXml(std::string text, const std::string& source) {
    auto origin = std::make_shared<PlanOrigin>();
    origin->text = std::move(text);
    FieldReader reader(source);
    PlanDocument document(origin->text, reader);
    PlanData plan;
    ReadingContext c{reader, document, plan, *origin};

    origin->root = {document.Root().begin, document.Root().end};
    origin->rootContentBegin = document.Root().contentBegin;
    std::size_t after = document.Root().contentBegin;
    for (const ElementSpan& child : document.Children()) {
        origin->projectChildren.push_back({std::string(child.name), {child.begin, child.end}, {after, child.begin}});
        after = child.end;
    }
    origin->rootTail = {after, document.Root().contentEnd};

    ReadHeader(c);
    ReadCustomFieldDefinitions(c);
    ReadCalendars(c);
    if (plan.calendars.empty()) {
        // A plan needs a calendar: a file without one has the standard week, which stays out of the file.
        plan.calendars.push_back(StandardCalendar("Standard"));
        long uid = 1;
        for (const auto& [own, span] : c.ownCalendars) uid = std::max(uid, own + 1);
        plan.calendars.back().uid = uid;
        c.calendarNames[uid] = "Standard";
    }
    plan.calendarName = c.CalendarName(reader.Integer(document.Project(), "CalendarUID", -1));
    if (plan.calendarName.empty()) plan.calendarName = plan.calendars.front().name;
    ReadTasks(c);
    ReadResources(c);
    KeepCalendars(c);
    ReadAssignments(c);
    ReadOwnElement(c);
    CheckLinks(c);
    SettleProgress(c);
    KeepLayout(document, *origin);

    plan.name = std::filesystem::path(source).filename().string();
    origin->asRead = plan;
    plan.origin = std::move(origin);
    return plan;
}

}  // namespace orlan::project::xml
