// Finishing a review: the work of corrected hours, and moving the ticked day
// rows one stage forward or back in one transaction, every one or none.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ChargeStageMoves.h"
#include "OrlanShared/DeadlockRetry.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTimesheetApproval.h"
#include "Support.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/data/PlanCache.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace approval;
using namespace OrlanShared;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using modStringHandler::VariantToBoolean;
using orlan::Variant;
using orlan::data::Bound;
using orlan::data::BoundDay;
using orlan::data::Statement;

namespace {

// Day rows a statement moves or locks at most, so that the statement stays short.
constexpr std::size_t kMostDayRowsAStatement = 100;

// What ties a detail row to its summary row: week, employee, process, stage
// and currency, the texts compared without regard to case, as the database does.
using SummaryKey = std::tuple<double, std::string, long, long, std::string>;

// Nothing when a part is Null, which matches no row.
std::optional<SummaryKey> KeyOf(orlan::data::Recordset& row, const std::string& prefix) {
    auto value = [&](const char* column) { return row[prefix + column].Value(); };
    const Variant week = value("WeekEndDate"), employee = value("EmployeeNumber"), process = value("ProcessID"),
                  stage = value("StageID"), currency = value("CurrencyCode");
    for (const Variant* part : {&week, &employee, &process, &stage, &currency})
        if (part->IsNull()) return std::nullopt;
    return SummaryKey{orlan::CDate(week).Serial(), orlan::FoldCase(orlan::CStr(employee)), orlan::CLng(process),
                      orlan::CLng(stage), orlan::FoldCase(orlan::CStr(currency))};
}

// The stage a day row should move to could not be found: no run-time error,
// but the call cannot go on.
struct StageNotDetermined {};

}  // namespace

bool clsTimesheetApproval::pUpdateTimesheetApprovalWorkfileWork() {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        const double factor = WorkFactor();
        mstatement = "SELECT wkTimesheetApprovalDetail.wktdActualWork, wkTimesheetApprovalDetail.wktdActualWorkHours, "
                     "wkTimesheetApprovalDetail.wktdRemainingWork, wkTimesheetApprovalDetail.wktdRemainingWorkHours "
                     "FROM wkTimesheetApprovalDetail WHERE " + LogonCondition("wktd");
        rows.OpenDynamic(mstatement);
        if (rows.Empty()) return false;
        mstatement = "DELETE FROM wkTimesheetApproval WHERE " + LogonCondition("wkta");
        modDataAccessHandler::ExecuteSQL(component, mstatement);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            (*rows)["wktdActualWork"] = NzDouble((*rows)["wktdActualWorkHours"].Value()) * factor;
            const Variant remaining = (*rows)["wktdRemainingWorkHours"].Value();
            if (!remaining.IsNull()) (*rows)["wktdRemainingWork"] = orlan::CDbl(remaining) * factor;
            rows->Update();
        }
        rows.Close();
        // The flags are not rolled up again here: the caller asks for that.
        return GenerateApprovalSummary();
    } catch (...) {
        ReportFailure("-029", messages::kErrorUpdatingWorkfile);
        return false;
    }
}

