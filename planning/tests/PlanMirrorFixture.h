#pragma once

#include <string>

#include "PlanningFixture.h"

namespace ProjectScheduler::testing {

// Work in the mirrored plans is kept in thousandths of a minute.
inline double PlanWork(double hours) { return hours * 60.0 * 1000.0; }

// A test over mirrored plans: projects with their plans, plan tasks,
// resources named after employees, assignments and their daily work, and
// the financial week of 2 to 8 March 2026.
class PlanMirrorTest : public PlanningTest {
protected:
    PlanMirrorTest();

    void AddProject(const std::string& code, const std::string& customer = "C1", long company = 1,
                    const std::string& title = "Fit-out") const;
    void AddEmployee(const std::string& number, const std::string& first, const std::string& surname) const;
    // The plan's header, its own summary row (task 0) and the project's cross-reference.
    void AddPlan(long plan, const std::string& projectCode) const;
    void AddTask(long plan, long uid, const Row& changes = {}) const;
    void AddResource(long plan, long uid, const std::string& name) const;
    void AddAssignment(long plan, long uid, long task, long resource, const Row& changes = {}) const;
    // One day of an assignment's time-phased work in minutes.
    void AddDayWork(long plan, long assignment, orlan::Date day, double minutes, long field = 1) const;

    static orlan::Date WeekEnd() { return D(2026, 3, 8); }

private:
    mutable long nextTimephasedUID_ = 1;
};

}  // namespace ProjectScheduler::testing
