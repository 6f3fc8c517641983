#include <fmt/core.h>
#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string_view>

#include "model/Schedule.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Variant.h"
#include "xml/Layout.h"
#include "xml/PlanXml.h"
#include "xml/XmlValues.h"

namespace orlan::project::xml {
namespace {

using namespace model;

constexpr const char* kOwn = "orlan:";

void Add(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}
void Add(pugi::xml_node parent, const char* name, long value) { parent.append_child(name).text().set(value); }
void AddFlag(pugi::xml_node parent, const char* name, bool value) { Add(parent, name, value ? 1L : 0L); }
void AddDate(pugi::xml_node parent, const char* name, Date date) { Add(parent, name, FormatDateTime(date)); }
void AddNumber(pugi::xml_node parent, const char* name, double value) { Add(parent, name, FormatNumber(value)); }
void AddWork(pugi::xml_node parent, const char* name, double minutes) { Add(parent, name, FormatDuration(minutes)); }

std::string VariantText(const Variant& value) {
    if (value.IsBoolean()) return value.AsBoolean() ? "1" : "0";
    if (value.IsDate()) return FormatDateTime(value.AsDate());
    if (value.IsNumber()) return FormatNumber(CDbl(value));
    if (value.IsEmpty() || value.IsNull()) return "";
    return CStr(value);
}

// Prints a section of the document (<Tasks>, <Resources>, ...) item by item:
// each item is built in a small document of its own and printed before the
// next is made, so that a large plan never stands in memory as one tree.
// An item's time-phased records, its last and by far its most numerous
// children, are written straight as text after its other children.
class SectionPrinter {
public:
    SectionPrinter(std::ostream& out, const char* name) : out_(out), writer_(out), name_(name) {
        out_ << '<' << name << '>';
    }
    pugi::xml_node Item(const char* name) {
        Flush();
        return doc_.append_child(name);
    }
    std::string& Records() { return records_; }
    void Close() {
        Flush();
        out_ << "</" << name_ << ">\n";
    }

private:
    void Flush() {
        for (pugi::xml_node item : doc_.children()) {
            out_ << '<' << item.name() << '>';
            for (pugi::xml_node child : item.children()) child.print(writer_, "", pugi::format_raw, pugi::encoding_utf8);
            out_ << records_ << "</" << item.name() << '>';
        }
        records_.clear();
        doc_.reset();
    }