void clsTimesheetApproval::pAcceptRejectTimesheets() {
    Component& component = ThisComponent();
    mbooSomeTimesheetsNotAccepted = false;
    mbooSomeTimesheetsNotRejected = false;
    support::ScopedRecordset summary(component);
    support::ScopedRecordset detail(component);
    // A call that fails moves nothing: every tick it was asked for is then one not carried out
    // (any, while the ticks are not yet read).
    bool acceptsAsked = true, rejectsAsked = true;
    const auto nothingMoved = [&] {
        mbooSomeTimesheetsNotAccepted = acceptsAsked;
        mbooSomeTimesheetsNotRejected = rejectsAsked;
    };
    try {
        // Summary rows with a tick on at least one detail row: flags True or Null.
        mstatement = "SELECT * FROM wkTimesheetApproval WHERE " + LogonCondition("wkTimesheetApproval.wkta") +
                     " AND (wkTimesheetApproval.wktaAccept <> 0 OR wkTimesheetApproval.wktaAccept IS NULL"
                     " OR wkTimesheetApproval.wktaReject <> 0 OR wkTimesheetApproval.wktaReject IS NULL)";
        summary.OpenReadOnly(mstatement);
        if (summary.Empty()) return;
        std::map<SummaryKey, int> ticked;
        acceptsAsked = rejectsAsked = false;
        for (; !summary->IsEOF(); summary->MoveNext()) {
            if (const std::optional<SummaryKey> key = KeyOf(*summary, "wkta")) ++ticked[*key];
            const auto someTicked = [&](const char* flag) {
                const Variant value = (*summary)[flag].Value();
                return value.IsNull() || VariantToBoolean(value);
            };
            acceptsAsked = acceptsAsked || someTicked("wktaAccept");
            rejectsAsked = rejectsAsked || someTicked("wktaReject");
        }
        summary.Close();
        // The stages of a project's process, and their sequences, are asked once a call.
        const orlan::data::AnswersKeptForRun lookUps(*component.connection);
        ChargeStageMoves stageMoves(component);
        // Any failure rolls every move of the call back; a deadlock's victim goes again from the start.
        RetryingDeadlocks(*component.connection, messages::kAcceptRejectStep, [&] {
            mbooSomeTimesheetsNotAccepted = false;
            mbooSomeTimesheetsNotRejected = false;
            component.connection->BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
            // Rows locked and moved by their key, an employee-week a statement: each shape planned once.
            orlan::data::PlanEachShapeOnce(*component.connection);
            // Every summary's ticked detail rows read at once, only what a move
            // needs of each; the moves read nothing they change, so they go
            // together at the end.
            mstatement = "SELECT wktdWeekEndDate, wktdEmployeeNumber, wktdItemNumber, wktdTodaysDate, wktdProjectCode, "
                         "wktdProcessID, wktdStageID, wktdCurrencyCode, wktdAccept, wktdReject "
                         "FROM wkTimesheetApprovalDetail WHERE " + LogonCondition("wkTimesheetApprovalDetail.wktd") +
                         " AND (wktdAccept <> 0 OR wktdReject <> 0) ORDER BY wktdProjectCode, wktdProcessID, wktdStageID";
            detail.OpenReadOnly(mstatement);
            std::vector<DayRowMove> moves;
            for (; !detail->IsEOF(); detail->MoveNext()) {
                const std::optional<SummaryKey> key = KeyOf(*detail, "wktd");
                const auto found = key ? ticked.find(*key) : ticked.end();
                // A row of two summary rows is reviewed with each.
                for (int i = 0; found != ticked.end() && i < found->second; ++i)
                    PlanDetailRowMoves(*detail, stageMoves, moves);
            }
            detail.Close();
            MoveDayRows(moves);
            component.connection->CommitTrans();
        });
    } catch (const StageNotDetermined&) {
        RollBackTransaction();
        nothingMoved();
        const std::string point = Point("-008");
        modErrorHandler::ReportError(component, point, point + messages::kErrorDeterminingStage + orlan::vbCrLf,
                                     ErrObject{}, orlan::data::ShownStatement(mstatement));
    } catch (...) {
        const ErrObject err = ErrFromCurrentException();
        RollBackTransaction();
        nothingMoved();
        const std::string point = Point("-007");
        modErrorHandler::ReportError(component, point,
                                     modErrorHandler::ErrorMessage(point, messages::kErrorUpdatingStage, err), err,
                                     orlan::data::ShownStatement(mstatement));
    }
}

