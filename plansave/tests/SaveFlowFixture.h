#pragma once

#include <memory>
#include <string>

#include "PlanSaveFixture.h"
#include "orlan/project/Application.h"
#include "orlan/project/Project.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace ScheduleSync::testing {

// The planning application with the save handler's add-in, reaching the
// test database through the per-user data-source setting.
class SaveFlowTest : public PlanSaveTest {
protected:
    SaveFlowTest();
    ~SaveFlowTest() override;

    orlan::project::Application& App() { return orlan::project::Application::Instance(); }
    std::string PathOf(const std::string& file) const { return (folder_.Path() / file).string(); }
    void AdvanceClock(double seconds) { clock_->Advance(seconds); }

    // A plan with two resources (a blank line between them), a task each
    // assigned, a blank task line, a task without assignment and a summary
    // task; saved once as the name given, so that it has its file.
    void BuildFixturePlan(const std::string& file);
    // Texts of the messages shown so far.
    std::vector<std::string> Shown() const;

    std::shared_ptr<orlan::ManualClock> clock_;

private:
    orlan::testkit::TemporaryFolder folder_{"orlan-plansave"};
    std::unique_ptr<orlan::ScopedClock> installedClock_;
    std::unique_ptr<orlan::project::ProjectObject> projectObject_;
};

}  // namespace ScheduleSync::testing