    std::ostream& out_;
    pugi::xml_writer_stream writer_;
    const char* name_;
    pugi::xml_document doc_;
    std::string records_;
};

void AddWorkingTimes(pugi::xml_node parent, const DayWork& work) {
    if (!work.Working()) return;
    pugi::xml_node times = parent.append_child("WorkingTimes");
    for (const Shift& s : work.shifts) {
        pugi::xml_node time = times.append_child("WorkingTime");
        Add(time, "FromTime", FormatTime(s.from));
        Add(time, "ToTime", FormatTime(s.to));
    }
}

void AddCalendar(pugi::xml_node calendars, long uid, const std::string& name, const BaseCalendar* base, long baseUid,
                 const ExceptionRanges& exceptions) {
    pugi::xml_node calendar = calendars.append_child("Calendar");
    Add(calendar, "UID", uid);
    Add(calendar, "Name", name);
    AddFlag(calendar, "IsBaseCalendar", base != nullptr);
    Add(calendar, "BaseCalendarUID", base ? -1L : baseUid);
    if (base != nullptr) {
        pugi::xml_node days = calendar.append_child("WeekDays");
        for (int d = 1; d <= 7; ++d) {
            const DayWork& work = base->week[static_cast<std::size_t>(d - 1)].Work();
            pugi::xml_node day = days.append_child("WeekDay");
            Add(day, "DayType", static_cast<long>(d));
            AddFlag(day, "DayWorking", work.Working());
            AddWorkingTimes(day, work);
        }
    }
    if (exceptions.Empty()) return;
    pugi::xml_node list = calendar.append_child("Exceptions");
    for (const ExceptionRanges::Range& range : exceptions.Ranges()) {
        pugi::xml_node exception = list.append_child("Exception");
        AddFlag(exception, "EnteredByOccurrences", false);
        pugi::xml_node period = exception.append_child("TimePeriod");
        AddDate(period, "FromDate", DateOfDay(range.first));
        AddDate(period, "ToDate", Date(static_cast<double>(range.last) + 1439.0 / 1440.0));
        Add(exception, "Occurrences", 1L);
        Add(exception, "Type", 1L);
        AddFlag(exception, "DayWorking", range.work.Working());
        AddWorkingTimes(exception, range.work);
    }
}

// Days of equal value that follow one another go into one record. Every
// text in a record is digits, dates and durations: nothing needs escaping.
void AddTimephased(std::string& out, long ownerUid, int type, const DaySeries& series, bool cost) {
    const auto& entries = series.Entries();
    char number[24];
    const auto put = [&](const char* open, std::string_view text, const char* close) {
        out.append(open).append(text).append(close);
    };
    const auto putNumber = [&](const char* open, long value, const char* close) {
        const char* end = std::to_chars(number, number + sizeof number, value).ptr;
        put(open, std::string_view(number, static_cast<std::size_t>(end - number)), close);
    };
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i + 1;
        while (j < entries.size() && entries[j].first == entries[j - 1].first + 1 && entries[j].second == entries[i].second) ++j;
        char start[32], finish[32], duration[64];
        FormatDateTimeTo(start, DateOfDay(entries[i].first));
        FormatDateTimeTo(finish, DateOfDay(entries[j - 1].first + 1));
        std::string amount;
        if (cost) amount = FormatNumber(entries[i].second);
        else FormatDurationTo(duration, entries[i].second);
        putNumber("<TimephasedData><Type>", type, "</Type>");
        putNumber("<UID>", ownerUid, "</UID>");
        put("<Start>", start, "</Start>");
        put("<Finish>", finish, "</Finish><Unit>2</Unit>");
        put("<Value>", cost ? std::string_view(amount) : std::string_view(duration), "</Value></TimephasedData>");
        i = j;
    }
}

void AddSeries(std::string& out, long ownerUid, SeriesOwner owner, const SeriesSet& series) {
    for (const auto& [id, days] : series.All()) {
        const int type = TimephasedType(owner, id);
        if (type > 0 && type != kRemainingWorkType) AddTimephased(out, ownerUid, type, days, id.IsCost());
    }
}

void AddBaselines(pugi::xml_node parent, const Baselines& baselines) {
    for (std::size_t n = 0; n < baselines.size(); ++n) {
        if (baselines[n].work == 0 && baselines[n].cost == 0) continue;
        pugi::xml_node baseline = parent.append_child("Baseline");
        Add(baseline, "Number", static_cast<long>(n));
        AddWork(baseline, "Work", baselines[n].work);
        AddNumber(baseline, "Cost", baselines[n].cost);
    }
}

void AddCustom(pugi::xml_node parent, const std::map<long, Variant>& custom) {
    for (const auto& [id, value] : custom) {
        pugi::xml_node attribute = parent.append_child("ExtendedAttribute");
        Add(attribute, "FieldID", id);
        Add(attribute, "Value", VariantText(value));
    }
}

long CalendarUid(const PlanData& plan, const std::string& name) {
    for (std::size_t i = 0; i < plan.calendars.size(); ++i)
        if (plan.calendars[i].name == name) return static_cast<long>(i) + 1;
    return -1;
}

void WriteHeader(pugi::xml_node project, const PlanData& plan) {
    Add(project, "SaveVersion", 14L);
    Add(project, "Name", plan.name);
    Add(project, "Title", plan.title);
    Add(project, "Subject", plan.subject);
    Add(project, "Company", plan.company);
    Add(project, "Manager", plan.manager);
    Add(project, "Author", plan.author);
    AddDate(project, "CreationDate", plan.creationDate);
    if (!plan.lastSaved.IsZero()) AddDate(project, "LastSaved", plan.lastSaved);
    AddFlag(project, "ScheduleFromStart", plan.scheduleFromStart);
    AddDate(project, "StartDate", plan.startDate);
    AddDate(project, "FinishDate", PlanFinish(plan));
    Add(project, "CalendarUID", CalendarUid(plan, plan.calendarName));
    Add(project, "DefaultStartTime", FormatTime(plan.calendarOptions.defaultStart));
    Add(project, "DefaultFinishTime", FormatTime(plan.calendarOptions.defaultFinish));
    Add(project, "MinutesPerDay", static_cast<long>(plan.calendarOptions.minutesPerDay));
    Add(project, "MinutesPerWeek", static_cast<long>(plan.calendarOptions.minutesPerWeek));
    Add(project, "DaysPerMonth", static_cast<long>(plan.calendarOptions.daysPerMonth));
    Add(project, "WeekStartDay", static_cast<long>(plan.calendarOptions.weekStartDay - 1));
    if (plan.statusDate) AddDate(project, "StatusDate", *plan.statusDate);
    AddDate(project, "CurrentDate", plan.currentDate);
}

void WriteCustomFieldDefinitions(pugi::xml_node project, const PlanData& plan) {
    std::map<long, int> types;
    auto note = [&](const std::map<long, Variant>& custom) {
        for (const auto& [id, value] : custom) types.try_emplace(id, CustomFieldType(value));
    };
    plan.tasks.ForEach([&](const TaskData& t) { note(t.custom); });
    plan.resources.ForEach([&](const ResourceData& r) { note(r.custom); });
    for (const auto& [id, title] : plan.customFieldTitles) types.try_emplace(id, 7);
    if (types.empty()) return;
    pugi::xml_node list = project.append_child("ExtendedAttributes");
    for (const auto& [id, type] : types) {
        pugi::xml_node attribute = list.append_child("ExtendedAttribute");
        Add(attribute, "FieldID", id);
        const auto title = plan.customFieldTitles.find(id);
        Add(attribute, "FieldName", title == plan.customFieldTitles.end() ? std::string() : title->second);
        Add(attribute, "CFType", static_cast<long>(type));
        if (title != plan.customFieldTitles.end()) Add(attribute, "Alias", title->second);
    }
}

void WriteCalendars(pugi::xml_node project, const PlanData& plan) {
    pugi::xml_node calendars = project.append_child("Calendars");
    long uid = 0;
    for (const BaseCalendar& c : plan.calendars) AddCalendar(calendars, ++uid, c.name, &c, -1, c.exceptions);
    plan.resources.ForEach([&](const ResourceData& r) {
        AddCalendar(calendars, ++uid, r.name, nullptr, CalendarUid(plan, r.baseCalendar), r.exceptions);
    });
}

void WriteTasks(SectionPrinter tasks, const PlanData& plan) {
    long blankUid = plan.nextTaskUid;
    for (int position = 1; position <= plan.tasks.Count(); ++position) {
        pugi::xml_node node = tasks.Item("Task");
        const TaskData* t = plan.tasks.AtPosition(position);
        if (t == nullptr) {
            Add(node, "UID", blankUid++);
            Add(node, "ID", static_cast<long>(position));
            AddFlag(node, "IsNull", true);
            continue;
        }
        const TaskSchedule& s = ScheduleOf(plan, *t);
        Add(node, "UID", t->uid);
        Add(node, "ID", static_cast<long>(position));
        Add(node, "Name", t->name);
        Add(node, "Type", static_cast<long>(t->type));
        AddFlag(node, "IsNull", false);
        AddDate(node, "CreateDate", t->created);
        Add(node, "OutlineLevel", static_cast<long>(t->outlineLevel));
        Add(node, "Priority", static_cast<long>(t->priority));
        AddDate(node, "Start", s.start);
        AddDate(node, "Finish", s.finish);
        AddWork(node, "Duration", IsSummary(plan, *t) || !t->assignments.empty() ? s.duration : t->duration);
        Add(node, "DurationFormat", 7L);
        AddWork(node, "Work", t->assignments.empty() && !IsSummary(plan, *t) ? t->work : s.work);
        AddFlag(node, "EffortDriven", t->effortDriven);
        AddFlag(node, "Estimated", t->estimated);
        AddFlag(node, "Milestone", s.duration == 0);
        AddFlag(node, "Summary", IsSummary(plan, *t));
        Add(node, "PercentComplete", static_cast<long>(PercentComplete(plan, *t)));
        Add(node, "PercentWorkComplete", static_cast<long>(s.work > 0 ? std::lround(s.actualWork / s.work * 100) : 0));
        AddNumber(node, "Cost", s.cost);
        if (s.actualStart) AddDate(node, "ActualStart", *s.actualStart);
        if (s.actualFinish) AddDate(node, "ActualFinish", *s.actualFinish);
        AddWork(node, "ActualWork", s.actualWork);
        AddWork(node, "RemainingWork", s.work - s.actualWork);
        Add(node, "ConstraintType", static_cast<long>(t->constraintType));
        Add(node, "CalendarUID", t->calendar.empty() ? -1L : CalendarUid(plan, t->calendar));
        if (t->constraintDate) AddDate(node, "ConstraintDate", *t->constraintDate);
        if (t->deadline) AddDate(node, "Deadline", *t->deadline);
        AddFlag(node, "IgnoreResourceCalendar", t->ignoresResourceCalendar);
        if (!t->notes.empty()) Add(node, "Notes", t->notes);
        AddCustom(node, t->custom);
        AddBaselines(node, t->baselines);
        AddSeries(tasks.Records(), t->uid, SeriesOwner::Task, t->series);
    }
    tasks.Close();
}

void WriteRates(pugi::xml_node resource, const ResourceData& r) {
    pugi::xml_node rates = resource.append_child("Rates");
    for (std::size_t table = 0; table < r.rates.size(); ++table) {
        const auto& entries = r.rates[table].entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            pugi::xml_node rate = rates.append_child("Rate");
            AddDate(rate, "RatesFrom", DateOfDay(entries[i].effectiveDay));
            const double to = i + 1 < entries.size() ? static_cast<double>(entries[i + 1].effectiveDay) - 1.0 / 1440.0
                                                     : static_cast<double>(DaysFromCivil(2049, 12, 31)) + 1439.0 / 1440.0;
            AddDate(rate, "RatesTo", Date(to));
            Add(rate, "RateTable", static_cast<long>(table));
            AddNumber(rate, "StandardRate", entries[i].standardPerHour);
            Add(rate, "StandardRateFormat", static_cast<long>(RateFormat(entries[i].standardUnit)));
            AddNumber(rate, "OvertimeRate", entries[i].overtimePerHour);
            Add(rate, "OvertimeRateFormat", static_cast<long>(RateFormat(entries[i].overtimeUnit)));
            AddNumber(rate, "CostPerUse", entries[i].costPerUse);
        }
    }
}

