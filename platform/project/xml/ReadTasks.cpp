/*
 * Builds the plan's tasks in the rows their IDs name and sets their progress figures aside in
 * taskProgress. SettleProgress uses those figures later, once tasks have their assignments,
 * because work written only on a task is shared out among them. Calendar names and custom field
 * types are looked up along the way and must be in the context first. Summary, blank and foreign
 * elements are recorded in the origin list without becoming tasks.
 */
#include <algorithm>
#include <cmath>

#include "model/Schedule.h"
#include "xml/PlanReading.h"

namespace orlan::project::xml {

using namespace model;

namespace {

// Lags past this many tenths of a minute (some thirty years) are no plan's.
constexpr double kLongestLag = 10.0 * 1440 * 366 * 30;

// Predecessor UIDs are not looked up here, so a link may name a task that comes later in the
// document.
std::vector<TaskLink> ReadLinks(const FieldReader& r, pugi::xml_node task) {
    std::vector<TaskLink> links;
    for (pugi::xml_node element : task.children("PredecessorLink")) {
        TaskLink link;
        const auto uid = r.OptionalInteger(element, "PredecessorUID");
        // The next line reads the UID unchecked, so r.Fail must not return.
        if (!uid) r.Fail("a <PredecessorLink> names no <PredecessorUID>");
        link.predecessorUid = *uid;
        link.type = static_cast<int>(r.Integer(element, "Type", kFinishStart));
        if (link.type < kFinishFinish || link.type > kStartStart) r.Fail("a <PredecessorLink>'s <Type> is out of range");
        link.crossProject = r.Flag(element, "CrossProject");
        link.crossProjectName = r.String(element, "CrossProjectName");
        link.lag = r.Number(element, "LinkLag");
        // Lags count tenths of a minute and may be negative, hence the absolute value: a lead of
        // 480 minutes reads as -4800. The limit comes to 158,112,000 either way.
        if (std::fabs(link.lag) > kLongestLag) r.Fail("a <PredecessorLink>'s <LinkLag> is out of range");
        link.lagFormat = static_cast<int>(r.Integer(element, "LagFormat", 7));
        links.push_back(std::move(link));
    }
    return links;
}

}  // namespace

void ReadTasks(ReadingContext& c) {
    const FieldReader& r = c.reader;
    PlanData& plan = c.plan;
    pugi::xml_document piece;
    for (const ElementSpan& span : c.document.Items("Tasks")) {
        const KeptSpan kept{span.begin, span.end};
        if (span.name != "Task") {
            c.origin.tasks.Add(KeptEntry::Kind::Other, 0, kept);
            continue;
        }
        const pugi::xml_node node = c.document.Parse(span, piece);
        const auto uid = r.OptionalInteger(node, "UID");
        if (uid) r.SetPlaceUid(*uid);
        // A task without an ID goes after the last row, so a document that leaves IDs out keeps
        // its order.
        const long id = r.Integer(node, "ID", plan.tasks.Count() + 1);
        // The plan's own summary task: its values are the plan's totals.
        if (id == 0) {
            // The summary gets no row and is recorded with UID 0, before the rule below that a
            // task's UID must be above 0.
            c.origin.tasks.Add(KeptEntry::Kind::Summary, 0, kept);
            continue;
        }
        if (id < 0 || id > 1000000) r.Fail("a task ID is out of range");
        if (!uid || *uid <= 0) r.Fail("a task has no <UID> above 0");
        if (plan.tasks.ByUid(*uid) != nullptr || plan.tasks.PositionOfBlank(*uid) != 0)
            r.Fail("task UID " + std::to_string(*uid) + " is used twice");
        // Rows may arrive out of order. Padding, which is blank and has no UID, does not count as
        // taken.
        if (id <= plan.tasks.Count() && (plan.tasks.AtPosition(static_cast<int>(id)) != nullptr || plan.tasks.BlankUid(static_cast<int>(id)) != 0))
            r.Fail("two tasks have ID " + std::to_string(id));
        // Done before the blank test, so that the UIDs of blank rows are not given out again
        // either.
        plan.nextTaskUid = std::max(plan.nextTaskUid, *uid + 1);
        // A blank with ID 4 after a single row pads rows 2 and 3 before it is appended. If the row
        // is already there as padding, it just takes the UID.
        if (r.Flag(node, "IsNull")) {
            while (plan.tasks.Count() < id - 1) plan.tasks.AppendBlank();
            if (plan.tasks.Count() < id) plan.tasks.AppendBlank(*uid);
            else plan.tasks.SetBlankUid(static_cast<int>(id), *uid);
            c.origin.tasks.Add(KeptEntry::Kind::Blank, *uid, kept);
            continue;
        }
        TaskData t;
        t.uid = *uid;
        t.name = r.String(node, "Name");
        t.type = static_cast<int>(r.Integer(node, "Type", kFixedUnits));
        if (t.type < kFixedUnits || t.type > kFixedWork) r.Fail("a task's <Type> is out of range");
        t.created = r.OptionalDate(node, "CreateDate");
        // Levels and priorities outside their range move to the nearest bound, so a priority of
        // 1200 becomes 1000. Type and constraint codes fail instead, since a neighbouring code
        // would mean something else.
        t.outlineLevel = static_cast<int>(std::clamp(r.Integer(node, "OutlineLevel", 1), 1L, 100L));
        t.priority = static_cast<int>(std::clamp(r.Integer(node, "Priority", 500), 0L, 1000L));
        // A task without a duration gets 480 minutes, a day of eight hours.
        t.duration = r.Work(node, "Duration", 480);
        if (t.duration < 0) r.Fail("a task's <Duration> is below 0");
        t.work = r.Work(node, "Work");
        t.effortDriven = r.Flag(node, "EffortDriven");
        t.estimated = r.Flag(node, "Estimated");
        t.manual = r.Flag(node, "Manual");
        t.percentComplete = std::clamp(r.Number(node, "PercentComplete"), 0.0, 100.0);
        t.constraintType = static_cast<int>(r.Integer(node, "ConstraintType", kAsSoonAsPossible));
        if (t.constraintType < kAsSoonAsPossible || t.constraintType > kFinishNoLaterThan)
            r.Fail("a task's <ConstraintType> is out of range");
        t.constraintDate = r.OptionalDate(node, "ConstraintDate");
        t.deadline = r.OptionalDate(node, "Deadline");
        t.calendar = c.CalendarName(r.Integer(node, "CalendarUID", -1));
        t.ignoresResourceCalendar = r.Flag(node, "IgnoreResourceCalendar");
        t.notes = r.String(node, "Notes");
        t.actualStart = r.OptionalDate(node, "ActualStart");
        t.actualFinish = r.OptionalDate(node, "ActualFinish");
        t.predecessors = ReadLinks(r, node);
        ReadCustomValues(node, c.customTypes, t.custom);
        ReadBaselines(r, node, t.baselines);
        // Made from the task as read so far, so its calendar fields must be set before this line.
        const WorkingTime time = TaskWorkingTime(plan, t);
        ReadTimephased(r, node, SeriesOwner::Task, t.series, nullptr, &time);
        TaskProgressAsWritten& progress = c.taskProgress[t.uid];
        progress.actualWork = r.OptionalWork(node, "ActualWork");
        // Read a second time as an optional value, because ShareDone has to tell a missing
        // percentage from 0. It prefers the percentage of work, falls back on this one, and does
        // its own clamping.
        progress.percentComplete = r.OptionalNumber(node, "PercentComplete");
        progress.percentWorkComplete = r.OptionalNumber(node, "PercentWorkComplete");
        // SettleProgress starts the work done here when the assignment has neither an actual start
        // nor a start of its own; the plan's start date comes last.
        progress.start = r.OptionalDate(node, "Start");
        c.origin.tasks.Add(KeptEntry::Kind::Item, t.uid, kept);
        // The task is moved into the plan, so its UID had to be used for the progress and origin
        // entries above.
        plan.tasks.Place(static_cast<int>(id), std::move(t));
    }
    r.ClearPlace();
}

}  // namespace orlan::project::xml
