// The plan details of a run's project items brought up to date from the
// mirrored plans: the items the logon's review rows stand for, or every
// project item of the run.
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

namespace {

// The run's project items of the run type's kind, narrowed to one item's
// calendar or employee when `key` is given; empty text for a run type
// whose items carry no plan read (the direct plan runs).
orlan::data::Statement RefreshedItemsCondition(const clsPlanRunControls& types, const std::string& runType,
                                               const prpprojects::PlanRowKey* key) {
    using orlan::data::Statement;
    // The add-calendar items are found by a null calendar, so the key's own calendar is not
    // compared even when a key is given.
    if (runType == types.pAddCalendar()) return {"ppriCalendarID IS NULL", {}};
    // With a key for calendar 7 the condition matches ppriCalendarID 7 alone; without one it takes
    // the run's items that carry a calendar. The value travels as a bound parameter beside the
    // text, so the two must stay in one Statement.
    if (runType == types.pChangeCalendarDetail() || runType == types.pDeleteCalendar())
        return key ? "ppriCalendarID = " + orlan::data::Bound(key->calendarID)
                   : Statement{"ppriCalendarID IS NOT NULL", {}};
    // These three run types work on items without an employee, so a key changes nothing here
    // either.
    if (runType == types.pAddResource() || runType == types.pProjectPlanning() || runType == types.pProjectAnalysis())
        return {"ppriEmployeeNumber IS NULL", {}};
    // Work runs are narrowed by employee but not by week, so one key covers that employee's items
    // for all the weeks of the project in the run.
    if (runType == types.pChangeResourceDetail() || runType == types.pDeleteResource() ||
        runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork())
        return key ? "ppriEmployeeNumber = " + orlan::data::Bound(key->employeeNumber)
                   : Statement{"ppriEmployeeNumber IS NOT NULL", {}};
    // The empty statement is a signal: both callers test its text and return true before they open
    // a transaction. Joining it into their SELECT would leave a dangling AND.
    return {};
}

// The plan details of the key; nothing, reported, when they could not be read.
std::optional<prpprojects::ProjectPlanDetails> RefreshedPlanDetails(const clsPlanRunControls& types,
                                                                     const std::string& runType,
                                                                     const prpprojects::PlanRowKey& key) {
    // The exception is caught here so that a failed read of one plan becomes an empty optional,
    // which callers can skip, and does not reach their own catch blocks and roll back other work.
    try {
        return prpprojects::ReadMSPProjectPlanDetails(types, runType, key);
    } catch (...) {
        // The statement is built again for the message because the read does not go through
        // mstatement, which still holds the caller's own query.
        modErrorHandler::ReportCurrentError(
            ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-011"),
            messages::kErrorReadingProjectPlanDetails,
            orlan::data::ShownStatement(prpprojects::PlanDetailsStatement(types, runType, key)));
        // An empty optional means the failure has already been reported, so callers must not
        // report it again.
        return std::nullopt;
    }
}

}  // namespace

