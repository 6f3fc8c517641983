#include <algorithm>

#include "model/Schedule.h"
#include "xml/Layout.h"
#include "xml/PlanReading.h"

namespace orlan::project::xml {

using namespace model;

namespace {

// The layout's resource of an assignment to no resource.
constexpr long kNoResource = -65535;

}  // namespace

void ReadAssignments(ReadingContext& c) {
    const FieldReader& r = c.reader;
    PlanData& plan = c.plan;
    pugi::xml_document piece;
    for (const ElementSpan& span : c.document.Items("Assignments")) {
        const KeptSpan kept{span.begin, span.end};
        if (span.name != "Assignment") {
            c.origin.assignments.Add(KeptEntry::Kind::Other, 0, kept);
            continue;
        }
        const pugi::xml_node node = c.document.Parse(span, piece);
        AssignmentData a;
        const auto uid = r.OptionalInteger(node, "UID");
        if (!uid || *uid <= 0) r.Fail("an assignment has no <UID> above 0");
        r.SetPlaceUid(*uid);
        a.uid = *uid;
        a.taskUid = r.Integer(node, "TaskUID", -1);
        a.resourceUid = r.Integer(node, "ResourceUID", kNoResource);
        if (plan.assignments.count(a.uid) != 0) r.Fail("assignment UID " + std::to_string(a.uid) + " is used twice");
        plan.nextAssignmentUid = std::max(plan.nextAssignmentUid, a.uid + 1);
        TaskData* task = plan.tasks.ByUid(a.taskUid);
        // Assignments to no resource, or on the plan's own summary task, have no place in the object
        // model: they stay in the file while their task is there.
        if (a.resourceUid == kNoResource || a.taskUid == 0) {
            if (task == nullptr && a.taskUid != 0)
                r.Fail("the assignment is on task UID " + std::to_string(a.taskUid) + ", which the plan does not have");
            c.origin.assignments.Add(KeptEntry::Kind::Other, a.uid, kept, a.taskUid);
            continue;
        }
        if (task == nullptr) r.Fail("the assignment is on task UID " + std::to_string(a.taskUid) + ", which the plan does not have");
        if (plan.resources.ByUid(a.resourceUid) == nullptr)
            r.Fail("the assignment is of resource UID " + std::to_string(a.resourceUid) + ", which the plan does not have");
        a.units = r.Number(node, "Units", 1.0);
        if (a.units < 0) r.Fail("an assignment's <Units> are below 0");
        a.notes = r.String(node, "Notes");
        a.actualStart = r.OptionalDate(node, "ActualStart");
        AssignmentProgressAsWritten& progress = c.assignmentProgress[a.uid];
        progress.actualWork = r.OptionalWork(node, "ActualWork");
        progress.start = r.OptionalDate(node, "Start");
        const auto work = r.OptionalWork(node, "Work");
        const auto remainingWork = r.OptionalWork(node, "RemainingWork");
        a.work = work ? *work : progress.actualWork.value_or(0) + remainingWork.value_or(0);
        if (a.work < 0) r.Fail("an assignment's <Work> is below 0");
        ReadBaselines(r, node, a.baselines);
        const WorkingTime time = AssignmentWorkingTime(plan, a);
        ReadTimephased(r, node, SeriesOwner::Assignment, a.series, &progress.remaining, &time);
        task->assignments.push_back(a.uid);
        c.origin.assignments.Add(KeptEntry::Kind::Item, a.uid, kept);
        plan.assignments.emplace(a.uid, std::move(a));
    }
    r.ClearPlace();
}

}  // namespace orlan::project::xml