void WriteResources(SectionPrinter resources, const PlanData& plan) {
    long calendarUid = static_cast<long>(plan.calendars.size());
    long blankUid = plan.nextResourceUid;
    std::map<long, std::pair<double, double>> totals;  // work and cost by resource
    for (const auto& [uid, a] : plan.assignments) {
        const AssignmentSchedule& s = ScheduleOf(plan, a);
        totals[a.resourceUid].first += s.totalWork;
        totals[a.resourceUid].second += s.cost;
    }
    for (int position = 1; position <= plan.resources.Count(); ++position) {
        pugi::xml_node node = resources.Item("Resource");
        const ResourceData* r = plan.resources.AtPosition(position);
        if (r == nullptr) {
            Add(node, "UID", blankUid++);
            Add(node, "ID", static_cast<long>(position));
            AddFlag(node, "IsNull", true);
            continue;
        }
        const PayRate& rate = r->rates[0].entries.front();
        Add(node, "UID", r->uid);
        Add(node, "ID", static_cast<long>(position));
        Add(node, "Name", r->name);
        Add(node, "Type", static_cast<long>(LayoutResourceType(r->type)));
        AddFlag(node, "IsNull", false);
        Add(node, "Initials", r->initials);
        Add(node, "Code", r->code);
        Add(node, "Group", r->group);
        Add(node, "EmailAddress", r->email);
        AddNumber(node, "MaxUnits", r->maxUnits);
        Add(node, "AccrueAt", static_cast<long>(r->accrueAt));
        AddWork(node, "Work", totals[r->uid].first);
        AddNumber(node, "StandardRate", rate.standardPerHour);
        Add(node, "StandardRateFormat", static_cast<long>(RateFormat(rate.standardUnit)));
        AddNumber(node, "Cost", totals[r->uid].second);
        AddNumber(node, "OvertimeRate", rate.overtimePerHour);
        Add(node, "OvertimeRateFormat", static_cast<long>(RateFormat(rate.overtimeUnit)));
        AddNumber(node, "CostPerUse", rate.costPerUse);
        Add(node, "CalendarUID", ++calendarUid);
        if (!r->notes.empty()) Add(node, "Notes", r->notes);
        AddCustom(node, r->custom);
        AddBaselines(node, r->baselines);
        WriteRates(node, *r);
        AddSeries(resources.Records(), r->uid, SeriesOwner::Resource, r->series);
    }
    resources.Close();
}

