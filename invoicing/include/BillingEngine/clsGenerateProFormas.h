#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"

namespace BillingEngine {

// Which pair of a customer's and a project's detail levels lays out the summary lines.
enum class ServiceDetailLevel : std::int32_t { ByServiceDetailLevelID = 1, ByInvoiceDetailLevelID = 2 };

// The kinds of invoice type a company keeps a default for.
enum class DefaultInvoiceType : std::int32_t { Invoice = 1, CreditNote = 2, ManualInvoice = 3, ManualCreditNote = 4 };

namespace proforma {
class Generation;
}

// Generates pro forma invoices for an invoice run (run mode) or for the
// timesheet lines of the user's main-menu selection (menu mode). The lines
// are gathered into the logon's generate work table, walked in grouping
// order, priced and grouped into pro forma headers with item rows, project
// dates, summary lines and revenue allocations, which stay in the logon's
// work tables for review.
class clsGenerateProFormas {
public:
    clsGenerateProFormas();
    // Lets go of the progress bar and the run controls, and releases the component's statement executor.
    ~clsGenerateProFormas();
    clsGenerateProFormas(const clsGenerateProFormas&) = delete;
    clsGenerateProFormas& operator=(const clsGenerateProFormas&) = delete;

    // Keeps the first progress bar handed in.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    // Takes the caller's connection (or opens the component's), stores the
    // context and loads the company's currency details.
    void pInitializeGenerateProFormaInvoices(const OrlanShared::CallerContext& context);
    // A run number other than 0 is run mode, which claims the run: while
    // another logon works through it the call answers False, reported with
    // the holder named, and changes nothing. Refuses, reported, a detail
    // level other than 1 or 2 before anything is written. Starts from empty
    // generate work tables for the logon; False, reported, when a step failed
    // (in run mode no invoice is then made and the rows stay for review). A
    // run that yields nothing new stays under review while its invoices await it.
    bool pGenerateProFormaInvoice(std::int32_t& lngServiceDetailLevel,
                                  std::optional<std::int32_t> lngInvoiceRunNumber = std::nullopt);

    // The generation's state, for the component's own tests.
    proforma::Generation& State() { return *m; }

private:
    std::unique_ptr<proforma::Generation> m;
};

}  // namespace BillingEngine