void clsTimesheetApproval::RollBackTransaction() {
    Component& component = ThisComponent();
    try {
        if (component.connection && component.connection->TransactionLevel() > 0) component.connection->RollbackTrans();
    } catch (...) {
        ReportFailure("-030", messages::kErrorUpdatingStage);
    }
}

void clsTimesheetApproval::PlanDetailRowMoves(orlan::data::Recordset& detail, ChargeStageMoves& stageMoves,
                                              std::vector<DayRowMove>& moves) {
    auto value = [&](const char* column) { return detail[column].Value(); };
    const std::string project = NzString(value("wktdProjectCode"));
    const long process = orlan::CLng(value("wktdProcessID"));
    DayRowMove move;
    move.weekEndDate = orlan::CDate(value("wktdWeekEndDate"));
    move.employeeNumber = NzString(value("wktdEmployeeNumber"));
    move.itemNumber = orlan::CLng(value("wktdItemNumber"));
    move.todaysDate = orlan::CDate(value("wktdTodaysDate"));
    move.fromStage = orlan::CLng(value("wktdStageID"));
    if (VariantToBoolean(value("wktdAccept"))) {
        const std::optional<long> next = stageMoves.StageOfLine(StageDirection::Next, project, process, move.fromStage);
        if (!next) throw StageNotDetermined{};
        move.toStage = *next;
        move.accepting = true;
        moves.push_back(move);
    }
    if (VariantToBoolean(value("wktdReject"))) {
        const std::optional<long> previous =
            stageMoves.StageOfLine(StageDirection::Previous, project, process, move.fromStage);
        if (!previous) throw StageNotDetermined{};
        // Back to draft only while the employee's week is open for entry.
        const std::optional<long> sequence =
            modTimesheetApproval::StageSequence(ThisComponent(), kChargeProcess, process, *previous, mstatement);
        if (sequence && *sequence == stage::kDraft && IsEmployeeClosedForEntry(move.weekEndDate, move.employeeNumber)) {
            mbooSomeTimesheetsNotRejected = true;
            return;
        }
        move.toStage = *previous;
        move.accepting = false;
        moves.push_back(move);
    }
}

Statement clsTimesheetApproval::DayRowsCondition(const std::vector<DayRowMove>& moves) const {
    const DayRowMove& first = moves.front();
    Statement condition = "DAYSHEETDETAIL.\"Week End Date\" = " + BoundDay(first.weekEndDate) +
                          " AND DAYSHEETDETAIL.\"Employee Number\" = " + Bound(first.employeeNumber) + " AND (";
    for (std::size_t i = 0; i < moves.size(); ++i)
        condition += (i == 0 ? "" : " OR ") + ("(DAYSHEETDETAIL.\"Item Number\" = " + Bound(moves[i].itemNumber) +
                                               " AND DAYSHEETDETAIL.\"Todays Date\" = " +
                                               BoundDay(moves[i].todaysDate) + ")");
    return condition + ")";
}

