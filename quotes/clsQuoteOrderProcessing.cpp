/*
 * Answers whether an order item was invoiced and recalculates timesheet billing dates, leaving the
 * work itself to the shared modules. pInitializeQuoteOrderProcessing sets up the calling thread's
 * component and has to come first, because the reconciliation filters by that component's company.
 * Both bool methods report what they catch and return false instead of passing it on. The progress
 * bar is optional and is used only by the reconciliation.
 */
#include "SalesDesk/clsQuoteOrderProcessing.h"

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/SalesDesk.h"
#include "SalesDesk/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace SalesDesk {
namespace {

using namespace OrlanShared;

std::string ProcessingPoint(const char* step) { return std::string(messages::kQuoteOrderProcessingCode) + step; }

}  // namespace

// The component belongs to the running thread, so destroy the object on the thread that
// initialized it; otherwise another component's data access is released.
clsQuoteOrderProcessing::~clsQuoteOrderProcessing() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsQuoteOrderProcessing::pInitializeQuoteOrderProcessing(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
}

// False means either no history or a check that failed and was reported; the caller can't tell the
// two apart.
bool clsQuoteOrderProcessing::pOrderItemHasInvoiceHistory(const std::string& strQuoteOrderNumber,
                                                          long lngItemNumber,
                                                          const std::string& strQuoteLineItemType) {
    try {
        return modQuoteOrderProcessing::OrderItemHasInvoiceHistory(ThisComponent(), strQuoteOrderNumber,
                                                                  lngItemNumber, strQuoteLineItemType);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), ProcessingPoint("-001"),
                                            messages::kErrorCheckingInvoiceHistory,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// An empty number takes in all quotes of the company. Returns true once rows were found and walked
// to the end, false when no quote matched or an error was caught here.
bool clsQuoteOrderProcessing::pReconcileTimesheetBillingDates_ByMainMenu(const std::string& vstrQuoteOrderNumber) {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr quotes;
    bool result = false;
    try {
        // Held in the member so that the catch block can show the statement that failed.
        mstatement = {"SELECT QuoteNumber FROM QuoteHeader WHERE CompanyID = ?", {component.vlngCompanyID}};
        if (!modStringHandler::IsNullOrEmpty(orlan::Variant(vstrQuoteOrderNumber)))
            mstatement += orlan::data::Statement{" AND QuoteNumber = ?", {vstrQuoteOrderNumber}};
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters, quotes);
        if (!quotes->IsEOF()) {
            // A keyset's count is sure only after its last row has been reached, hence the trip to
            // the end and back.
            quotes->MoveLast();
            const std::int32_t count = quotes->RecordCount();
            quotes->MoveFirst();
            if (mobjProgressBar) {
                // The extra step is spent at once, before the first quote: 3 quotes give a range
                // of 4, one step here and three in the loop.
                mobjProgressBar->pInitialiseProgressBar(nullptr, count + 1);
                mobjProgressBar->pIncrementProgressBar();
            }
            orlan::ui::DoEvents();
            for (; !quotes->IsEOF(); quotes->MoveNext()) {
                const orlan::Variant quote = (*quotes)["QuoteNumber"].Value();
                // Each quote reports its own failures; the others still get their dates.
                if (!modStringHandler::IsNullOrEmpty(quote))
                    modQuoteOrderProcessing::CalculateTimesheetBillingDates(component, orlan::CStr(quote));
                if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
                orlan::ui::DoEvents();
            }
            result = true;
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, ProcessingPoint("-B00"), messages::kErrorReconcilingBillingDates,
                                            orlan::data::ShownStatement(mstatement));
        result = false;
    }
    // Stands after the try block so that it runs on success and after a caught error alike.
    modDataAccessHandler::CloseRecordset(component, quotes);
    return result;
}

// A bar already held stays; a later call changes nothing.
void clsQuoteOrderProcessing::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    if (!mobjProgressBar) mobjProgressBar = std::move(progressBar);
}

}  // namespace SalesDesk
