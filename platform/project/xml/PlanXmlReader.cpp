#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "orlan/project/Errors.h"
#include "xml/ElementScanner.h"
#include "xml/Layout.h"
#include "xml/PlanXml.h"
#include "xml/XmlValues.h"

namespace orlan::project::xml {
namespace {

using namespace model;

// Reads the values of one document and says what is wrong, naming the source.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& what) const {
        RaiseProjectError(err::MethodFailed, "The plan file " + source_ + " cannot be read: " + what);
    }

    static const char* Text(pugi::xml_node node, const char* name) { return node.child(name).text().get(); }
    static bool Has(pugi::xml_node node, const char* name) { return !node.child(name).empty(); }

    std::string String(pugi::xml_node node, const char* name) const { return Text(node, name); }

    long Integer(pugi::xml_node node, const char* name, long fallback = 0) const {
        if (!Has(node, name)) return fallback;
        const auto value = ParseInteger(Text(node, name));
        if (!value) Fail(std::string("<") + name + "> holds \"" + Text(node, name) + "\", which is no whole number");
        return *value;
    }

    double Number(pugi::xml_node node, const char* name, double fallback = 0) const {
        if (!Has(node, name)) return fallback;
        const auto value = ParseNumber(Text(node, name));
        if (!value) Fail(std::string("<") + name + "> holds \"" + Text(node, name) + "\", which is no number");
        return *value;
    }

    bool Flag(pugi::xml_node node, const char* name, bool fallback = false) const {
        if (!Has(node, name)) return fallback;
        const auto value = ParseBoolean(Text(node, name));
        if (!value) Fail(std::string("<") + name + "> holds \"" + Text(node, name) + "\", which is no Boolean");
        return *value;
    }

    std::optional<Date> OptionalDate(pugi::xml_node node, const char* name) const {
        if (!Has(node, name) || std::strlen(Text(node, name)) == 0) return std::nullopt;
        return DateText(Text(node, name), name);
    }

    Date DateText(const char* text, const char* name) const {
        const auto value = ParseDateTime(text);
        if (!value) Fail(std::string("<") + name + "> holds \"" + text + "\", which is no date");
        return *value;
    }

    double Work(pugi::xml_node node, const char* name, double fallback = 0) const {
        if (!Has(node, name)) return fallback;
        const auto value = ParseDuration(Text(node, name));
        if (!value) Fail(std::string("<") + name + "> holds \"" + Text(node, name) + "\", which is no duration");
        return *value;
    }

    int Minute(const char* text, const char* name) const {
        const auto value = ParseTime(text);
        if (!value) Fail(std::string("<") + name + "> holds \"" + text + "\", which is no time of day");
        return *value;
    }

private:
    std::string source_;
};

DayWork ReadWorkingTimes(const Reader& r, pugi::xml_node parent) {
    DayWork work;
    for (pugi::xml_node time : parent.child("WorkingTimes").children("WorkingTime")) {
        const int from = r.Minute(Reader::Text(time, "FromTime"), "FromTime");
        int to = r.Minute(Reader::Text(time, "ToTime"), "ToTime");
        if (to == 0) to = kMinutesPerDay;
        if (to > from) work.shifts.push_back({from, to});
    }
    std::sort(work.shifts.begin(), work.shifts.end(), [](const Shift& a, const Shift& b) { return a.from < b.from; });
    return work;
}

ExceptionRanges ReadExceptions(const Reader& r, pugi::xml_node calendar) {
    ExceptionRanges ranges;
    for (pugi::xml_node exception : calendar.child("Exceptions").children("Exception")) {
        pugi::xml_node period = exception.child("TimePeriod");
        const auto from = r.OptionalDate(period, "FromDate");
        const auto to = r.OptionalDate(period, "ToDate");
        if (!from || !to) r.Fail("a calendar exception has no time period");
        const DayWork work = r.Flag(exception, "DayWorking") ? ReadWorkingTimes(r, exception) : DayWork{};
        ranges.Set(DayOf(*from), DayOf(*to), work);
    }
    // The older form: exception days among the week days.
    for (pugi::xml_node day : calendar.child("WeekDays").children("WeekDay")) {
        if (r.Integer(day, "DayType") != 0) continue;
        pugi::xml_node period = day.child("TimePeriod");
        const auto from = r.OptionalDate(period, "FromDate");
        const auto to = r.OptionalDate(period, "ToDate");
        if (!from || !to) continue;
        const DayWork work = r.Flag(day, "DayWorking") ? ReadWorkingTimes(r, day) : DayWork{};
        ranges.Set(DayOf(*from), DayOf(*to), work);
    }
    return ranges;
}

