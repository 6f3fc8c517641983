#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "OrlanShared/ReviewWorkTables.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace BillingEngine {

namespace selection {
class SelectionProgress;
}

// Fills a time-and-materials invoice run and lays it out for review. With a
// new filter it runs the user's saved "INV" filter, assigns every matching
// timesheet line awaiting invoice generation (OrlanShared/StageSequences.h) that no
// run holds and no invoice bills to the run, and moves the lines the run
// has not moved yet to their next charge stage, remembering the stage they
// came from: all in one transaction. It then lays the run's lines out in
// the logon's wkTimesheetApprovalDetail (one row per line, priced) and
// wkTimesheetApproval (one row per employee, week, process, stage and
// currency), with totals and three-state select flags.
class clsTimesheetsSelected {
public:
    clsTimesheetsSelected();
    // Lets go of the progress bar and releases the component's statement executor.
    ~clsTimesheetsSelected();
    clsTimesheetsSelected(const clsTimesheetsSelected&) = delete;
    clsTimesheetsSelected& operator=(const clsTimesheetsSelected&) = delete;

    std::string pInvoiceRunFilterProcessType() const { return "INV"; }
    double pTotalBillable() const { return mTotals.billable; }
    double pTotalNonBillable() const { return mTotals.nonBillable; }
    double pTotalTotalHours() const { return mTotals.hours; }
    double pTotalChargeHours() const { return mTotals.chargeHours; }
    double pTotalChargeAmount() const { return mTotals.chargeAmount; }
    // Keeps the first progress bar handed in; the build also runs without one.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);

    // Takes the caller's connection (or opens the component's) and stores the context.
    void pInitializeTimesheetsSelectedForInvoicing(const OrlanShared::CallerContext& context);
    // Claims the run (refused, reported with the holder named, while another
    // logon works through it), clears the logon's work tables, assigns and
    // moves lines (with a new filter; the run must exist), then lays the run's lines out. The saved
    // selection ("week end|employee|item|day worked" entries, ended by an
    // "Empty" one) selects lines again. With "frmInvoiceRunMaintenance" the
    // summary flags are set; with "frmProFormaInvoiceMaintenance" and an
    // invoice number only that invoice's lines are laid out. False, with
    // the failure reported, when any step failed: an assignment that failed
    // changed nothing, and a build whose clearing failed adds no rows.
    bool pBuildTimesheetsSelectedForInvoicingWorkfile(bool booUseNewFilter, std::int32_t lngInvoiceRunNumber,
                                                      const std::string& strInvoiceRunType, std::int32_t lngFilterID,
                                                      bool booPricesIncludeTax,
                                                      std::vector<std::string>& mstrSavedRecordsSelectedArray,
                                                      const std::optional<std::string>& strCallingFormName = {},
                                                      const std::optional<std::string>& strInvoiceNumber = {});
    // Deletes the logon's rows of both work tables; a failure is reported.
    void pClearWorkfiles() { ClearWorkfiles(); }
    // Each summary row's flag from its detail rows as they stand.
    void pSetupSelectFlag() { SetupSelectFlag(); }

private:
    // A line's key in the saved selection: week end and day worked as day
    // numbers, employee number, item number.
    using LineKey = std::tuple<double, std::string, std::int32_t, double>;

    // ---- Each step reports its own failure and answers whether it went through.
    bool ClearWorkfiles();
    // The assignment and the stage move, in one transaction.
    bool AssignTimesheetsToInvoiceRun(std::int32_t run, const std::string& runType, std::int32_t filterID);
    bool UpdateTimesheetRunNumber(std::int32_t run, const std::string& runType, std::int32_t filterID);
    // The conditions of the filter row, joined by " AND ".
    orlan::data::Statement FilterCriteria(orlan::data::Recordset& filter,
                                          const orlan::data::Statement& filterStatement);
    // Moves the run's lines not moved yet.
    bool UpdateTimesheetStage(std::int32_t run);
    // The SET clauses that move the lines the assignment takes as the stage
    // move would, for the stages it can tell ahead; empty when it cannot.
    orlan::data::Statement AnticipatedStageMoves(std::int32_t run);
    bool GenerateDetailWorkfile(std::int32_t run, const std::string& callingFormName,
                                const std::string& invoiceNumber);
    bool ProcessDetailWorkfile(const std::vector<std::string>& savedSelection);
    // Selects the rows not selected whose line the saved selection holds.
    void SelectSavedLines(const std::set<LineKey>& saved);
    static std::set<LineKey> ReadSavedLines(const std::vector<std::string>& savedSelection);
    bool GenerateSummaryWorkfile();
    bool CalculateTotals();
    bool SetupSelectFlag();
    // Whether every summary row has its five keys and a week end date without
    // a time: then one statement sets the flags as the walk row by row would.
    bool SummaryKeysAreWhole();
    void SetSelectFlagsAtOnce();
    void WalkSelectFlags();
    orlan::data::Statement BuildSummaryRowCriteria(const orlan::Variant& weekEndDate,
                                                   const orlan::Variant& employeeNumber,
                                                   const orlan::Variant& processID, const orlan::Variant& stageID,
                                                   const orlan::Variant& currencyCode);
    // Reports the error in flight under the class code and the step.
    void ReportFailure(const char* step, const char* text, bool logDuplicates = false);

    std::unique_ptr<selection::SelectionProgress> mProgress;
    std::string mstrCallingObjectID;
    bool mbooPricesIncludeTax = false;
    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;
    long mlngLinesTaken = 0;  // by the last filling of a run
    // The planner's figures predate the lines the last filling took.
    bool mbooRunFiguresBehind = false;
    OrlanShared::support::ReviewTotals mTotals;
};

}  // namespace BillingEngine
