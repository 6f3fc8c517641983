#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orlan/project/Project.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/value/Clock.h"

namespace orlan::project::testing {

// Every test starts with the application ended, a clean call log, no add-in,
// a scripted user interface, a fixed clock and a folder for its plan files.
class ProjectTest : public ::testing::Test {
protected:
    ProjectTest();
    ~ProjectTest() override;

    Application& App() { return Application::Instance(); }
    std::string PathOf(const std::string& file) const { return (folder_.Path() / file).string(); }

    // A project object holds the application for the test.
    std::unique_ptr<ProjectObject> projectObject_;
    std::shared_ptr<ui::ScriptedUserInterface> ui_ = std::make_shared<ui::ScriptedUserInterface>();

private:
    testkit::TemporaryFolder folder_{"orlan-project"};
    ui::ScopedUserInterface installedUi_{ui_};
    ScopedClock clock_{std::make_shared<ManualClock>(Date(DateSerial(2024, 3, 4).Serial() + 9.5 / 24))};
};

// Monday 4 March 2024 and the days after it, as dates.
Date Day(int year, int month, int day, int hour = 0, int minute = 0);
std::string Text(const Variant& value);

// Everything the object model shows of a plan, as text, so that two plans
// can be compared whole.
std::string DumpPlan(Plan plan, Date firstDay, Date lastDay);

// Records the events a plan's handler hears.
struct RecordingEvents : PlanEvents {
    std::vector<std::string> heard;
    bool cancelSave = false;
    bool cancelClose = false;
    bool cancelChange = false;
    void NewProject(Plan pj) override;
    void ProjectBeforeSave2(Plan pj, bool saveAsUi, EventInfo& info) override;
    void ProjectAfterSave() override;
    void ProjectBeforeClose2(Plan pj, EventInfo& info) override;
    void ProjectTaskNew(Plan pj, long id) override;
    void ProjectResourceNew(Plan pj, long id) override;
    void ProjectAssignmentNew(Plan pj, long id) override;
    void ProjectBeforeTaskChange2(Task tsk, const std::string& field, const Variant& newVal, EventInfo& info) override;
    void ProjectBeforeTaskDelete2(Task tsk, EventInfo& info) override;
};

// An add-in that hands each opened plan a recording handler and keeps a
// weak reference to each, so a test can see them released.
struct RecordingAddIn : AddIn {
    std::vector<std::string> opened;
    std::vector<std::weak_ptr<RecordingEvents>> handlers;
    std::shared_ptr<RecordingEvents> Last() const { return handlers.back().lock(); }
    std::shared_ptr<PlanEvents> PlanOpened(Plan pj) override;
};

}  // namespace orlan::project::testing
