#pragma once

#include <string>

#include "orlan/project/Assignment.h"
#include "orlan/project/Handles.h"
#include "orlan/project/TimeScaled.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

class Task;

// The assignments of a task.
class AssignmentList : public PlanObject {
public:
    AssignmentList() = default;
    AssignmentList(std::shared_ptr<detail::OpenPlan> plan, long taskUid) : PlanObject(std::move(plan)), taskUid_(taskUid) {}

    int Count() const;
    // Position 1 to Count.
    Assignment Item(int position) const;
    Assignment UniqueID(long uid) const;
    // Assigns the resource with that ID (its line in the resource sheet).
    Assignment Add(long resourceID, double units = 1.0);

private:
    long taskUid_ = 0;
};

// A task of a plan. Its ID is its line in the task sheet; durations and work
// are in minutes, costs in money; dates not set read as the text "NA".
class Task : public PlanObject {
public:
    Task() = default;
    Task(std::shared_ptr<detail::OpenPlan> plan, long uid) : PlanObject(std::move(plan)), uid_(uid) {}

    std::string Name() const;
    long ID() const;
    long UniqueID() const;
    long OutlineLevel() const;
    bool Summary() const;
    Variant Start() const;
    Variant Finish() const;
    double Duration() const;
    double Work() const;
    double ActualWork() const;
    double RemainingWork() const;
    double BaselineWork() const;
    double Cost() const;
    double PercentComplete() const;
    double PercentWorkComplete() const;
    Variant ActualStart() const;
    Variant ActualFinish() const;
    Variant ConstraintDate() const;
    Variant Deadline() const;
    long ConstraintType() const;
    long Priority() const;
    long Type() const;  // 0 fixed units, 1 fixed duration, 2 fixed work
    bool EffortDriven() const;
    bool Estimated() const;
    bool IgnoreResourceCalendar() const;
    std::string Notes() const;
    // The task's own calendar, or "None".
    std::string CalendarName() const;

    // A start sets a start-no-earlier-than constraint; a finish the duration.
    void SetStart(const Variant& start);
    void SetFinish(const Variant& finish);
    void SetName(const std::string& name);
    // Work still to do, in minutes: shared among the assignments as they hold it.
    void SetRemainingWork(double minutes);

    // Fields by display name, and custom fields by their title or field id.
    Variant GetField(const std::string& name) const;
    void SetField(const std::string& name, const Variant& value);
    Variant GetField(long fieldID) const;
    void SetField(long fieldID, const Variant& value);

    AssignmentList Assignments() const;

    // Series 0 work, 1 and 6 baseline work and cost, 485/484 ... 591/590 for
    // baselines 1 to 10.
    TimeScaledValues TimeScaleData(const Variant& start, const Variant& end, int series,
                                   int unit = pjTimescaleWeeks, int count = 1) const;

    void OutlineIndent();
    void OutlineOutdent();
    void Delete();

private:
    long uid_ = 0;
};

}  // namespace orlan::project