// The days a record covers, and its value for each of them. Plans hold many
// records, so each is read in one pass over its elements.
void ReadTimephased(const Reader& r, pugi::xml_node owner, SeriesOwner kind, SeriesSet& series, DaySeries* remaining) {
    for (pugi::xml_node record : owner.children("TimephasedData")) {
        const char* type = "";
        const char* start = nullptr;
        const char* finish = nullptr;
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
        const auto typeNumber = ParseInteger(type);
        const auto id = typeNumber ? SeriesOfTimephasedType(kind, static_cast<int>(*typeNumber)) : std::nullopt;
        if (!id) continue;
        if (start == nullptr || finish == nullptr) r.Fail("a time-phased record has no start or finish");
        const Date from = r.DateText(start, "Start");
        const Date to = r.DateText(finish, "Finish");
        double value = 0;
        if (*text != '\0') {
            const auto parsed = id->IsCost() ? ParseNumber(text) : ParseDuration(text);
            if (!parsed) r.Fail(std::string("a time-phased record holds \"") + text + "\", which is no " +
                                (id->IsCost() ? "number" : "duration"));
            value = *parsed;
        }
        const long first = DayOf(from);
        long last = DayOf(to);
        if (to.Serial() == std::floor(to.Serial()) && last > first) --last;
        if (last - first > 366L * 100) r.Fail("a time-phased record spans more than a hundred years");
        const double perDay = std::strcmp(unit, "2") == 0 ? value : value / static_cast<double>(last - first + 1);
        DaySeries& days = remaining != nullptr && id->kind == SeriesKind::Work ? *remaining : series.Get(*id);
        for (long day = first; day <= last; ++day) days.Set(day, days.Get(day).value_or(0) + perDay);
    }
}

void ReadBaselines(const Reader& r, pugi::xml_node owner, Baselines& baselines) {
    for (pugi::xml_node baseline : owner.children("Baseline")) {
        const long number = r.Integer(baseline, "Number", -1);
        if (number < 0 || number > 10) continue;  // interim plans are not kept
        baselines[static_cast<std::size_t>(number)] = {r.Work(baseline, "Work"), r.Number(baseline, "Cost")};
    }
}

