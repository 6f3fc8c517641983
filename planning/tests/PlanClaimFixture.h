#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OrlanShared/WorkClaim.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "orlan/project/Application.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Clock.h"

namespace ProjectScheduler::testing {

using orlan::Variant;

inline constexpr const char* kAddPlanRun = "Add Project Plan";
inline constexpr const char* kDeletePlanRun = "Delete Project Plan";
inline constexpr const char* kAddCalendarRun = "Add Calendar";
inline constexpr const char* kActualWorkRun = "Update Actual Work";
inline constexpr const char* kPlanningPlanRun = "Planning";
inline constexpr const char* kAnalysisPlanRun = "Analysis";

// What one logon's attempt at an operation came to.
enum Outcome : int {
    kDone = 0,       // the operation answered True
    kRefused = 1,    // another logon held the run: refused, with an error-log row naming the holder
    kFoundDone = 2,  // the run was no longer Created: the user was told, nothing was done
    kFailed = 3      // anything else
};

// Plan runs on a database file that other processes reach, with the plan
// root in a folder of the test's own, the plan-save add-in mirroring every
// plan saved, a project template of two tasks, and the clock on 15 June 2025.
class PlanClaimTest : public PlanningTest {
protected:
    PlanClaimTest();
    ~PlanClaimTest() override;

    static orlan::project::Application& App() { return orlan::project::Application::Instance(); }
    std::string Root() const { return folder_.Path().string(); }
    std::string PathOf(const std::string& file) const { return (folder_.Path() / file).string(); }
    long Count(const std::string& sql) const { return orlan::CLng(Scalar(sql)); }
    std::string Status(std::int32_t run) const;

    void AddProject(const std::string& code, const std::string& title = "Fit-out") const;
    std::int32_t AddRun(const std::string& type) const;
    void AddItem(std::int32_t run, const std::string& type, const Variant& code, const Row& more = {}) const;
    // An add-plan item from the project template on the Standard calendar.
    void AddPlanItem(std::int32_t run, const std::string& code, const Row& more = {}) const;
    // A plan file written straight through the application (mirrored on its save), then closed.
    void WritePlan(const std::string& code, const std::string& title = "Fit-out") const;
    // A plan whose task "Build" has Ann Lee (E1) assigned, paired with the
    // project; answers the task's unique id.
    long WriteWorkPlan(const std::string& code) const;
    // The project's cross reference names the saved plan of that name.
    void PointProjectAtPlan(const std::string& code, const std::string& name) const;
    // An actual-work run item of the project, with its timesheet line of six hours on its plan task.
    void AddWorkItem(std::int32_t run, const std::string& code, long task) const;
    // What a planner does in the planning application: a task added to the plan and the plan saved.
    void PlannerAddsTask(const std::string& planFile, const std::string& task) const;
    // The tasks of the saved plan file, and of its mirror.
    std::vector<std::string> FileTasks(const std::string& planFile) const;
    long MirroredTasks(const std::string& task) const;

    // The context of a second user's front-end: its own user, logon process and connection.
    OrlanShared::CallerContext LogonContext(int index) const;
    static std::string LogonName(int index) { return "logon" + std::to_string(index); }
    // One logon's attempt, on a thread of its own with a run update of its
    // own, classified; inside a child process the attempt never touches the
    // connections of the process's first thread.
    int AsLogon(int index, const std::function<bool(clsPRPUpdate&)>& attempt);
    // The error-log rows one logon wrote.
    std::vector<orlan::testkit::ErrorLogRow> ErrorsOf(const std::string& user) const;
    // Every logon but one winner was refused with that winner named, or found the run done.
    void ExpectLosersToldWhy(const std::vector<int>& outcomes) const;
    // Waits (on a connection of the caller's thread) until the query answers a count above 0.
    static bool WaitFor(const orlan::data::ConnectionPtr& connection, const std::string& countSql);

    std::shared_ptr<orlan::ManualClock> clock_;

private:
    orlan::testkit::TemporaryFolder folder_{"plan-claims"};
    std::unique_ptr<orlan::ScopedClock> scopedClock_;
};

}  // namespace ProjectScheduler::testing
