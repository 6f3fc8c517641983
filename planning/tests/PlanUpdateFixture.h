#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PlanningFixture.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "orlan/project/Project.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Clock.h"

namespace ProjectScheduler::testing {

// A plan update on a fresh database and a fresh planning application
// (version 14), with the plan root in a folder of the test's own and the
// clock on 15 June 2025.
class PlanUpdateTest : public PlanningTest {
protected:
    PlanUpdateTest();
    ~PlanUpdateTest() override;

    orlan::project::Application& App() { return orlan::project::Application::Instance(); }
    // Registers the application's version and initialises the plan update.
    void Initialise(const std::string& version = "14", const orlan::Variant& startYear = 0);
    std::string Root() const { return folder.Path().string(); }
    std::string PathOf(const std::string& file) const { return (folder.Path() / file).string(); }
    // A plan file written straight through the application, then closed.
    void WritePlanFile(const std::string& file, const std::string& calendar = "");
    void AddProject(const std::string& code, const std::string& title);
    // A mirrored plan row (and the project's cross-reference when a code is given).
    void AddPlanRow(long planID, const std::string& name, const std::string& code = "",
                    const orlan::Variant& poolAttachedTo = orlan::Variant::Null(), bool isPool = false);
    // The calls of the call log, as "operation(arguments)", from the first of that operation on.
    std::vector<std::string> Calls(const std::string& operation = "") const;
    std::vector<std::string> CallsOf(const std::string& operation) const;
    // The option calls made, as "call position=value".
    std::vector<std::string> OptionCalls() const;
    // The saved plans open in the application (blank plans left out).
    std::vector<std::string> OpenPlanNames();

    orlan::testkit::TemporaryFolder folder{"plan-update"};
    std::unique_ptr<clsMSPPlanUpdate> update;

private:
    orlan::ScopedClock clock_{std::make_shared<orlan::ManualClock>(orlan::JoinDate({2025, 6, 15, 9, 30, 0}))};
};

}  // namespace ProjectScheduler::testing