void clsTimesheetApproval::MoveDayRows(std::vector<DayRowMove> moves) {
    if (moves.empty()) return;
    // In the lines' key order, as every operation over timesheet lines takes them.
    std::stable_sort(moves.begin(), moves.end(), [](const DayRowMove& a, const DayRowMove& b) {
        return std::tuple(a.weekEndDate.Serial(), orlan::FoldCase(a.employeeNumber), a.itemNumber,
                          a.todaysDate.Serial()) < std::tuple(b.weekEndDate.Serial(), orlan::FoldCase(b.employeeNumber),
                                                              b.itemNumber, b.todaysDate.Serial());
    });
    // The day rows of an employee-week that go from one stage to the same
    // next move in one statement; accepts go before rejects, as a row ticked
    // both ways is accepted first. A day row met twice goes again by itself.
    std::vector<std::vector<DayRowMove>> groups;
    for (const bool accepting : {true, false}) {
        // (week, employee, from, to) -> 1 + the group being filled.
        std::map<std::tuple<double, std::string, long, long>, std::size_t> filling;
        std::set<std::tuple<double, std::string, long, double>> met;
        for (const DayRowMove& move : moves) {
            if (move.accepting != accepting) continue;
            const double week = move.weekEndDate.Serial();
            if (!met.emplace(week, move.employeeNumber, move.itemNumber, move.todaysDate.Serial()).second) {
                groups.push_back({move});
                continue;
            }
            std::size_t& group = filling[{week, move.employeeNumber, move.fromStage, move.toStage}];
            if (group == 0 || groups[group - 1].size() == kMostDayRowsAStatement) {
                groups.emplace_back();
                group = groups.size();
            }
            groups[group - 1].push_back(move);
        }
    }
    // The rows' locks in key order first, then the moves, all sent together.
    std::vector<Statement> statements = DayRowLocks(moves);
    const std::size_t locks = statements.size();
    // A row another approver or process moved meanwhile stands elsewhere and is left there.
    for (const std::vector<DayRowMove>& group : groups) {
        mstatement = "UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = " + Bound(group.front().toStage) +
                     " WHERE " + DayRowsCondition(group) +
                     " AND DAYSHEETDETAIL.TimeApprovalChargeStageID = " + Bound(group.front().fromStage);
        statements.push_back(mstatement);
    }
    const std::vector<long> changed = ThisComponent().connection->ExecuteEach(statements);
    const std::vector<long> moved(changed.begin() + static_cast<std::ptrdiff_t>(locks), changed.end());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (moved[i] >= static_cast<long>(groups[i].size())) continue;
        // Those deleted meanwhile have nothing to move and nothing to say.
        const std::optional<Variant> standing =
            FirstValue("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE " + DayRowsCondition(groups[i]));
        if (!standing || orlan::CLng(*standing) <= moved[i]) continue;
        (groups[i].front().accepting ? mbooSomeTimesheetsNotAccepted : mbooSomeTimesheetsNotRejected) = true;
    }
}

std::vector<Statement> clsTimesheetApproval::DayRowLocks(const std::vector<DayRowMove>& moves) const {
    // One statement an employee-week (a hundred rows at most): a
    // condition over many employee-weeks is tested whole on every row it
    // finds, which costs the server more than the statements it saves.
    std::vector<Statement> locks;
    std::vector<DayRowMove> week;
    const auto lock = [&] {
        if (week.empty()) return;
        const Statement condition = DayRowsCondition(week);
        if (auto statement = TimesheetLineLock(*ThisComponent().connection, condition.sql, condition.parameters))
            locks.push_back(std::move(*statement));
        week.clear();
    };
    const auto sameLine = [](const DayRowMove& a, const DayRowMove& b) {
        return a.itemNumber == b.itemNumber && a.todaysDate.Serial() == b.todaysDate.Serial();
    };
    for (const DayRowMove& move : moves) {
        const bool sameWeek = !week.empty() && week.back().weekEndDate.Serial() == move.weekEndDate.Serial() &&
                              orlan::FoldCase(week.back().employeeNumber) == orlan::FoldCase(move.employeeNumber);
        if (sameWeek && sameLine(week.back(), move)) continue;  // accepted and rejected: one lock
        if (!sameWeek || week.size() == kMostDayRowsAStatement) lock();
        week.push_back(move);
    }
    lock();
    return locks;
}

bool clsTimesheetApproval::IsEmployeeClosedForEntry(orlan::Date weekEndDate, const std::string& employeeNumber) {
    const std::optional<Variant> open =
        FirstValue({"SELECT WeekEndTimeControl.wetcOpenFlag FROM WeekEndTimeControl "
                    "WHERE WeekEndTimeControl.wetcWeekEndDate = ? AND WeekEndTimeControl.wetcEmployeeNumber = ?",
                    {weekEndDate.DatePart(), employeeNumber}});
    return !(open && VariantToBoolean(*open));
}

}  // namespace HoursCapture