void WriteAssignments(SectionPrinter assignments, const PlanData& plan) {
    for (const auto& [uid, a] : plan.assignments) {
        const AssignmentSchedule& s = ScheduleOf(plan, a);
        pugi::xml_node node = assignments.Item("Assignment");
        Add(node, "UID", a.uid);
        Add(node, "TaskUID", a.taskUid);
        Add(node, "ResourceUID", a.resourceUid);
        if (s.actualFinish) AddDate(node, "ActualFinish", *s.actualFinish);
        if (s.actualStart) AddDate(node, "ActualStart", *s.actualStart);
        AddWork(node, "ActualWork", s.actual);
        AddNumber(node, "Cost", s.cost);
        AddDate(node, "Finish", s.finish);
        if (!a.notes.empty()) Add(node, "Notes", a.notes);
        AddWork(node, "RemainingWork", s.totalWork - s.actual);
        AddDate(node, "Start", s.start);
        AddNumber(node, "Units", a.units);
        AddWork(node, "Work", s.totalWork);
        const DaySeries* written = a.series.Find({SeriesKind::Work, 0});
        Add(node, "WorkContour", written ? 8L : 0L);
        AddBaselines(node, a.baselines);
        if (written) {
            // The layout keeps the work still to do by day; actual work has its own records.
            DaySeries remaining;
            const DaySeries* actual = a.series.Find({SeriesKind::ActualWork, 0});
            for (const auto& [day, minutes] : written->Entries()) {
                const double left = minutes - (actual ? actual->Get(day).value_or(0) : 0);
                if (left != 0) remaining.Set(day, left);
            }
            AddTimephased(assignments.Records(), a.uid, kRemainingWorkType, remaining, false);
        }
        AddSeries(assignments.Records(), a.uid, SeriesOwner::Assignment, a.series);
    }
    assignments.Close();
}

