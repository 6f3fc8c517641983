#include "SaveFlowFixture.h"

#include "OrlanShared/modDataAccessHandler.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "ScheduleSync/ScheduleSync.h"
#include "ScheduleSync/modMSPDataUpdateHandler.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Task.h"
#include "orlan/project/TimeScaled.h"

namespace ScheduleSync::testing {

namespace {
void ForgetComponentState() {
    ThisComponent().connection.reset();
    modMSPDataUpdateHandler::State() = {};
}
}  // namespace

SaveFlowTest::SaveFlowTest() : PlanSaveTest(orlan::testkit::TestDatabase::SqliteStorage::File) {
    clock_ = std::make_shared<orlan::ManualClock>(At(2026, 3, 2, 9, 30));
    installedClock_ = std::make_unique<orlan::ScopedClock>(clock_);
    ForgetComponentState();
    App().Quit();
    App().SetAddIn(nullptr);
    OrlanShared::modDataAccessHandler::SaveODBCDataSource(db.ConnectionString());
    App().SetAddIn(MakePlanSaveAddIn({"tester", 4242, "dd/mm/yyyy"}));
    projectObject_ = std::make_unique<orlan::project::ProjectObject>();
}

SaveFlowTest::~SaveFlowTest() {
    projectObject_.reset();
    App().Quit();
    App().SetAddIn(nullptr);
    ForgetComponentState();
}

void SaveFlowTest::BuildFixturePlan(const std::string& file) {
    App().NewPlan();
    orlan::project::SummaryInfoArgs info;
    info.start = orlan::Variant(At(2026, 3, 2));
    info.statusDate = orlan::Variant("NA");
    App().SetSummaryInfo(info);
    App().SetTaskField("Name", orlan::Variant("Design"), 1);
    App().SetTaskField("Name", orlan::Variant("Build"), 2);
    App().SetTaskField("Name", orlan::Variant("Review"), 4);
    App().SetResourceField("Name", orlan::Variant("Ann"), 1);
    App().SetResourceField("Name", orlan::Variant("Bob"), 3);
    const orlan::project::TaskList tasks = App().ActivePlan().Tasks();
    // Ann works Monday, Tuesday and Thursday; Wednesday holds 0 and is not staged.
    const orlan::project::Assignment design = tasks.Item(1).Assignments().Add(1);
    const orlan::Variant monday(At(2026, 3, 2)), thursday(At(2026, 3, 5));
    const double minutes[] = {480, 240, 0, 120};
    for (int day = 1; day <= 4; ++day) {
        design.TimeScaleData(monday, thursday, 8, orlan::project::pjTimescaleDays).Item(day).SetValue(minutes[day - 1]);
        design.TimeScaleData(monday, thursday, 16, orlan::project::pjTimescaleDays).Item(day).SetValue(480.0);
    }
    design.TimeScaleData(monday, monday, 32, orlan::project::pjTimescaleDays).Item(1).SetValue(12.5);
    tasks.Item(2).Assignments().Add(3, 0.5);
    App().SavePlanAs(PathOf(file));
}

std::vector<std::string> SaveFlowTest::Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : host.Messages()) texts.push_back(message.text);
    return texts;
}

}  // namespace ScheduleSync::testing