// Returns true when the logon has at least one review row, whatever became of the single
// refreshes. False means either no rows or an error that was reported here.
bool clsPRPProjects::pRefreshProjectPlanDetailsViaWorkfile(std::int32_t lngRunNumber, const std::string& strRunType) {
    try {
        RunTypes();
        // The week is not selected because the refresh does not narrow by it.
        mstatement =
            "SELECT wkppProjectCode, wkppCalendarID, wkppEmployeeNumber FROM wkProjectPlanProjectsSelected WHERE " +
            prpprojects::ReviewLogonCondition("wkpp");
        // The keys are copied out first, so the review recordset is closed at the end of the inner
        // block, before the refreshes reuse mstatement and open transactions of their own.
        std::vector<prpprojects::PlanRowKey> rows;
        {
            support::ScopedRecordset review(ThisComponent());
            review.OpenReadOnly(mstatement);
            for (; !review->IsEOF(); review->MoveNext()) {
                orlan::data::Recordset& row = *review;
                rows.push_back({NzString(row["wkppProjectCode"].Value()),
                                modStringHandler::NzInteger(row["wkppCalendarID"].Value()),
                                NzString(row["wkppEmployeeNumber"].Value())});
            }
        }
        // The result is dropped on purpose of the loop: a refresh that fails has reported itself
        // and rolled back its own transaction, and the next row is still tried. With three rows
        // and a failure on the second, the first and third keep their new details.
        for (const prpprojects::PlanRowKey& row : rows)
            RefreshProjectPlanRunItem(lngRunNumber, strRunType, row.projectCode, row.employeeNumber, row.calendarID);
        return !rows.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-037"),
                                            messages::kErrorReconcilingProjectDetails,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Each call is its own unit of work. True means the items were written or the run type has nothing
// to refresh; false means the plan could not be read or the update was undone.
bool clsPRPProjects::RefreshProjectPlanRunItem(std::int32_t run, const std::string& runType, const std::string& project,
                                               const std::string& employee, std::int32_t calendarID) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    // Stays at -1 until BeginTrans succeeds, which is how the catch block knows whether there is a
    // transaction of this method to undo.
    long level = -1;
    try {
        const clsPlanRunControls& types = RunTypes();
        const prpprojects::PlanRowKey key{project, calendarID, employee};
        const orlan::data::Statement narrowed = RefreshedItemsCondition(types, runType, &key);
        if (narrowed.sql.empty()) return true;
        // The plan is read before the transaction opens, so a failed read needs no rollback and
        // the items are not held while the plan is looked up.
        const std::optional<prpprojects::ProjectPlanDetails> details = RefreshedPlanDetails(types, runType, key);
        // A plan that could not be read leaves the items as they were.
        if (!details) return false;
        // Kept in the member so that the catch block can show it. The parameters join in the order
        // of the text: project, then the narrowing value if there is one, then run.
        mstatement = "SELECT * FROM ProjectPlanRunItems WHERE ppriProjectCode = " + orlan::data::Bound(project) +
                     " AND " + narrowed + " AND ppriRunID = " + orlan::data::Bound(run);
        support::ScopedRecordset items(component);
        // Every item the row stands for (each week of a work run) takes the details together.
        level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        // The rows are edited through the recordset, so it is opened with an updatable cursor and
        // not with OpenReadOnly as the review is.
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            items.Ptr());
        for (; !items->IsEOF(); items->MoveNext()) {
            prpprojects::WriteRefreshedPlanDetails(*items, *details);
            items->Update();
        }
        // The recordset is closed before the commit, so no open cursor outlives the transaction it
        // was opened in.
        items.Close();
        connection.CommitTrans();
        return true;
    } catch (...) {
        // Rolls back only if this method's transaction is still open. If BeginTrans gave 1 and the
        // connection is already back at 0, a rollback would have nothing of ours to undo.
        if (level >= 0 && connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-039"),
                                            messages::kErrorRefreshingProjectPlanRunItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Starts from the run's items and not from the review, so it needs no review rows, and it reads a
// plan once per item because each may belong to another project.
bool clsPRPProjects::pRefreshProjectPlanDetailsViaPlanItems(std::int32_t lngRunNumber, const std::string& strRunType) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    long level = -1;
    try {
        const clsPlanRunControls& types = RunTypes();
        // The null key asks for the whole kind of items, such as all items with a calendar on a
        // change-calendar run.
        const orlan::data::Statement kind = RefreshedItemsCondition(types, strRunType, nullptr);
        if (kind.sql.empty()) return true;
        // Items without a project code are left out, since the plan is looked up by that code.
        mstatement = "SELECT * FROM ProjectPlanRunItems WHERE ppriProjectCode IS NOT NULL AND " + kind +
                     " AND ppriRunID = " + orlan::data::Bound(lngRunNumber);

        support::ScopedRecordset items(component);
        // The run's items are refreshed together; an item whose plan could not be read keeps its values.
        level = connection.BeginTrans(orlan::data::StatementFailures::UndoneAlone);
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            items.Ptr());
        for (; !items->IsEOF(); items->MoveNext()) {
            orlan::data::Recordset& item = *items;
            const prpprojects::PlanRowKey key{NzString(item["ppriProjectCode"].Value()),
                                              modStringHandler::NzInteger(item["ppriCalendarID"].Value()),
                                              NzString(item["ppriEmployeeNumber"].Value())};
            const std::optional<prpprojects::ProjectPlanDetails> details = RefreshedPlanDetails(types, strRunType, key);
            // The loop header still moves to the next item, so skipping cannot stall the loop.
            if (!details) continue;
            prpprojects::WriteRefreshedPlanDetails(item, *details);
            // Title and status are set explicitly on this path, before the same Update that saves
            // the plan details.
            item["ppriProjectTitle"] = details->projectTitle;
            item["ppriProjectStatus"] = details->projectStatus;
            item.Update();
        }
        items.Close();
        connection.CommitTrans();
        return true;
    } catch (...) {
        // An exception here undoes the items already updated in the loop: a failure while saving
        // the fifth also takes back the first four.
        if (level >= 0 && connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-038"),
                                            messages::kErrorReconcilingProjectDetailsViaItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
