// The period-end adjustments of accruals and prepayments: the chain of
// procedures that settles the period's ledgers and lists the projects to
// update, then each project's update, all in one transaction. A step that
// fails is reported, nothing after it runs and the whole chain is undone;
// the run then answers False.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "Support.h"
#include "orlan/data/Command.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using orlan::data::Command;

namespace {

// Ten minutes, the limit for every step of the chain but two, including each single project's
// update.
constexpr long kAdjustmentTimeoutSeconds = 600;
// Thirty minutes, for pulling forward the generated accruals and for un-posting the sales files.
constexpr long kLongAdjustmentTimeoutSeconds = 1800;
// Project codes travel at the width of the project's code column.
constexpr long kProjectCodeSize = 20;

}  // namespace

// Runs one procedure with the arguments in the order of the list. With rOutput given, the last
// argument is declared as an output and its value is copied there after the call; the list must
// then hold at least one argument. A failure is reported here and answered with False, so callers
// just stop and need not report it again.
bool clsPeriodEndProcessing::RunAdjustmentProcedure(const char* procedure, const char* step, long timeoutSeconds,
                                                    const std::vector<AdjustmentArgument>& arguments,
                                                    bool withDetail, orlan::Variant* rOutput) {
    OrlanShared::Component& component = ThisComponent();
    try {
        Command command;
        command.ActiveConnection = component.connection;
        command.CommandText = procedure;
        command.CommandType = orlan::data::adCmdStoredProc;
        command.CommandTimeout = timeoutSeconds;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const AdjustmentArgument& argument = arguments[i];
            // Position alone decides which argument is the output. The project list step passes 13
            // arguments, so the one at index 12 is the output and the 12 before it are inputs. An
            // argument added after it would take over that role.
            const bool output = rOutput && i + 1 == arguments.size();
            command.Parameters().Append(Command::CreateParameter(
                argument.name, argument.type, output ? orlan::data::adParamOutput : orlan::data::adParamInput,
                argument.size, argument.value));
        }
        command.Execute();
        // Assigned after Execute has succeeded, so a failed call leaves the caller's variant as it
        // was.
        if (rOutput) *rOutput = command.Parameters()[arguments.back().name].Value;
        return true;
    } catch (...) {
        const std::string text = std::string(":- Error Executing '") + procedure + "' Stored Procedure.\r\n";
        // The detail is the statement last stored in mstatement, not the procedure call, whose
        // name is already in the text. Without withDetail the report carries no statement.
        OrlanShared::modErrorHandler::ReportCurrentError(
            component, Point(step), text, withDetail ? std::optional<std::string>(
                             orlan::data::ShownStatement(mstatement)) : std::nullopt);
        return false;
    }
}

// The nine arguments that the adjustment procedures share. Their order matters to the callers:
// RunAdjustmentChain takes the first two, user and process, by position. Each call returns a new
// list, which the caller may extend freely.
std::vector<clsPeriodEndProcessing::AdjustmentArgument> clsPeriodEndProcessing::AdjustmentContext(
    const std::string& year, const std::string& period, orlan::Date start, orlan::Date end,
    const std::string& previousYear, const std::string& previousPeriod) const {
    const OrlanShared::Component& component = ThisComponent();
    return {{"@SystemUserId", orlan::data::adVarChar, 30, component.vstrSystemUserID},
            {"@SystemPID", orlan::data::adInteger, 0, static_cast<std::int32_t>(component.vlngPID)},
            {"@lngCompanyID", orlan::data::adInteger, 0, component.vlngCompanyID},
            {"@strCurrentYear", orlan::data::adVarChar, 4, year},
            {"@strCurrentPeriod", orlan::data::adVarChar, 2, period},
            {"@dteCurrentPeriodStartDate", orlan::data::adDate, 0, start},
            {"@dteCurrentPeriodEndDate", orlan::data::adDate, 0, end},
            {"@strPreviousYear", orlan::data::adVarChar, 4, previousYear},
            {"@strPreviousPeriod", orlan::data::adVarChar, 2, previousPeriod}};
}