void WriteOwnElement(pugi::xml_node project, const PlanData& plan) {
    pugi::xml_node own = project.append_child("orlan:Plan");
    own.append_attribute("xmlns:orlan") = kOwnNamespace;
    auto add = [&](const char* name) { return own.append_child((std::string(kOwn) + name).c_str()); };
    add("Guid").text().set(plan.guid.c_str());
    add("Priority").text().set(plan.priority);
    add("Keywords").text().set(plan.keywords.c_str());
    add("Comments").text().set(plan.comments.c_str());
    add("Template").text().set(plan.templateName.c_str());
    add("CalendarName").text().set(plan.calendarName.c_str());
    if (plan.finishDate) add("FinishDate").text().set(FormatDateTime(*plan.finishDate).c_str());
    pugi::xml_node next = add("NextUID");
    next.append_attribute("Tasks") = plan.nextTaskUid;
    next.append_attribute("Resources") = plan.nextResourceUid;
    next.append_attribute("Assignments") = plan.nextAssignmentUid;
    for (const auto& [name, value] : plan.documentProperties) {
        pugi::xml_node property = add("DocumentProperty");
        property.append_attribute("Name") = name.c_str();
        property.text().set(value.c_str());
    }
    for (const auto& [key, value] : plan.options) {
        pugi::xml_node option = add("Option");
        option.append_attribute("Call") = key.first;
        option.append_attribute("Position") = key.second;
        option.append_attribute("Type") = TypeName(value).c_str();
        option.text().set(VariantText(value).c_str());
    }
    if (!plan.poolPath.empty()) {
        pugi::xml_node pool = add("Pool");
        pool.append_attribute("Path") = plan.poolPath.c_str();
        pool.append_attribute("TakesPrecedence") = plan.poolTakesPrecedence;
    }
    for (const std::string& sharer : plan.sharers) add("Sharer").append_attribute("Path") = sharer.c_str();
    plan.tasks.ForEach([&](const TaskData& t) {
        if (t.manual) add("ManualTask").append_attribute("UID") = t.uid;
    });
    for (const auto& [uid, a] : plan.assignments)
        if (a.start) add("AssignmentStart").append_attribute("UID") = a.uid;
}

}  // namespace

void WritePlanXml(const PlanData& plan, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Project xmlns=\"" << kProjectNamespace
        << "\">\n";
    pugi::xml_writer_stream writer(out);
    {
        pugi::xml_document doc;
        pugi::xml_node project = doc.append_child("Project");
        WriteHeader(project, plan);
        WriteCustomFieldDefinitions(project, plan);
        WriteCalendars(project, plan);
        for (pugi::xml_node child : project.children()) child.print(writer, " ", pugi::format_indent, pugi::encoding_utf8, 1);
    }
    WriteTasks(SectionPrinter(out, "Tasks"), plan);
    WriteResources(SectionPrinter(out, "Resources"), plan);
    WriteAssignments(SectionPrinter(out, "Assignments"), plan);
    {
        pugi::xml_document doc;
        pugi::xml_node project = doc.append_child("Project");
        WriteOwnElement(project, plan);
        project.first_child().print(writer, " ", pugi::format_indent, pugi::encoding_utf8, 1);
    }
    out << "</Project>\n";
}

std::string WritePlanXml(const PlanData& plan) {
    std::ostringstream out;
    WritePlanXml(plan, out);
    return std::move(out).str();
}

}  // namespace orlan::project::xml
