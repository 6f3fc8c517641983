/*
 * Sets up plan runs in the database and lets tests carry them out, watch them and make them fail.
 * PlanRunUpdateTest writes runs, items and mirrored plans and holds the run update under test;
 * PlanRunExecutionTest adds complete plan items, timesheet lines and a recorded progress bar.
 * StatementRecorder and FailingStatement both work by placing a watcher on the connection for as
 * long as they are in scope, the one to note what is sent and the other to refuse one statement.
 * Parameters must be in the database before the run update is initialised, so a test that changes
 * them initialises it again.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "PlanUpdateFixture.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/StatementWatcher.h"

namespace ProjectScheduler::testing {

using orlan::Variant;

// These texts are stored in the run and item rows and passed to the run update as they stand. Case
// counts: cancelling a run of type "planning" is refused where "Planning" is accepted.
inline constexpr const char* kAddPlan = "Add Project Plan";
inline constexpr const char* kDeletePlan = "Delete Project Plan";
inline constexpr const char* kAddCalendar = "Add Calendar";
inline constexpr const char* kChangeCalendar = "Change Calendar Detail";
inline constexpr const char* kAddResource = "Add Resource";
inline constexpr const char* kActualWork = "Update Actual Work";
inline constexpr const char* kRemainingWork = "Update Remaining Work";
inline constexpr const char* kPlanningRun = "Planning";
inline constexpr const char* kAnalysisRun = "Analysis";

// A plan run update over mirrored plans kept in the test's own plan root,
// with room for five individual plans and three consolidated ones.
class PlanRunUpdateTest : public PlanUpdateTest {
protected:
    // The parameters are written before pInitializeUpdateProjects is called, so the update starts
    // with the limits of five and three. Direct editing of resource plans starts out allowed.
    void SetUp() override {
        Initialise();
        Execute("UPDATE ProjectOrlanParameters SET prapMaximumProjectsAllowedOpen = 5, "
                "prapMaximumProjectsAllowedConsolidation = 3, prapDisallowDirectEditOfResourcePlans = 0");
        runUpdate = std::make_unique<clsPRPUpdate>();
        runUpdate->pInitializeUpdateProjects(context);
    }
    // Lets go of the run update while the base fixture's database and host still stand.
    void TearDown() override { runUpdate.reset(); }

    // The extra columns are appended, not merged, so they should be ones that the default row does
    // not name already.
    std::int32_t AddRun(const std::string& type, const std::string& status = "10", const Row& more = {}) {
        Row row = {{"pprcType", type}, {"pprcStatus", status}, {"pprcLastUpdatedBySystemUserID", "planner"},
                   {"pprcDateTimeStarted", At(2025, 6, 1, 8, 0)}};
        row.insert(row.end(), more.begin(), more.end());
        Insert("ProjectPlanRunControl", row);
        // Answers the highest run number, which is the new run's as long as numbers grow with each
        // insert.
        return orlan::CLng(Scalar("SELECT MAX(pprcRunID) FROM ProjectPlanRunControl"));
    }
    // A Null code makes an item that is no project, such as a calendar or a resource, and leaves
    // the title Null too. Any other code gets the title "Fit-out", so "P1" matches the plan
    // "P1-Fit-out.MPP" that AddProjectPlan writes. The tick is a Variant because it may also be
    // Null, which the checks treat as not selected.
    void AddItem(std::int32_t run, const std::string& type, const Variant& code, const Variant& selected,
                 const Row& more = {}) {
        Row row = {{"ppriRunID", run}, {"ppriType", type}, {"ppriProjectCode", code},
                   {"ppriProjectTitle", code.IsNull() ? Variant::Null() : Variant("Fit-out")},
                   {"ppriSelectedFlag", selected}};
        row.insert(row.end(), more.begin(), more.end());
        Insert("ProjectPlanRunItems", row);
    }
    // The project's mirrored plan, closed unless counts are given.
    void AddProjectPlan(long planID, const std::string& code, int readOnly = 0, int readWrite = 0,
                        const Variant& pool = Variant::Null(), bool isPool = false) {
        // The row must be there before the update below sets its counts. A read-only count above 0
        // makes the plan open; a read-write count above 0 makes it locked.
        AddPlanRow(planID, code + "-Fit-out.MPP", code, pool, isPool);
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_ONLY = " + std::to_string(readOnly) +
                ", PROJ_READ_WRITE = " + std::to_string(readWrite) + " WHERE PROJ_ID = " + std::to_string(planID));
    }
    // The texts of the boxes shown, first line only.
    std::vector<std::string> Shown() {
        // A text without a line break is taken whole, since find then answers npos and substr runs
        // to the end. The boxes add up over a test, so the list holds those of earlier calls too.
        std::vector<std::string> heads;
        for (const auto& message : host.Ui().Messages())
            heads.push_back(message.text.substr(0, message.text.find("\r\n")));
        return heads;
    }
    // Answers an empty text when no box was shown, so a comparison fails cleanly instead of
    // reading past an empty list.
    std::string LastText() { return host.Ui().Messages().empty() ? "" : host.Ui().Messages().back().text; }
    long Count(const std::string& sql) { return orlan::CLng(Scalar(sql)); }

    std::unique_ptr<clsPRPUpdate> runUpdate;
};

// What a progress bar was told: its widths, its steps and its texts.
class ProgressRecorder : public CommonKit::clsProgressBarEvents {
public:
    // The step count comes by reference, but the recorder leaves it as it was, so recording does
    // not alter the run.
    void SetProgressBarWidth(std::int32_t& steps) override { widths.push_back(steps); }
    void UpdateProgressBar(std::int32_t&) override {
        ++increments;
        // The step is counted before the callback runs, so the callback sees the count with its
        // own step in it. The check is needed because calling an empty std::function throws.
        if (onStep) onStep();
    }
    void DisplayProgressKeyField(std::string&, std::string& text) override { texts.push_back(text); }

    std::vector<std::int32_t> widths;
    long increments = 0;
    std::vector<std::string> texts;
    // Called at every step, e.g. to move a manual clock on.
    std::function<void()> onStep;
};

// The statements a connection sends while it is in scope, in order, each
// with its values in their places.
class StatementRecorder {
public:
    // Recording starts at once, so rows inserted before the recorder is made do not appear in it.
    explicit StatementRecorder(orlan::data::ConnectionPtr connection)
        : connection_(std::move(connection)), watcher_(std::make_shared<Watcher>()) {
        connection_->SetStatementWatcher(watcher_);
    }
    // Clears the connection's watcher instead of putting an earlier one back. A recorder and a
    // FailingStatement on the same connection should therefore not overlap.
    ~StatementRecorder() { connection_->SetStatementWatcher(nullptr); }
    // A copy would clear the watcher on its own destruction while the first recorder was still in
    // use.
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    // The reference is into the watcher's list: it grows with further statements and must not
    // outlive the recorder.
    const std::vector<std::string>& All() const { return watcher_->sent; }
    // The statements holding every one of the pieces.
    std::vector<std::string> Holding(std::initializer_list<std::string> pieces) const {
        // Keeps the order of sending. With no pieces given, every statement counts as holding
        // them.
        std::vector<std::string> found;
        for (const std::string& sql : watcher_->sent) {
            bool all = true;
            for (const std::string& piece : pieces) all = all && sql.find(piece) != std::string::npos;
            if (all) found.push_back(sql);
        }
        return found;
    }
    // Where the first statement holding the piece stands; -1 when none does.
    long IndexOf(const std::string& piece) const {
        // Meant for checking order: two positions compared show which statement went first. Check
        // for -1 as well, since a missing statement would otherwise look like the earliest.
        for (std::size_t index = 0; index < watcher_->sent.size(); ++index)
            if (watcher_->sent[index].find(piece) != std::string::npos) return static_cast<long>(index);
        return -1;
    }

private:
    struct Watcher : orlan::data::StatementWatcher {
        // A statement without values takes the same path with an empty list, so recording happens
        // in one place.
        bool Allow(std::string_view sql) override { return AllowStatement(sql, {}); }
        bool AllowStatement(std::string_view sql, const std::vector<orlan::Variant>& values) override {
            // The values are filled in before storing, so a test can search for a run number even
            // when it was sent as a parameter. Answering true lets the statement go on to the
            // database.
            sent.push_back(orlan::data::ShownStatement(sql, values));
            return true;
        }
        std::vector<std::string> sent;
    };
    orlan::data::ConnectionPtr connection_;
    std::shared_ptr<Watcher> watcher_;
};

// Makes the first statement holding the piece (in its text or with its
// values in their places) fail, as a failing database statement does, while
// it is in scope; the others go through.
class FailingStatement {
public:
    FailingStatement(orlan::data::ConnectionPtr connection, std::string piece)
        : connection_(std::move(connection)), watcher_(std::make_shared<Watcher>(std::move(piece))) {
        connection_->SetStatementWatcher(watcher_);
    }
    // Statements go through again from here on, whether or not the piece was ever met.
    ~FailingStatement() { connection_->SetStatementWatcher(nullptr); }
    FailingStatement(const FailingStatement&) = delete;
    FailingStatement& operator=(const FailingStatement&) = delete;

    // Tells a test that the statement was in fact reached; without it, a mistyped piece would go
    // unnoticed.
    bool Failed() const { return watcher_->failed; }

private:
    struct Watcher : orlan::data::StatementWatcher {
        explicit Watcher(std::string text) : piece(std::move(text)) {}
        bool Allow(std::string_view sql) override { return AllowStatement(sql, {}); }
        bool AllowStatement(std::string_view sql, const std::vector<orlan::Variant>& values) override {
            // After the one failure everything passes, a repeat of the same statement included, so
            // what the code does in response to the failure can still reach the database.
            if (failed) return true;
            // The plain text is searched first, and the text with values filled in only when there
            // are values. A piece that contains a value can be found by the second search alone if
            // the value was sent as a parameter.
            if (sql.find(piece) == std::string_view::npos &&
                (values.empty() || orlan::data::ShownStatement(sql, values).find(piece) == std::string::npos))
                return true;
            failed = true;
            return false;
        }
        std::string piece;
        bool failed = false;
    };
    orlan::data::ConnectionPtr connection_;
    std::shared_ptr<Watcher> watcher_;
};

// Runs carried out: project plans added and deleted, work written, plans
// opened for planning, and the run's record and timesheet stamps.
class PlanRunExecutionTest : public PlanRunUpdateTest {
protected:
    // Fills the plan columns that a run needs to create a plan. The template is only named here; a
    // test that needs the file must write Template.mpt itself. Passing true for pool marks the
    // item as a resource pool to be.
    void AddPlanItem(std::int32_t run, const std::string& type, const std::string& code, bool selected,
                     const Variant& pool = false) {
        AddItem(run, type, code, selected,
                {{"ppriPlanScheduleFrom", 1}, {"ppriPlanStartDate", D(2025, 7, 1)},
                 {"ppriPlanFinishDate", D(2025, 9, 30)}, {"ppriPlanCurrentDate", D(2025, 6, 15)},
                 {"ppriPlanStatusDate", D(2025, 6, 15)}, {"ppriPlanCalendarID", 0},
                 {"ppriPlanCalendarName", "Standard"}, {"ppriPlanShareResources", false},
                 {"ppriPlanResourcePoolName", ""}, {"ppriPlanResourcePoolTakesPrecedence", false},
                 {"ppriPlanPriority", 500}, {"ppriPlanProjectTemplateFilename", PathOf("Template.mpt")},
                 {"ppriPlanIsToBeResourcePool", pool}});
    }
    // The run must exist, as the first row is taken without a check for an empty result.
    Values RunRow(std::int32_t run) {
        return orlan::testkit::ReadRows(db.Connection(),
                                        "SELECT pprcStatus, pprcNoOfProjectRecords, pprcNoOfTimesheetRecords, "
                                        "pprcNoOfEmployeeRecords, pprcNoOfCalendarRecords, pprcPercentComplete, "
                                        "pprcDateTimeStarted, pprcDateTimeCompleted, pprcLastUpdatedDateTime, "
                                        "pprcLastUpdatedBySystemUserID, pprcUpdateDuration FROM ProjectPlanRunControl "
                                        "WHERE pprcRunID = " + std::to_string(run))
            .at(0);
    }
    // A run update of its own, so that it takes a fresh progress bar.
    std::shared_ptr<ProgressRecorder> FreshRunUpdate() {
        // The replacement starts without a progress bar and is initialised from the database
        // again, so parameters changed since SetUp take effect as well.
        runUpdate = std::make_unique<clsPRPUpdate>();
        runUpdate->pInitializeUpdateProjects(context);
        return WatchProgress();
    }
    // A progress bar on the run update that tells the recorder what it is told.
    std::shared_ptr<ProgressRecorder> WatchProgress() {
        // The caller keeps the recorder to read it after the run, or sets onStep on it before the
        // run starts.
        auto recorder = std::make_shared<ProgressRecorder>();
        auto bar = std::make_shared<CommonKit::clsProgressBar>();
        bar->SetEvents(recorder);
        runUpdate->pSetProgressBar(bar);
        return recorder;
    }
    std::string Status(std::int32_t run) { return orlan::CStr(Scalar(
        "SELECT pprcStatus FROM ProjectPlanRunControl WHERE pprcRunID = " + std::to_string(run))); }
    std::int32_t AddLine(const std::string& employee, const std::string& project, double hours,
                         orlan::Date day = D(2025, 6, 3), long taskUID = 11, const Variant& remaining = Variant::Null()) {
        // The default day, Tuesday 3 June 2025, lies in the week ending Sunday 8 June that is
        // written here. Hours remaining are Null unless given, which is not the same as 0 hours
        // left.
        Insert("DAYSHEETDETAIL", {{"Week End Date", D(2025, 6, 8)}, {"Employee Number", employee},
                                  {"Item Number", Count("SELECT COUNT(*) FROM DAYSHEETDETAIL") + 1},
                                  {"Todays Date", day}, {"Project Code", project}, {"Hours", hours},
                                  {"HoursRemaining", remaining}, {"MSP_TASK_UID", taskUID}});
        return static_cast<std::int32_t>(Count("SELECT MAX(TimesheetUniqueID) FROM DAYSHEETDETAIL"));
    }
    void AddTimesheetItem(std::int32_t run, const std::string& type, std::int32_t line, const std::string& employee,
                          const std::string& project) {
        // Employee and project are not looked up from the line, so the caller must pass the same
        // ones as to AddLine. The item is always ticked and carries the same week end as AddLine's
        // rows.
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", run}, {"pprtType", type}, {"pprtProjectCode", project},
                                                {"pprtEmployeeNumber", employee}, {"pprtWeekEndDate", D(2025, 6, 8)},
                                                {"pprtSelectedFlag", true}, {"pprtTimesheetUniqueID", line}});
    }
};

}  // namespace ProjectScheduler::testing