Variant CustomValue(const std::string& text, int type) {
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

void ReadCustom(pugi::xml_node owner, const std::map<long, int>& types, std::map<long, Variant>& custom) {
    for (pugi::xml_node attribute : owner.children("ExtendedAttribute")) {
        const auto id = ParseInteger(Reader::Text(attribute, "FieldID"));
        if (!id) continue;
        const auto type = types.find(*id);
        custom[*id] = CustomValue(Reader::Text(attribute, "Value"), type == types.end() ? 7 : type->second);
    }
}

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

// The plan document as the reader walks it. A plainly laid out document (as
// this layer writes it) is parsed in pieces: one tree of the header,
// calendars and the like, and each task, resource and assignment parsed on
// its own when its turn comes, so that a large plan never stands in memory
// as one tree. Anything else is parsed whole.
class PlanDocument {
public:
    PlanDocument(std::string_view text, const Reader& r) : text_(text), r_(r) {
        if (!ReadInPieces()) ReadWhole();
    }

    pugi::xml_node Project() const { return header_.child("Project"); }

    // Hands each item of a section (each <Task> of <Tasks>, ...) to f.
    template <typename F>
    void ForEachItem(const char* section, const char* item, F&& f) {
        const auto spans = sections_.find(section);
        if (spans == sections_.end()) {
            for (pugi::xml_node node : Project().child(section).children(item)) f(node);
            return;
        }
        pugi::xml_document piece;
        for (const ElementSpan& span : spans->second) {
            if (span.name != item) continue;
            piece.reset();
            Check(piece.load_buffer(text_.data() + span.begin, span.end - span.begin, kParse | pugi::parse_fragment),
                  span.begin);
            f(piece.first_child());
        }
    }

private:
    // Element texts are kept in their elements: half the nodes.
    static constexpr unsigned kParse = pugi::parse_default | pugi::parse_embed_pcdata;

    void Check(const pugi::xml_parse_result& parsed, std::size_t offset) const {
        if (!parsed)
            r_.Fail(std::string("it is no XML document (") + parsed.description() + " at byte " +
                    std::to_string(offset + static_cast<std::size_t>(parsed.offset)) + ")");
    }

    void ReadWhole() {
        sections_.clear();
        header_.reset();
        Check(header_.load_buffer(text_.data(), text_.size(), kParse), 0);
        if (Project().empty()) r_.Fail("it is no plan (its root element is not <Project>)");
    }

    bool ReadInPieces() {
        ElementSpan root;
        std::vector<ElementSpan> children;
        const auto itemsOf = [&](std::string_view name) -> std::vector<ElementSpan>* {
            if (name != "Tasks" && name != "Resources" && name != "Assignments") return nullptr;
            return &sections_[std::string(name)];
        };
        if (!ScanRoot(text_, root) || root.name != "Project" || !ScanChildren(text_, root, children, itemsOf)) return false;
        pugi::xml_node project = header_.append_child("Project");
        for (const ElementSpan& child : children) {
            if (sections_.find(child.name) != sections_.end()) continue;
            if (!project.append_buffer(text_.data() + child.begin, child.end - child.begin, kParse | pugi::parse_fragment))
                return false;
        }
        return true;
    }

    std::string_view text_;
    const Reader& r_;
    pugi::xml_document header_;
    std::map<std::string, std::vector<ElementSpan>, std::less<>> sections_;
};

}  // namespace

