#pragma once

#include <string>

#include "orlan/project/Handles.h"
#include "orlan/project/TimeScaled.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

// A resource's assignment to a task. Work is in minutes, costs in money;
// dates not set read as the text "NA".
class Assignment : public PlanObject {
public:
    Assignment() = default;
    Assignment(std::shared_ptr<detail::OpenPlan> plan, long uid) : PlanObject(std::move(plan)), uid_(uid) {}

    long UniqueID() const;
    long TaskUniqueID() const;
    long ResourceUniqueID() const;
    // The resource's ID, its line in the resource sheet.
    long ResourceID() const;
    std::string ResourceName() const;
    // 0 work, 1 material, 2 cost: the type of its resource.
    long ResourceType() const;
    double Units() const;
    Variant Start() const;
    Variant Finish() const;
    Variant ActualStart() const;
    Variant ActualFinish() const;
    double Work() const;
    double ActualWork() const;
    double RemainingWork() const;
    double BaselineWork() const;
    double Cost() const;
    std::string Notes() const;

    void SetStart(const Variant& start);
    void SetUnits(double units);
    // Work still to do, in minutes: the work becomes the actual work plus this.
    void SetRemainingWork(double minutes);

    // Fields by display name ("Baseline3 Work", "Units", ...).
    Variant GetField(const std::string& name) const;
    void SetField(const std::string& name, const Variant& value);

    // Series 8 work, 10 actual work, 16 and 32 baseline work and cost,
    // 289 + 9(k-1) and 290 + 9(k-1) for baseline k.
    TimeScaledValues TimeScaleData(const Variant& start, const Variant& end, int series,
                                   int unit = pjTimescaleWeeks, int count = 1) const;

    void Delete();

private:
    long uid_ = 0;
};

}  // namespace orlan::project
