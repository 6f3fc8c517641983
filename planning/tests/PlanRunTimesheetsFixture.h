#pragma once

#include <cstdint>
#include <string>

#include "PlanningFixture.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPlanRunControls.h"

namespace ProjectScheduler::testing {

inline constexpr const char* kActual = "Update Actual Work";
inline constexpr const char* kRemaining = "Update Remaining Work";

// Charge stages of process 1: draft (sequence 5), a user stage (20) and a system stage (50).
inline constexpr std::int32_t kDraftStage = 1;
inline constexpr std::int32_t kUserStage = 2;
inline constexpr std::int32_t kSystemStage = 3;

// A firm of two employees (E1 in profit centre "PC1", E2 in "PC2") and
// three projects of company 1 on the charge process: P1 and P2 open, for
// customers C1 and C2, and P3 completed; P9 is company 2's. The timesheet
// selector is initialised with the logon's context.
class PlanRunTimesheetsTest : public PlanningTest {
protected:
    PlanRunTimesheetsTest();

    // A timesheet line of the week ending 7 March 2021 (week ends on the
    // Sunday after the day); answers its unique id.
    struct Line {
        std::string employee = "E1";
        std::string project = "P1";
        orlan::Date day = D(2021, 3, 3);
        orlan::Variant hours = 7.5;
        orlan::Variant remaining = orlan::Variant::Null();
        std::int32_t stage = kUserStage;
        orlan::Variant task = 11;
        bool billable = true;
        orlan::Variant service = "SVC";
        std::string chargeBasis = "TM";
        orlan::Variant lastActualRun = orlan::Variant::Null();
        orlan::Variant lastRemainingRun = orlan::Variant::Null();
    };
    std::int32_t AddLine(const Line& line);
    // A saved timesheet filter of the logon under number 1, restricting
    // nothing, with the changes applied.
    void SaveFilter(const Row& changes = {}, std::int32_t number = 1);
    // A new run of the type; answers its number.
    std::int32_t AddRun(RunType type);
    void SetRunStatus(std::int32_t run, const std::string& status);
    // Adds the line to the run as an item.
    void AddItem(std::int32_t run, const std::string& type, std::int32_t line, bool selected = false);
    bool Selected(std::int32_t run, const std::string& type, std::int32_t line) const;
    long ItemCount(std::int32_t run, const std::string& type) const;
    // The first row of the query.
    Values FirstRow(const std::string& sql) const;
    // A plan for the project with one task (uid 11, and uid 12 a summary task).
    void AddPlan(const std::string& project, std::int32_t planID);

    clsPlanRunControls runs;
    clsPRPTimesheets timesheets;
};

}  // namespace ProjectScheduler::testing
