// The class as a whole, and its build: clearing the logon's work tables,
// assigning lines to the run, and laying the run's lines out step by step.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingEngine/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "Support.h"
#include "orlan/ui/MsgBox.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using selection::kStepsWithNewFilter;
using selection::kStepsWithoutNewFilter;
using selection::SelectionProgress;

clsTimesheetsSelected::clsTimesheetsSelected() : mProgress(std::make_unique<SelectionProgress>()) {}

clsTimesheetsSelected::~clsTimesheetsSelected() {
    mProgress->Release();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsTimesheetsSelected::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mProgress->Keep(std::move(progressBar));
}

void clsTimesheetsSelected::pInitializeTimesheetsSelectedForInvoicing(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
}

bool clsTimesheetsSelected::pBuildTimesheetsSelectedForInvoicingWorkfile(
    bool booUseNewFilter, std::int32_t lngInvoiceRunNumber, const std::string& strInvoiceRunType,
    std::int32_t lngFilterID, bool booPricesIncludeTax, std::vector<std::string>& mstrSavedRecordsSelectedArray,
    const std::optional<std::string>& strCallingFormName, const std::optional<std::string>& strInvoiceNumber) {
    auto claim = support::ClaimRun(lngInvoiceRunNumber, messages::kClaimSelectingTimesheets,
                                         support::Point(messages::kTimesheetsSelectedCode, "-010"));
    if (!claim) return false;
    try {
        clsInvoiceRunControls runs;
        runs.pInitializeInvoiceRunControls(ComponentContext());
        mbooPricesIncludeTax = booPricesIncludeTax;
        mbooRunFiguresBehind = false;
        const std::string callingFormName = strCallingFormName.value_or("");

        mProgress->Show(messages::kPreparingToRunFilter);
        mProgress->Start(booUseNewFilter ? kStepsWithNewFilter : kStepsWithoutNewFilter);
        // Rows left from the last build would be counted with the new ones.
        if (!mProgress->Run(messages::kClearingWorkfiles, [this] { return ClearWorkfiles(); })) return false;
        // The steps after the clearing (which runs on the statement executor's
        // connection) share one transaction: one commit instead of one a step.
        // It is committed once every step is done; a failing statement undoes
        // only itself, and a step that fails undoes them all.
        support::CommittedStep steps(*ThisComponent().connection);

        if (booUseNewFilter) {
            mProgress->Show(messages::kAssigningTimesheets);
            if (!AssignTimesheetsToInvoiceRun(lngInvoiceRunNumber, strInvoiceRunType, lngFilterID)) {
                orlan::ui::MsgBox(messages::kErrorAssigningTimesheets, orlan::ui::vbCritical, messages::kTitle);
                return false;
            }
            mProgress->Step();
            if (!selection::StampRunFilled(runs, lngInvoiceRunNumber)) return false;
        }

        return mProgress->Run(messages::kGeneratingWorkfile,
                              [&] {
                                  return GenerateDetailWorkfile(lngInvoiceRunNumber, callingFormName,
                                                                strInvoiceNumber.value_or(""));
                              }) &&
               mProgress->Run(messages::kProcessingWorkfile,
                              [&] { return ProcessDetailWorkfile(mstrSavedRecordsSelectedArray); }) &&
               mProgress->Run(messages::kGeneratingSummaryWorkfile, [this] { return GenerateSummaryWorkfile(); }) &&
               mProgress->Run(messages::kCalculatingTotals, [this] { return CalculateTotals(); }) &&
               mProgress->Run(messages::kInitialisingSelectFlags, [&] {
                   if (callingFormName == selection::kInvoiceRunMaintenance && !SetupSelectFlag()) return false;
                   steps.Commit();
                   return true;
               }) &&
               claim->Released();
    } catch (...) {
        ReportFailure("-001", messages::kErrorBuildingTimesheetWorkfile);
        return false;
    }
}

bool clsTimesheetsSelected::ClearWorkfiles() {
    try {
        selection::ClearLogonRows("wkTimesheetApproval", "wkta", mstatement);
        selection::ClearLogonRows("wkTimesheetApprovalDetail", "wktd", mstatement);
        return true;
    } catch (...) {
        ReportFailure("-002", messages::kErrorClearingWorkfiles);
        return false;
    }
}

void clsTimesheetsSelected::ReportFailure(const char* step, const char* text, bool logDuplicates) {
    selection::ReportSelectionFailure(messages::kTimesheetsSelectedCode, step, text, mstatement, logDuplicates);
}

}  // namespace BillingEngine
