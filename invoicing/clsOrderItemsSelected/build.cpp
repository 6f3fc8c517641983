// The class as a whole, and its build: refusing runs that bill no agreed
// charges, clearing the logon's work tables, assigning items to the run and
// laying the run's items out step by step.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "Support.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using selection::kStepsWithNewFilter;
using selection::kStepsWithoutNewFilter;
using selection::SelectionProgress;

namespace {

// The type arrives as the stored title, so it is compared as text and has to match one of the
// three titles exactly.
bool IsAgreedChargeRun(const clsInvoiceRunControls& runs, const std::string& runType) {
    return runType == runs.pACInvoice() || runType == runs.pACNoInvoice() || runType == runs.pACCreditInvoice();
}

}  // namespace

// Created with the object, so that the bar can be set, and the steps run, without first testing
// for a missing progress.
clsOrderItemsSelected::clsOrderItemsSelected() : mProgress(std::make_unique<SelectionProgress>()) {}

clsOrderItemsSelected::~clsOrderItemsSelected() {
    mProgress->Release();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsOrderItemsSelected::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mProgress->Keep(std::move(progressBar));
}

// Keeps the calling object's ID besides setting up the component: filters with a project or
// customer analysis pass it on when they fetch their ranges, so this has to come before such a
// build.
void clsOrderItemsSelected::pInitializeOrderItemsSelectedForInvoicing(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
}

// Lays out the run's items in the logon's work tables. With a new filter it first assigns items to
// the run; without one it works from the items the run already holds. A step that fails ends the
// build with false.
bool clsOrderItemsSelected::pBuildOrdersSelectedForInvoicingWorkfile(
    bool booUseNewFilter, std::int32_t lngInvoiceRunNumber, const std::string& strInvoiceRunType,
    std::int32_t lngFilterID, bool booPricesIncludeTax, std::vector<std::string>& mstrSavedRecordsSelectedArray,
    const std::optional<std::string>& strCallingFormName, const std::optional<std::string>& strInvoiceNumber) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimSelectingOrderItems,
                                         support::Point(messages::kOrderItemsSelectedCode, "-010"));
    // Without a claim on the run the build stops before it touches any table.
    if (!claim) return false;
    try {
        clsInvoiceRunControls runs;
        // Given the caller's context because StampRunFilled uses this object further down, not
        // just its type titles.
        runs.pInitializeInvoiceRunControls(ComponentContext());
        // Items of any other run would match the items of no run at all.
        if (!IsAgreedChargeRun(runs, strInvoiceRunType))
            orlan::Raise(messages::kErrNotAgreedChargeRun,
                         messages::kNotAgreedChargeRun + ("\"" + strInvoiceRunType + "\"."));
        mbooPricesIncludeTax = booPricesIncludeTax;
        const std::string callingFormName = strCallingFormName.value_or("");
        const std::string invoiceNumber = strInvoiceNumber.value_or("");

        mProgress->Show(messages::kPreparingToRunFilter);
        // Assigning items is a step of its own, so the total depends on whether a new filter is
        // used. Whoever adds or removes a step has to keep these counts in line.
        mProgress->Start(booUseNewFilter ? kStepsWithNewFilter : kStepsWithoutNewFilter);
        // Rows left from the last build would be counted with the new ones.
        if (!mProgress->Run(messages::kClearingWorkfiles, [this] { return ClearWorkfiles(); })) return false;
        // As in the timesheet fill, the steps after the clearing share one
        // transaction, committed once every step is done: a step that fails
        // (the run's stamp included) undoes them all, the assignment too.
        support::CommittedStep steps(*ThisComponent().connection);

        if (booUseNewFilter) {
            mProgress->Show(messages::kAssigningOrderItems);
            std::string lockedOrdersWarning;
            if (!AssignOrderItemsToInvoiceRun(lngInvoiceRunNumber, strInvoiceRunType, lngFilterID,
                                              lockedOrdersWarning)) {
                orlan::ui::MsgBox(messages::kErrorAssigningOrderItems, orlan::ui::vbCritical, messages::kTitle);
                return false;
            }
            // Locked orders only lead to a warning; the build goes on with the items of the other
            // orders.
            if (!lockedOrdersWarning.empty())
                orlan::ui::MsgBox(lockedOrdersWarning, orlan::ui::vbExclamation, messages::kTitle);
            mProgress->Step();
            // Stamped only after the assignment has succeeded. Returning here leaves the steps
            // uncommitted, so the assignment is not kept without its stamp.
            if (!selection::StampRunFilled(runs, lngInvoiceRunNumber)) return false;
        }

        // The chain stops at the first step that gives false. Its order matters: the detail rows
        // come first, then the summary and the totals, then the select flags and the commit.
        return mProgress->Run(messages::kGeneratingWorkfile,
                              [&] {
                                  // The run's items and those from its history fill the workfile
                                  // as a single progress step, and the history is skipped if the
                                  // first part fails.
                                  return GenerateDetailWorkfile(lngInvoiceRunNumber, mstrSavedRecordsSelectedArray,
                                                                callingFormName, invoiceNumber) &&
                                         GenerateDetailWorkfileFromHistory(lngInvoiceRunNumber, callingFormName,
                                                                           invoiceNumber);
                              }) &&
               mProgress->Run(messages::kGeneratingSummaryWorkfile, [this] { return GenerateSummaryWorkfile(); }) &&
               mProgress->Run(messages::kCalculatingTotals, [this] { return CalculateTotals(); }) &&
               mProgress->Run(messages::kInitialisingSelectFlags, [&] {
                   // Select flags are set up only for the run maintenance form; any other caller
                   // goes straight to the commit.
                   if (callingFormName == selection::kInvoiceRunMaintenance && !SetupSelectFlag()) return false;
                   // Committed inside the last step, so a failure in the select flags still undoes
                   // everything, and before the claim is released, so the run is not given up
                   // while its changes are pending.
                   steps.Commit();
                   return true;
               }) &&
               claim->Released();
    } catch (...) {
        ReportFailure("-001", messages::kErrorBuildingOrderItemsWorkfile);
        return false;
    }
}

// Clears only the current logon's rows, summary and detail. It runs before the build opens its
// transaction, so a later failure does not bring the old rows back.
bool clsOrderItemsSelected::ClearWorkfiles() {
    try {
        selection::ClearLogonRows("wkOrderItemsSelectedInvoicing", "wkoh", mstatement);
        selection::ClearLogonRows("wkOrderItemsSelectedInvoicingDetail", "wkoi", mstatement);
        return true;
    } catch (...) {
        ReportFailure("-002", messages::kErrorClearingWorkfiles);
        return false;
    }
}

// Reports with whatever mstatement holds, so each step has to put its SQL there before running it.
void clsOrderItemsSelected::ReportFailure(const char* step, const char* text, bool logDuplicates) {
    selection::ReportSelectionFailure(messages::kOrderItemsSelectedCode, step, text, mstatement, logDuplicates);
}

}  // namespace BillingEngine