// Takes the period from the members, so these must be in place first. CalculatePeriodAdjustments
// sees to that by setting up the posting period and fetching its dates before the chain starts.
std::vector<clsPeriodEndProcessing::AdjustmentArgument> clsPeriodEndProcessing::RunAdjustmentContext() const {
    return AdjustmentContext(mstrCurrentYear, mstrCurrentPeriod, mdteCurrentPeriodStartDate, mdteCurrentPeriodEndDate,
                             mstrPreviousYear, mstrPreviousPeriod);
}

// For the procedures that take the shared arguments and a project code, and nothing else. The
// context must therefore arrive without the debtor and creditor choices that other steps append.
bool clsPeriodEndProcessing::RunManualAccrualProcedure(const char* procedure, const char* step, bool withDetail,
                                                       const std::vector<AdjustmentArgument>& context,
                                                       const std::string& strProjectCode) {
    // A copy, because the chain passes the same context to later steps, which must not find this
    // project code in it.
    std::vector<AdjustmentArgument> arguments = context;
    arguments.push_back({"@strProjectCode", orlan::data::adVarChar, kProjectCodeSize, strProjectCode});
    return RunAdjustmentProcedure(procedure, step, kAdjustmentTimeoutSeconds, arguments, withDetail);
}

namespace {

// The two lists must be different objects: inserting a vector's own range into itself is
// undefined, as the insertion may move the elements being read.
template <typename List>
void AppendAll(List& to, const List& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// Called by the front-end on its own, a member claims the period end as any
// step of it does; called by the adjustment run, it holds the run's claim.
#define ORLAN_MANUAL_ACCRUAL_MEMBER(member, procedure, step, doing, claimStep)                                      \
    bool clsPeriodEndProcessing::member(const std::string& vstrCurrentYear, const std::string& vstrCurrentPeriod,   \
                                        orlan::Date vdteCurrentPeriodStartDate, orlan::Date vdteCurrentPeriodEndDate, \
                                        const std::string& vstrPreviousYear, const std::string& vstrPreviousPeriod,   \
                                        const std::string& vstrProjectCode) {                                         \
        auto claim = ClaimPeriodEnd(DoingOnPeriod(doing, vstrCurrentYear, vstrCurrentPeriod), claimStep);             \
        if (!claim) return false;                                                                                     \
        return claim->Released(RunManualAccrualProcedure(                                                             \
            procedure, step, false,                                                                                   \
            AdjustmentContext(vstrCurrentYear, vstrCurrentPeriod, vdteCurrentPeriodStartDate,                        \
                              vdteCurrentPeriodEndDate, vstrPreviousYear, vstrPreviousPeriod),                        \
            vstrProjectCode));                                                                                        \
    }

// Each use defines one member with its own procedure, its step code for a failed call and another
// code for the claim. The period comes from the arguments and not from the members, so the
// front-end can name it. A claim that is refused answers False, which also stops the chain when
// the call came from there. Their failures are reported without a statement.
ORLAN_MANUAL_ACCRUAL_MEMBER(spORLAN_SYSMD019_ReconcileRogueDebtorsMANUALAccruals,
                            messages::kReconcileRogueDebtorsProcedure, "-SP21",
                            messages::kClaimReconcilingDebtorManualAccruals, "-171")
ORLAN_MANUAL_ACCRUAL_MEMBER(spORLAN_SYSMD019_ReconcileRogueCreditorsMANUALAccruals,
                            messages::kReconcileRogueCreditorsProcedure, "-SP22",
                            messages::kClaimReconcilingCreditorManualAccruals, "-172")
ORLAN_MANUAL_ACCRUAL_MEMBER(spORLAN_SYSMD019_PullForwardPriorDebtorsMANUALAccruals,
                            messages::kPullForwardDebtorsProcedure, "-SP23",
                            messages::kClaimPullingForwardDebtorManualAccruals, "-173")
ORLAN_MANUAL_ACCRUAL_MEMBER(spORLAN_SYSMD019_PullForwardPriorCreditorsMANUALAccruals,
                            messages::kPullForwardCreditorsProcedure, "-SP24",
                            messages::kClaimPullingForwardCreditorManualAccruals, "-174")
#undef ORLAN_MANUAL_ACCRUAL_MEMBER

bool clsPeriodEndProcessing::pPostDebtorAdjustments(const std::string& strProjectCode) {
    // The code and text given here are for an exception that reaches StartPeriodAdjustments. Steps
    // that fail inside the chain report under codes of their own.
    return StartPeriodAdjustments(true, strProjectCode, "-087", messages::kErrorProcessingDebtorAdjustments);
}

bool clsPeriodEndProcessing::pPostCreditorAdjustments(const std::string& strProjectCode) {
    return StartPeriodAdjustments(false, strProjectCode, "-102", messages::kErrorProcessingCreditorAdjustments);
}

// Common to both posting entries: claims the period end, sets up the posting period and runs the
// adjustments for one side. Nothing is set up or changed unless the claim is granted. The number
// of projects is left in mdblProjectsProcessed.
bool clsPeriodEndProcessing::StartPeriodAdjustments(bool booProcessDebtors, const std::string& strProjectCode,
                                                    const char* step, const char* text) {
    auto claim = ClaimPeriodEnd(booProcessDebtors ? messages::kClaimPostingDebtorAdjustments
                                                  : messages::kClaimPostingCreditorAdjustments,
                                booProcessDebtors ? "-164" : "-167");
    if (!claim) return false;
    try {
        // Has to come before the calculation, whose arguments are the current year and period held
        // in the members.
        if (!SetUpPostingPeriod("", "")) return false;
        // One flag yields both choices: True gives debtors without creditors, False gives
        // creditors without debtors. The year, period and count are passed by reference, so the
        // callee works on the members themselves and not on copies of them.
        return claim->Released(CalculatePeriodAdjustments(mstrCurrentYear, mstrCurrentPeriod, booProcessDebtors,
                                                          !booProcessDebtors, strProjectCode, mdblProjectsProcessed));
    } catch (...) {
        ReportFailure(step, text);
        return false;
    }
}

// Prepares the period and runs the chain in one transaction. The two sides are separate flags, so
// a caller may ask for both in one run. False stands for a cancel, a set-up or step that failed,
// or an exception; rdblProjectsProcessed is then unchanged.
bool clsPeriodEndProcessing::CalculatePeriodAdjustments(const std::string& strFinancialYear,
                                                        const std::string& strFinancialPeriod, bool booProcessDebtors,
                                                        bool booProcessCreditors, const std::string& strProjectCode,
                                                        double& rdblProjectsProcessed) {
    OrlanShared::Component& component = ThisComponent();
    // A cancel left set by an earlier posting stops the run before it starts: nothing is adjusted.
    if (mbooCancelProcessing) return false;
    try {
        DisplayProgress(messages::kPreparingAdjustments, "");
        if (!SetUpPostingPeriod(strFinancialYear, strFinancialPeriod)) return false;
        // Runs after the set-up because it looks the dates up by the members' year and period. The
        // dates it stores are those RunAdjustmentContext hands to the procedures.
        OrlanShared::modCalendarHandling::GetStartEndDatesForYearPeriodViaSP(
            component, mstrCurrentYear, mstrCurrentPeriod, mdteCurrentPeriodStartDate, mdteCurrentPeriodEndDate);

        // The chain is one transaction: the sales files are un-posted and
        // posted again together, so a step that fails leaves the period's
        // figures as they were instead of half adjusted.
        double projects = rdblProjectsProcessed;
        // The chain counts into a local copy, so that work which is undone leaves no trace in the
        // caller's figure. If the count was 12 and a run over 40 projects fails at the fifth, it
        // is still 12 afterwards.
        if (!InOneTransaction([&] {
                return RunAdjustmentChain(booProcessDebtors, booProcessCreditors, strProjectCode, projects);
            }))
            return false;
        rdblProjectsProcessed = projects;
        return true;
    } catch (...) {
        // Catches what is thrown, such as a project flag without a value. A step that merely
        // answered False has been reported already and returned above.
        ReportFailure("-EOP1", messages::kErrorPerformingAdjustments);
        return false;
    }
}

// The steps in their fixed order: clear the work files, pull the generated accruals forward, treat
// the manual accruals of each chosen side, un-post the sales files, list the projects and update
// them one by one. It opens no transaction itself and relies on the caller's, so it must not be
// called outside one: False after a later step counts on the earlier ones being undone.
bool clsPeriodEndProcessing::RunAdjustmentChain(bool booProcessDebtors, bool booProcessCreditors,
                                                const std::string& strProjectCode, double& rdblProjectsProcessed) {
    OrlanShared::Component& component = ThisComponent();
    const std::vector<AdjustmentArgument> context = RunAdjustmentContext();
    // Kept apart from the context because the steps do not all place them alike, and the manual
    // accrual steps do not take them at all.
    const std::vector<AdjustmentArgument> choices{
        {"@booProcessDebtors", orlan::data::adBoolean, 0, booProcessDebtors},
        {"@booProcessCreditors", orlan::data::adBoolean, 0, booProcessCreditors}};
    const AdjustmentArgument project{"@strProjectCode", orlan::data::adVarChar, kProjectCodeSize, strProjectCode};

    // Just the user and the process, the first two of the context, followed by the choices.
    // Reordering AdjustmentContext would silently change what is sent here.
    std::vector<AdjustmentArgument> clear(context.begin(), context.begin() + 2);
    AppendAll(clear, choices);
    if (!RunAdjustmentProcedure(messages::kClearAdjustmentWorkfilesProcedure, "-SP04", kAdjustmentTimeoutSeconds,
                                clear, true))
        return false;

    std::vector<AdjustmentArgument> generated = context;
    // The project goes before the choices in this step, while un-posting has it after them. Each
    // list is built separately to keep its own order.
    generated.push_back(project);
    AppendAll(generated, choices);
    if (!RunAdjustmentProcedure(messages::kPullForwardGeneratedAccrualsProcedure, "-SP13",
                                kLongAdjustmentTimeoutSeconds, generated, true))
        return false;

    // The && runs the three steps from left to right and stops at the first that fails: rogue
    // accruals are deleted, then reconciled, then the prior ones pulled forward. The last two are
    // the members the front-end can also call, here given the run's own period.
    if (booProcessDebtors &&
        !(RunManualAccrualProcedure(messages::kPreDeleteRogueDebtorsProcedure, "-SP14", true, context,
                                    strProjectCode) &&
          spORLAN_SYSMD019_ReconcileRogueDebtorsMANUALAccruals(mstrCurrentYear, mstrCurrentPeriod,
                                                                mdteCurrentPeriodStartDate, mdteCurrentPeriodEndDate,
                                                                mstrPreviousYear, mstrPreviousPeriod, strProjectCode) &&
          spORLAN_SYSMD019_PullForwardPriorDebtorsMANUALAccruals(mstrCurrentYear, mstrCurrentPeriod,
                                                                  mdteCurrentPeriodStartDate, mdteCurrentPeriodEndDate,
                                                                  mstrPreviousYear, mstrPreviousPeriod,
                                                                  strProjectCode)))
        return false;
    // The same three steps for creditors, after those for debtors when both are chosen. With
    // neither flag set, both blocks are skipped and the chain goes on.
    if (booProcessCreditors &&
        !(RunManualAccrualProcedure(messages::kPreDeleteRogueCreditorsProcedure, "-SP15", true, context,
                                    strProjectCode) &&
          spORLAN_SYSMD019_ReconcileRogueCreditorsMANUALAccruals(
              mstrCurrentYear, mstrCurrentPeriod, mdteCurrentPeriodStartDate, mdteCurrentPeriodEndDate,
              mstrPreviousYear, mstrPreviousPeriod, strProjectCode) &&
          spORLAN_SYSMD019_PullForwardPriorCreditorsMANUALAccruals(
              mstrCurrentYear, mstrCurrentPeriod, mdteCurrentPeriodStartDate, mdteCurrentPeriodEndDate,
              mstrPreviousYear, mstrPreviousPeriod, strProjectCode)))
        return false;

    std::vector<AdjustmentArgument> unpost = context;
    AppendAll(unpost, choices);
    unpost.push_back(project);
    if (!RunAdjustmentProcedure(messages::kUnPostSalesFilesProcedure, "-SP16", kLongAdjustmentTimeoutSeconds, unpost,
                                true))
        return false;

    std::vector<AdjustmentArgument> build = context;
    AppendAll(build, choices);
    build.push_back({"@strPostThisProjectCodeOnly", orlan::data::adVarChar, kProjectCodeSize, strProjectCode});
    // Must stay last in the list, as RunAdjustmentProcedure makes the last argument the output. It
    // has no value to send, hence the Null.
    build.push_back({"@rdblNumberOfRecordsToProcess", orlan::data::adInteger, 0, orlan::Variant::Null()});
    // Passing this variant is what turns the last argument into an output. The count used below is
    // taken from the recordset instead.
    orlan::Variant listed;
    if (!RunAdjustmentProcedure(messages::kBuildProjectRecordsetProcedure, "-SP05", kAdjustmentTimeoutSeconds, build,
                                true, &listed))
        return false;

    OrlanShared::support::ScopedRecordset projects(component);
    // User and process together pick out this session's rows, so that runs of others sharing the
    // table are not updated here. The project code fixes the order of the updates. The statement
    // is kept in mstatement, where the report of a failing project update finds it.
    mstatement = {"SELECT * FROM wkFinancialPeriodEndProjects WHERE wkFinancialPeriodEndProjects.wfppSystemUserID = ? "
                  "AND wkFinancialPeriodEndProjects.wfppSystemPID = ? "
                  "ORDER BY wkFinancialPeriodEndProjects.wfppProjectCode",
                  {component.vstrSystemUserID, component.vlngPID}};
    projects.OpenReadOnly(mstatement);
    // No projects listed is a success: True lets the steps before this one stand, and the count
    // stays as it came in. The test has to precede MoveLast, which needs a row to move to.
    if (projects.Empty()) return true;
    InitialiseProgress(&*projects);
    // Going to the last row first lets the recordset know its full count; MoveFirst then brings
    // the loop back to the start.
    projects->MoveLast();
    // This is the number of projects listed, set before any is updated. A run over 40 that is
    // cancelled after the third still answers 40.
    rdblProjectsProcessed = projects->RecordCount();
    projects->MoveFirst();
    for (; !projects->IsEOF(); projects->MoveNext()) {
        const std::string strRowProject = orlan::CStr((*projects)["wfppProjectCode"].Value());
        DisplayProgress(messages::kProcessingProject, strRowProject);
        // Started afresh from the context for each project, or the arguments of one row would pile
        // up behind those of the last. A full list has 22: nine shared, two choices, four set
        // singly and seven flags.
        std::vector<AdjustmentArgument> update = context;
        AppendAll(update, choices);
        // Fixed at False in this run, whatever sides or project were chosen.
        update.push_back({"@booClosePeriod", orlan::data::adBoolean, 0, false});
        // User, process and project code repeat the values by which the row was selected, under
        // the names this procedure uses for them.
        update.push_back({"@wkpcSystemUserID", orlan::data::adVarChar, 30, component.vstrSystemUserID});
        update.push_back({"@wkpcSystemPID", orlan::data::adInteger, 0, static_cast<std::int32_t>(component.vlngPID)});
        update.push_back({"@wkpcProjectCode", orlan::data::adVarChar, kProjectCodeSize, strRowProject});
        // One name serves twice: "DebtorAccrualsExist" is read from the column
        // wfppDebtorAccrualsExist and sent as @wkpcDebtorAccrualsExist. A flag added here needs
        // both the column and the parameter.
        for (const char* flag : {"DebtorPrepaymentsExist", "DebtorAccrualsExist", "CreditorPrepaymentsExist",
                                 "CreditorAccrualsExist", "DebtorInvoicesExist", "CreditorInvoicesExist",
                                 "DebtorIsEarnedRevenueByProjectPercentComplete"}) {
            // A flag without a value raises here: the run ends, reported.
            const bool value = orlan::CBool((*projects)[std::string("wfpp") + flag].Value());
            update.push_back({std::string("@wkpc") + flag, orlan::data::adBoolean, 0, value});
        }
        // A failure at one project undoes the projects updated before it as well, since they share
        // the transaction.
        if (!RunAdjustmentProcedure(messages::kPerformUpdateByProjectProcedure, "-SP06", kAdjustmentTimeoutSeconds,
                                    update, true))
            return false;
        // Comes after the update and before the cancel test, so the project just finished is shown
        // as done even when the run stops there.
        IncrementProgress();
        // A cancel keeps the projects updated so far, as a run that ended there would.
        if (mbooCancelProcessing) break;
    }
    // Also reached by a cancel between projects. The answer must be True there, because False
    // would make the transaction undo the projects already updated.
    return true;
}

}  // namespace CycleCloser
