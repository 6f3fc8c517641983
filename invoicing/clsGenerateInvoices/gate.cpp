// Before generation: whether the run holds lines and all of them are
// selected, and the moves of its lines to their next stage.
#include <set>
#include <tuple>
#include <vector>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/messages.h"
#include "Operations.h"
#include "OrlanShared/ChargeStageMoves.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"

namespace BillingEngine {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::Statement;

namespace {

void TellUserWhyNot(const char* text) { orlan::ui::MsgBox(text, orlan::ui::vbCritical + orlan::ui::vbOKOnly, messages::kTitle); }

// A project, process and stage: the lines at a stage of one project share their move.
using StageOfProject = std::tuple<std::string, long, long>;

// The run's lines of one project at one stage of one process, and how many.
struct StageGroup {
    // Kept as read, not converted, so that NULL stays distinct from an empty project or a zero
    // stage when Condition builds its test.
    Variant project, process, stage;
    long lines = 0;

    // Picks out exactly the lines that GROUP BY counted in this group. GROUP BY puts NULLs
    // together, but "= NULL" matches no row in SQL, so a NULL column needs IS NULL. For project
    // P1, process 3 and a NULL stage, the first two columns are compared with bound values and the
    // third becomes "TimeApprovalChargeStageID IS NULL".
    Statement Condition() const {
        return Matching("\"Project Code\"", project.IsNull() ? project : Variant(orlan::CStr(project))) + " AND " +
               Matching("TimeApprovalChargeProcessID", AsNumber(process)) + " AND " +
               Matching("TimeApprovalChargeStageID", AsNumber(stage));
    }

private:
    static Variant AsNumber(const Variant& value) { return value.IsNull() ? value : Variant(orlan::CLng(value)); }
    static Statement Matching(const std::string& column, const Variant& value) {
        return value.IsNull() ? Statement{column + " IS NULL", {}} : column + " = " + Bound(value);
    }
};

// Gives one entry for each combination of project, process and stage, or an empty vector if the
// run has no lines. The text is written into the caller's statement, so mstatement holds this
// query if opening it throws.
std::vector<StageGroup> ReadStageGroups(const Statement& runLines, Statement& statement) {
    const std::string columns = "\"Project Code\", TimeApprovalChargeProcessID, TimeApprovalChargeStageID";
    statement =
        "SELECT " + columns + ", COUNT(*) AS Lines FROM DAYSHEETDETAIL WHERE " + runLines + " GROUP BY " + columns;
    support::ScopedRecordset groups(ThisComponent());
    groups.OpenReadOnly(statement);
    std::vector<StageGroup> read;
    for (orlan::data::Recordset& row = *groups; !row.IsEOF(); row.MoveNext())
        read.push_back({row["Project Code"].Value(), row["TimeApprovalChargeProcessID"].Value(),
                        row["TimeApprovalChargeStageID"].Value(), orlan::CLng(row["Lines"].Value())});
    return read;
}

}  // namespace

bool clsGenerateInvoices::pOkToProceedWithInvoiceGeneration(std::int32_t lngInvoiceRunNumber,
                                                            const std::string& strInvoiceRunType) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimCheckingBeforeGeneration,
                                         support::Point(messages::kGenerateInvoicesCode, "-018"));
    if (!claim) return false;
    if (RunTypeRefused(lngInvoiceRunNumber, strInvoiceRunType)) return false;
    // The check is an argument of Released, so it runs to its end while the claim is still held,
    // and its answer is handed to the release.
    return claim->Released(IsTimesheetRunType(strInvoiceRunType) ? OkToProceedWithTimesheetRun(lngInvoiceRunNumber)
                                                                 : OkToProceedWithOrderItemRun(lngInvoiceRunNumber));
}