PlanData ReadPlanXml(std::string_view text, const std::string& source) {
    const Reader r(source);
    PlanDocument document(text, r);
    const pugi::xml_node project = document.Project();

    PlanData plan;
    plan.name = r.String(project, "Name");
    plan.title = r.String(project, "Title");
    plan.subject = r.String(project, "Subject");
    plan.company = r.String(project, "Company");
    plan.manager = r.String(project, "Manager");
    plan.author = r.String(project, "Author");
    plan.creationDate = r.OptionalDate(project, "CreationDate").value_or(Date());
    plan.lastSaved = r.OptionalDate(project, "LastSaved").value_or(Date());
    plan.scheduleFromStart = r.Flag(project, "ScheduleFromStart", true);
    plan.startDate = r.OptionalDate(project, "StartDate").value_or(Date());
    plan.currentDate = r.OptionalDate(project, "CurrentDate").value_or(plan.startDate);
    plan.statusDate = r.OptionalDate(project, "StatusDate");
    if (Reader::Has(project, "DefaultStartTime"))
        plan.calendarOptions.defaultStart = r.Minute(Reader::Text(project, "DefaultStartTime"), "DefaultStartTime");
    if (Reader::Has(project, "DefaultFinishTime"))
        plan.calendarOptions.defaultFinish = r.Minute(Reader::Text(project, "DefaultFinishTime"), "DefaultFinishTime");
    plan.calendarOptions.minutesPerDay = static_cast<int>(r.Integer(project, "MinutesPerDay", 480));
    plan.calendarOptions.minutesPerWeek = static_cast<int>(r.Integer(project, "MinutesPerWeek", 2400));
    plan.calendarOptions.daysPerMonth = static_cast<int>(r.Integer(project, "DaysPerMonth", 20));
    plan.calendarOptions.weekStartDay = static_cast<int>(r.Integer(project, "WeekStartDay", 0)) + 1;
    if (plan.calendarOptions.weekStartDay < 1 || plan.calendarOptions.weekStartDay > 7) r.Fail("<WeekStartDay> is out of range");
    if (plan.calendarOptions.minutesPerDay <= 0 || plan.calendarOptions.minutesPerWeek <= 0 || plan.calendarOptions.daysPerMonth <= 0)
        r.Fail("the minutes of a day or week, or the days of a month, are not above 0");

    std::map<long, int> customTypes;
    for (pugi::xml_node attribute : project.child("ExtendedAttributes").children("ExtendedAttribute")) {
        const long id = r.Integer(attribute, "FieldID");
        customTypes[id] = static_cast<int>(r.Integer(attribute, "CFType", 7));
        const std::string alias = r.String(attribute, "Alias");
        if (!alias.empty()) plan.customFieldTitles[id] = alias;
    }

    // Calendars: base calendars by UID, resource calendars kept for their resources.
    std::map<long, std::string> calendarNames;
    std::map<long, ExceptionRanges> ownCalendars;
    std::map<long, long> ownBase;
    for (pugi::xml_node calendar : project.child("Calendars").children("Calendar")) {
        const long uid = r.Integer(calendar, "UID");
        if (!r.Flag(calendar, "IsBaseCalendar")) {
            ownCalendars[uid] = ReadExceptions(r, calendar);
            ownBase[uid] = r.Integer(calendar, "BaseCalendarUID", -1);
            continue;
        }
        BaseCalendar base = StandardCalendar(r.String(calendar, "Name"));
        for (pugi::xml_node day : calendar.child("WeekDays").children("WeekDay")) {
            const long type = r.Integer(day, "DayType");
            if (type < 1 || type > 7) continue;
            base.week[static_cast<std::size_t>(type - 1)] =
                WeekDay(r.Flag(day, "DayWorking") ? ReadWorkingTimes(r, day) : DayWork{});
        }
        base.exceptions = ReadExceptions(r, calendar);
        calendarNames[uid] = base.name;
        plan.calendars.push_back(std::move(base));
    }
    if (plan.calendars.empty()) plan.calendars.push_back(StandardCalendar("Standard"));
    const auto calendarName = [&](long uid) {
        const auto it = calendarNames.find(uid);
        return it == calendarNames.end() ? std::string() : it->second;
    };
    plan.calendarName = calendarName(r.Integer(project, "CalendarUID", -1));
    if (plan.calendarName.empty()) plan.calendarName = plan.calendars.front().name;

    long highestTask = 0, highestResource = 0, highestAssignment = 0;
    document.ForEachItem("Tasks", "Task", [&](pugi::xml_node node) {
        const long id = r.Integer(node, "ID", -1);
        if (id <= 0) return;  // the plan's own summary row
        if (id > 1000000) r.Fail("a task ID is out of range");
        if (r.Flag(node, "IsNull")) {
            while (plan.tasks.Count() < id) plan.tasks.AppendBlank();
            return;
        }
        TaskData t;
        t.uid = r.Integer(node, "UID");
        if (t.uid <= 0 || plan.tasks.ByUid(t.uid) != nullptr) r.Fail("task UID " + std::to_string(t.uid) + " is not unique and above 0");
        if (id <= plan.tasks.Count() && !plan.tasks.IsBlank(static_cast<int>(id))) r.Fail("two tasks have ID " + std::to_string(id));
        t.name = r.String(node, "Name");
        t.type = static_cast<int>(r.Integer(node, "Type", 0));
        t.created = r.OptionalDate(node, "CreateDate").value_or(plan.creationDate);
        t.outlineLevel = std::max(1, static_cast<int>(r.Integer(node, "OutlineLevel", 1)));
        t.priority = static_cast<int>(r.Integer(node, "Priority", 500));
        t.duration = r.Work(node, "Duration", 480);
        t.work = r.Work(node, "Work");
        t.effortDriven = r.Flag(node, "EffortDriven");
        t.estimated = r.Flag(node, "Estimated");
        t.percentComplete = r.Number(node, "PercentComplete");
        t.constraintType = static_cast<int>(r.Integer(node, "ConstraintType", 0));
        if (t.constraintType < 0 || t.constraintType > 7) r.Fail("a task's <ConstraintType> is out of range");
        t.constraintDate = r.OptionalDate(node, "ConstraintDate");
        t.deadline = r.OptionalDate(node, "Deadline");
        t.calendar = calendarName(r.Integer(node, "CalendarUID", -1));
        t.ignoresResourceCalendar = r.Flag(node, "IgnoreResourceCalendar");
        t.notes = r.String(node, "Notes");
        ReadCustom(node, customTypes, t.custom);
        ReadBaselines(r, node, t.baselines);
        ReadTimephased(r, node, SeriesOwner::Task, t.series, nullptr);
        highestTask = std::max(highestTask, t.uid);
        plan.tasks.Place(static_cast<int>(id), std::move(t));
    });

    document.ForEachItem("Resources", "Resource", [&](pugi::xml_node node) {
        const long id = r.Integer(node, "ID", -1);
        if (id <= 0) return;
        if (id > 1000000) r.Fail("a resource ID is out of range");
        if (r.Flag(node, "IsNull")) {
            while (plan.resources.Count() < id) plan.resources.AppendBlank();
            return;
        }
        ResourceData res;
        res.uid = r.Integer(node, "UID");
        if (res.uid <= 0 || plan.resources.ByUid(res.uid) != nullptr)
            r.Fail("resource UID " + std::to_string(res.uid) + " is not unique and above 0");
        if (id <= plan.resources.Count() && !plan.resources.IsBlank(static_cast<int>(id)))
            r.Fail("two resources have ID " + std::to_string(id));
        res.name = r.String(node, "Name");
        res.type = ResourceTypeOfLayout(static_cast<int>(r.Integer(node, "Type", 1)));
        res.initials = r.String(node, "Initials");
        res.code = r.String(node, "Code");
        res.group = r.String(node, "Group");
        res.email = r.String(node, "EmailAddress");
        res.maxUnits = r.Number(node, "MaxUnits", 1.0);
        res.accrueAt = static_cast<int>(std::clamp(r.Integer(node, "AccrueAt", 3), 1L, 3L));
        res.notes = r.String(node, "Notes");
        const long calendarUid = r.Integer(node, "CalendarUID", -1);
        if (const auto own = ownCalendars.find(calendarUid); own != ownCalendars.end()) {
            res.exceptions = own->second;
            const std::string base = calendarName(ownBase[calendarUid]);
            if (!base.empty()) res.baseCalendar = base;
        } else if (const std::string base = calendarName(calendarUid); !base.empty()) {
            res.baseCalendar = base;
        }
        if (plan.FindCalendar(res.baseCalendar) == nullptr) res.baseCalendar = plan.calendars.front().name;
        std::array<std::vector<PayRate>, 5> tables;
        for (pugi::xml_node rate : node.child("Rates").children("Rate")) {
            const long table = r.Integer(rate, "RateTable", 0);
            if (table < 0 || table > 4) r.Fail("a resource's <RateTable> is out of range");
            PayRate entry;
            entry.effectiveDay = DayOf(r.OptionalDate(rate, "RatesFrom").value_or(DateOfDay(FirstRateDay())));
            entry.standardPerHour = r.Number(rate, "StandardRate");
            entry.standardUnit = RateUnitOfFormat(r.Integer(rate, "StandardRateFormat", 2));
            entry.overtimePerHour = r.Number(rate, "OvertimeRate");
            entry.overtimeUnit = RateUnitOfFormat(r.Integer(rate, "OvertimeRateFormat", 2));
            entry.costPerUse = r.Number(rate, "CostPerUse");
            tables[static_cast<std::size_t>(table)].push_back(entry);
        }
        for (std::size_t table = 0; table < tables.size(); ++table) {
            if (tables[table].empty()) continue;
            std::sort(tables[table].begin(), tables[table].end(),
                      [](const PayRate& a, const PayRate& b) { return a.effectiveDay < b.effectiveDay; });
            tables[table].front().effectiveDay = std::min(tables[table].front().effectiveDay, FirstRateDay());
            res.rates[table].entries = tables[table];
        }
        ReadCustom(node, customTypes, res.custom);
        ReadBaselines(r, node, res.baselines);
        ReadTimephased(r, node, SeriesOwner::Resource, res.series, nullptr);
        highestResource = std::max(highestResource, res.uid);
        plan.resources.Place(static_cast<int>(id), std::move(res));
    });

    // Assignments whose start was set keep it; the others follow their task.
    // A plan without our element comes from another tool: its starts stand.
    const pugi::xml_node own = OwnElement(project);
    std::map<long, bool> startSet;
    ForOwnChildren(own, "AssignmentStart", [&](pugi::xml_node s) { startSet[static_cast<long>(s.attribute("UID").as_llong())] = true; });
    document.ForEachItem("Assignments", "Assignment", [&](pugi::xml_node node) {
        AssignmentData a;
        a.uid = r.Integer(node, "UID");
        a.taskUid = r.Integer(node, "TaskUID");
        a.resourceUid = r.Integer(node, "ResourceUID");
        TaskData* task = plan.tasks.ByUid(a.taskUid);
        // Assignments to no resource (the layout's -65535) have no place in the object model.
        if (task == nullptr || plan.resources.ByUid(a.resourceUid) == nullptr) return;
        if (a.uid <= 0 || plan.assignments.count(a.uid) != 0) r.Fail("assignment UID " + std::to_string(a.uid) + " is not unique and above 0");
        a.units = r.Number(node, "Units", 1.0);
        a.work = r.Work(node, "Work");
        a.notes = r.String(node, "Notes");
        if (own.empty() || startSet.count(a.uid) != 0) a.start = r.OptionalDate(node, "Start");
        ReadBaselines(r, node, a.baselines);
        DaySeries remaining;
        ReadTimephased(r, node, SeriesOwner::Assignment, a.series, &remaining);
        if (!remaining.Empty()) {
            // Planned work by day is what is still to do plus what was done.
            DaySeries planned = remaining;
            if (const DaySeries* actual = a.series.Find({SeriesKind::ActualWork, 0}))
                for (const auto& [day, minutes] : actual->Entries()) planned.Set(day, planned.Get(day).value_or(0) + minutes);
            a.series.Get({SeriesKind::Work, 0}) = std::move(planned);
        }
        highestAssignment = std::max(highestAssignment, a.uid);
        task->assignments.push_back(a.uid);
        plan.assignments.emplace(a.uid, std::move(a));
    });

    plan.nextTaskUid = highestTask + 1;
    plan.nextResourceUid = highestResource + 1;
    plan.nextAssignmentUid = highestAssignment + 1;
    if (!own.empty()) {
        plan.guid = OwnChild(own, "Guid").text().get();
        plan.priority = OwnChild(own, "Priority").text().as_int(500);
        plan.keywords = OwnChild(own, "Keywords").text().get();
        plan.comments = OwnChild(own, "Comments").text().get();
        plan.templateName = OwnChild(own, "Template").text().get();
        if (const std::string name = OwnChild(own, "CalendarName").text().get(); plan.FindCalendar(name) != nullptr)
            plan.calendarName = name;
        if (const pugi::xml_node finish = OwnChild(own, "FinishDate"); !finish.empty())
            plan.finishDate = r.DateText(finish.text().get(), "FinishDate");
        const pugi::xml_node next = OwnChild(own, "NextUID");
        plan.nextTaskUid = std::max(plan.nextTaskUid, static_cast<long>(next.attribute("Tasks").as_llong(0)));
        plan.nextResourceUid = std::max(plan.nextResourceUid, static_cast<long>(next.attribute("Resources").as_llong(0)));
        plan.nextAssignmentUid = std::max(plan.nextAssignmentUid, static_cast<long>(next.attribute("Assignments").as_llong(0)));
        ForOwnChildren(own, "DocumentProperty", [&](pugi::xml_node p) {
            plan.documentProperties[p.attribute("Name").value()] = p.text().get();
        });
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
    }
    return plan;
}

}  // namespace orlan::project::xml
