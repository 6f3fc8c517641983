#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PlanMirrorFixture.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "orlan/value/Clock.h"

namespace ProjectScheduler::testing {

// An analysis run over project P1 "Fit-out" (ongoing, budget 90 minutes) of
// customer C1, with employees E1 Ann Lee and E2 Bob Ray, on a clock that
// stands at 2026-05-20 10:00 and makes waits instant.
class AnalysisTest : public PlanMirrorTest {
protected:
    AnalysisTest();

    // A forecast line and an approved timesheet line of one day.
    void AddForecast(const std::string& project, const std::string& employee, orlan::Date day, double hours,
                     long taskUID = 7, const std::string& service = "S1") const;
    void AddActual(const std::string& project, const std::string& employee, orlan::Date day, double hours,
                   long taskUID = 7, bool approved = true) const;
    // A day's cost of an assignment, as the plans keep it (hundredths).
    void AddDayCost(long plan, long assignment, orlan::Date day, double amount) const;

    // The load of P1 over the ongoing range of 2024, no cut-off, every
    // mapping and target "Work".
    ProjectAnalysisLoad Load(std::int32_t analysisID) const;
    std::int32_t NewAnalysis();

    std::vector<Values> DetailRows(const std::string& extraCondition = "") const;

    std::shared_ptr<orlan::ManualClock> clock =
        std::make_shared<orlan::ManualClock>(orlan::JoinDate({2026, 5, 20, 10, 0, 0}));
    orlan::ScopedClock scopedClock{clock};
    clsPRPAnalysis analysis;

private:
    mutable long nextLine_ = 1;
    mutable long nextCostUID_ = 900000;
};

}  // namespace ProjectScheduler::testing