// The run number is bound, but table and companyColumn go straight into the SQL text, so callers
// must pass fixed names and never user input. With five rows flagged 1, 1, 0, NULL, 1 the result
// is 5 rows and 2 unselected: a NULL flag counts as not selected.
clsGenerateInvoices::RunRows clsGenerateInvoices::CountRunRows(const std::string& table,
                                                               const std::string& companyColumn, std::int32_t run) {
    // Both counts in one reading of the run's rows.
    mstatement = "SELECT COUNT(InvoiceRunID) AS CountOfInvoiceRunID, SUM(CASE WHEN SelectedForInvoiceGeneration = 0 "
                 "OR SelectedForInvoiceGeneration IS NULL THEN 1 ELSE 0 END) AS CountOfUnselected FROM " + table +
                 " WHERE InvoiceRunID = " + Bound(run) + " AND " + support::CompanyCondition(companyColumn);
    support::ScopedRecordset count(ThisComponent());
    count.OpenReadOnly(mstatement);
    // SUM over no rows is NULL while COUNT is 0, so only the second value needs the Nz conversion.
    return {orlan::CLng((*count)["CountOfInvoiceRunID"].Value()),
            modStringHandler::NzLong((*count)["CountOfUnselected"].Value())};
}

// The empty run has to be tested first: it has no unselected lines either, so the second test
// alone would let it pass.
bool clsGenerateInvoices::OkToProceedWithTimesheetRun(std::int32_t run) {
    const RunRows lines = CountRunRows("DAYSHEETDETAIL", "ProjectCompanyID", run);
    if (lines.rows == 0) {
        TellUserWhyNot(messages::kAssignTimesheets);
        return false;
    }
    if (lines.unselected != 0) {
        TellUserWhyNot(messages::kRemoveUnselectedTimesheets);
        return false;
    }
    return true;
}

// A run may hold items, billing schedules or both, so it counts as empty only when both tables
// have no rows. No items and three selected schedules pass; a single unselected row in either
// table refuses the run.
bool clsGenerateInvoices::OkToProceedWithOrderItemRun(std::int32_t run) {
    const RunRows items = CountRunRows("QuoteItemAC", "CompanyID", run);
    const RunRows schedules = CountRunRows("QuoteBillingScheduleAC", "CompanyID", run);
    if (items.rows == 0 && schedules.rows == 0) {
        TellUserWhyNot(messages::kAssignOrderItems);
        return false;
    }
    if (items.unselected != 0 || schedules.unselected != 0) {
        TellUserWhyNot(messages::kRemoveUnselectedOrderItems);
        return false;
    }
    return true;
}

bool clsGenerateInvoices::pOkToProceedWithInvoiceGeneration_BasedOnStartOptions(std::int32_t lngInvoiceRunNumber,
                                                                                const std::string& strInvoiceRunType) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimCheckingBeforeGeneration,
                                         support::Point(messages::kGenerateInvoicesCode, "-019"));
    if (!claim) return false;
    // The member holds this run's control only while the start options are checked, and is reset
    // before the answer is returned. Run types other than timesheet keep the initial true.
    mobjInvoiceRunControl = mobjInvoiceRunControls->pItem(lngInvoiceRunNumber);
    bool answer = true;
    if (IsTimesheetRunType(strInvoiceRunType)) answer = OkToProceedBasedOnTimesheetStartOptions(lngInvoiceRunNumber);
    mobjInvoiceRunControl.reset();
    return claim->Released(answer);
}

bool clsGenerateInvoices::OkToProceedBasedOnTimesheetStartOptions(std::int32_t /*run*/) {
    // No start option stops a run yet.
    return true;
}

// Moves the lines to the next stage of their project and process, group by group where possible.
// The && keeps the move from starting without a claim.
bool clsGenerateInvoices::pUpdateTimesheetStatusForInvoiceGeneration(std::int32_t lngInvoiceRunNumber) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimMovingTimesheetStages,
                                         support::Point(messages::kGenerateInvoicesCode, "-020"));
    return claim && claim->Released(MoveTimesheetStages(lngInvoiceRunNumber, false, "-007"));
}

// Differs from the method above in passing true: each line's stage then comes from
// SystemStageOfLine, and the lines are walked one by one.
bool clsGenerateInvoices::pUpdateTimesheetStatusForProcessTimesheets(std::int32_t lngInvoiceRunNumber) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimMovingTimesheetStages,
                                         support::Point(messages::kGenerateInvoicesCode, "-021"));
    return claim && claim->Released(MoveTimesheetStages(lngInvoiceRunNumber, true, "-008"));
}

