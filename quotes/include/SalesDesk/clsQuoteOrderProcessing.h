#pragma once

#include <memory>
#include <string>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"

namespace SalesDesk {

// The front-end's two quote and order questions: whether an order item has
// been invoiced, and the billing dates of the timesheet rows of one quote or
// of every quote of the company, worked out again from the billing terms.
class clsQuoteOrderProcessing {
public:
    clsQuoteOrderProcessing() = default;
    // Releases the progress bar and the component's statement executor.
    ~clsQuoteOrderProcessing();
    clsQuoteOrderProcessing(const clsQuoteOrderProcessing&) = delete;
    clsQuoteOrderProcessing& operator=(const clsQuoteOrderProcessing&) = delete;

    void pInitializeQuoteOrderProcessing(const OrlanShared::CallerContext& context);
    bool pOrderItemHasInvoiceHistory(const std::string& strQuoteOrderNumber, long lngItemNumber,
                                     const std::string& strQuoteLineItemType);
    // True when at least one quote was found and every one was visited; an
    // empty or blank number means every quote of the caller's company.
    bool pReconcileTimesheetBillingDates_ByMainMenu(const std::string& vstrQuoteOrderNumber);
    // Keeps the first progress bar handed in; later ones change nothing.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);

private:
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::string mstrCallingObjectID;
    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;
};

}  // namespace SalesDesk