// The moves share one CommittedStep, and an exception leaves before its Commit. False does not
// always mean that nothing moved: when some lines have no stage to go to, the others are still
// moved and committed, and the kept ones are reported. A run without lines returns true.
bool clsGenerateInvoices::MoveTimesheetStages(std::int32_t run, bool systemControlled, const char* step) {
    Component& component = ThisComponent();
    const std::string point = support::Point(messages::kGenerateInvoicesCode, step);
    std::string linesKept;
    // Many lines share a project, process and stage: their next stage is looked up once per call.
    ChargeStageMoves stageMoves(component);
    // A look-up that found no stage, answered already for one line of its group.
    std::set<StageOfProject> answeredOnce;
    // The lock, the group count, the walk and the UPDATE all use this one condition, so they work
    // on the same set of lines. Change it here and not in one of them.
    const Statement runLines = "InvoiceRunID = " + Bound(run) + " AND " + support::CompanyCondition("ProjectCompanyID");
    // Moves the run's lines one by one.
    auto walk = [&] {
        mstatement = "SELECT * FROM DAYSHEETDETAIL WHERE " + runLines;
        support::ScopedRecordset lines(component);
        lines.OpenDynamic(mstatement);
        for (orlan::data::Recordset& line = *lines; !line.IsEOF(); line.MoveNext()) {
            const std::string project = modStringHandler::NzString(line["Project Code"].Value());
            const long process = modStringHandler::NzLong(line["TimeApprovalChargeProcessID"].Value());
            const long current = modStringHandler::NzLong(line["TimeApprovalChargeStageID"].Value());
            // The key is built with the same Nz conversions as in the grouping below; otherwise
            // find would miss the groups recorded there.
            const auto answered = answeredOnce.find({project, process, current});
            std::optional<long> stage;
            if (systemControlled) {
                stage = stageMoves.SystemStageOfLine(line);
            } else if (answered != answeredOnce.end()) {
                // The grouping has already asked once for this group, and that answer serves one
                // line. Erasing it makes the group's remaining lines ask for themselves: for three
                // lines with no next stage, StageOfLine is called once in the grouping and twice
                // here, three calls for three lines. The stage stays empty, so this line is named
                // below.
                answeredOnce.erase(answered);
            } else {
                stage = stageMoves.StageOfLine(StageDirection::Next, project, process, current);
            }
            if (!stage) {
                // A line is never given stage 0: it keeps its stage and is named.
                linesKept += (linesKept.empty() ? "" : ", ") + orlan::CStr(line["Item Number"].Value()) + " of " +
                             modStringHandler::NzString(line["Employee Number"].Value());
                continue;
            }
            line["TimeApprovalChargeStageID"] = static_cast<std::int32_t>(*stage);
            line.Update();
        }
    };
    try {
        support::CommittedStep step(*component.connection);
        mstatement = runLines;
        // The lock comes before the groups are read, so the counts are taken after it.
        LockTimesheetLines(*component.connection, runLines.sql, runLines.parameters);
        if (systemControlled) {
            walk();
        } else {
            // Lines of one project at one stage of one process go to the same
            // next stage: one statement moves every group at once, each line
            // from the stage it had; a line that another logon moved since it
            // was counted is left alone and the count tells. A group with
            // nowhere to go is named line by line, as the lines are walked.
            const std::vector<StageGroup> groups = ReadStageGroups(runLines, mstatement);
            // Both texts grow by the same group conditions, and each Statement carries its
            // parameters along with its SQL, which keeps values and placeholders in step. Groups A
            // and B going to stages 5 and 6 give "CASE WHEN A THEN 5 WHEN B THEN 6 ELSE ... END",
            // limited by "(A OR B)".
            Statement moves, counted;
            long lines = 0;
            for (const StageGroup& group : groups) {
                const StageOfProject key{modStringHandler::NzString(group.project),
                                         modStringHandler::NzLong(group.process), modStringHandler::NzLong(group.stage)};
                const std::optional<long> next =
                    stageMoves.StageOfLine(StageDirection::Next, std::get<0>(key), std::get<1>(key), std::get<2>(key));
                // The 0 put into the CASE for such a group is never written: once a key is in
                // answeredOnce, the UPDATE is skipped and the lines are walked instead.
                if (!next) answeredOnce.insert(key);
                // The CASE takes its type from its ELSE, the stage column.
                moves += " WHEN " + group.Condition() + " THEN " + Bound(next.value_or(0));
                // The bracket opened by the first group is closed where the UPDATE is put
                // together. Without it, OR would bind more loosely than the run and company
                // condition and reach lines of other runs.
                counted += (counted.sql.empty() ? "(" : " OR ") + group.Condition();
                lines += group.lines;
            }
            // One group without a next stage sends the whole run through the walk, including
            // groups that could have moved together.
            if (!answeredOnce.empty()) {
                walk();
            } else if (!groups.empty()) {
                // Without groups there would be a CASE with no WHEN and an unclosed condition, so
                // an empty run issues no UPDATE.
                mstatement = "UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = CASE" + moves +
                             " ELSE TimeApprovalChargeStageID END WHERE " + runLines + " AND " + counted + ")";
                // Groups of 4 and 3 lines must give 7 updated rows. If 6 come back, the raise
                // jumps past the Commit to the catch below, so the step is not committed with a
                // line missing.
                if (component.connection->Execute(mstatement.sql, mstatement.parameters) != lines)
                    orlan::Raise(messages::kErrLinesChangedMeanwhile, messages::kLinesChangedMeanwhile);
            }
        }
        step.Commit();
    } catch (...) {
        ReportFailure(point, messages::kErrorUpdatingTimesheetStatus);
        return false;
    }
    // Reached after the commit, so the lines named here are the ones that kept their stage while
    // the rest have moved.
    if (linesKept.empty()) return true;
    ReportCondition(point, messages::kErrorUpdatingTimesheetStatus, messages::kLinesKeptStage + linesKept + ".");
    return false;
}

bool clsGenerateInvoices::pUpdateOrderItemStatusForInvoiceGeneration(std::int32_t lngInvoiceRunNumber,
                                                                     const std::string& strInvoiceRunType) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimMovingOrderItemStages,
                                         support::Point(messages::kGenerateInvoicesCode, "-022"));
    return claim && claim->Released(MoveOrderItemStages(lngInvoiceRunNumber, strInvoiceRunType, "-009"));
}

// Makes the same move as the method above; only the claim's point and the step code used in
// reports differ.
bool clsGenerateInvoices::pUpdateOrderItemStatusForProcessOrders(std::int32_t lngInvoiceRunNumber,
                                                                 const std::string& strInvoiceRunType) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimMovingOrderItemStages,
                                         support::Point(messages::kGenerateInvoicesCode, "-023"));
    return claim && claim->Released(MoveOrderItemStages(lngInvoiceRunNumber, strInvoiceRunType, "-010"));
}

// Each row's new stage is worked out from the stage it has now, together with its run and the run
// type. A second call therefore starts from what the first one wrote, so call it once for each
// intended move. A run with no rows in either table returns true.
bool clsGenerateInvoices::MoveOrderItemStages(std::int32_t run, const std::string& runType, const char* step) {
    Component& component = ThisComponent();
    const std::string point = support::Point(messages::kGenerateInvoicesCode, step);
    if (RunTypeRefused(run, runType)) return false;
    try {
        // One loop serves both tables because they share the columns used here: InvoiceRunID,
        // CompanyID and QuoteItemStageSequence. A table added to the list needs all three.
        for (const char* table : {"QuoteItemAC", "QuoteBillingScheduleAC"}) {
            mstatement = "SELECT * FROM " + std::string(table) + " WHERE InvoiceRunID = " + Bound(run) + " AND " +
                         support::CompanyCondition("CompanyID");
            support::ScopedRecordset items(component);
            items.OpenDynamic(mstatement);
            for (orlan::data::Recordset& item = *items; !item.IsEOF(); item.MoveNext()) {
                item["QuoteItemStageSequence"] = static_cast<std::int32_t>(
                    modQuoteOrderProcessing::GetNextSystemControlledOrderItemStage(
                        component, modStringHandler::NzLong(item["QuoteItemStageSequence"].Value()),
                        modStringHandler::NzLong(item["InvoiceRunID"].Value()), runType, Variant("")));
                item.Update();
            }
        }
        return true;
    } catch (...) {
        ReportFailure(point, messages::kErrorUpdatingOrderItemStatus);
        return false;
    }
}

}  // namespace BillingEngine
