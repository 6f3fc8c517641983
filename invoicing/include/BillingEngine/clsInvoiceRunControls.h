#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "BillingEngine/clsInvoiceRunControl.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace BillingEngine {

// The invoice runs of the caller's company (table InvoiceRunControl, of which
// this class is the only writer): adding a run, reading one, changing its
// values, the fixed status codes and type titles, and whether every run is idle.
// Runs are numbered per company from 1; a number taken by another user
// meanwhile is drawn again. Its writes are of the run's one row, each whole
// in itself, and the operations that work through a run call them while they
// hold its claim: the class claims nothing itself.
class clsInvoiceRunControls {
public:
    clsInvoiceRunControls() = default;
    // Releases the component's statement executor.
    ~clsInvoiceRunControls();
    clsInvoiceRunControls(const clsInvoiceRunControls&) = delete;
    clsInvoiceRunControls& operator=(const clsInvoiceRunControls&) = delete;

    // Takes the caller's connection (or opens the component's) and stores the context.
    void pInitializeInvoiceRunControls(const OrlanShared::CallerContext& context);

    std::string pCreatedStatus() const { return "10"; }
    std::string pGeneratingInvoicesStatus() const { return "20"; }
    std::string pReviewStatus() const { return "30"; }
    std::string pCancelledStatus() const { return "90"; }
    std::string pCompletedStatus() const { return "99"; }

    std::string pTMServiceInvoice() const { return "TM Service Invoice"; }
    std::string pTMServiceNoInvoice() const { return "TM Service No Invoice"; }
    std::string pACInvoice() const { return "Agreed Charge Invoice"; }
    std::string pACNoInvoice() const { return "Agreed Charge No Invoice"; }
    std::string pACCreditInvoice() const { return "Agreed Charge Credit"; }

    // Adds a created run of the type with the record's title (Null when
    // blank; no type for a value outside the five) and writes its number into
    // the record. False, with the failure reported, when no run was added.
    bool pAddNew(clsInvoiceRunControl& InvoiceRunControl, RunType plngRunType);
    // The run of the caller's company; nothing when there is none.
    std::optional<clsInvoiceRunControl> pItem(std::int32_t lngInvoiceRunNumber);
    // Writes the values given, and nothing else. A status outside the five
    // changes no status; a start or completion time of 0 clears it; a
    // duration of 0 clears its text. False, reported, when the run does not
    // exist or could not be saved.
    bool pUpdate(std::int32_t lngInvoiceRunNumber, std::optional<RunStatus> lngInvoiceRunStatus = std::nullopt,
                 const std::optional<std::string>& strTitle = std::nullopt,
                 const std::optional<std::string>& strType = std::nullopt,
                 const std::optional<std::string>& strLastUpdatedBySystemUserID = std::nullopt,
                 std::optional<orlan::Date> datLastUpdatedDateTime = std::nullopt,
                 std::optional<orlan::Date> datDateTimeStarted = std::nullopt,
                 std::optional<orlan::Date> datDateTimeCompleted = std::nullopt,
                 std::optional<double> dblNoOfProFormaInvoiceRecords = std::nullopt,
                 std::optional<double> dblNoOfTimesheetRecords = std::nullopt,
                 std::optional<std::int32_t> lngPercentComplete = std::nullopt,
                 std::optional<double> dblInvoiceGenerateDuration = std::nullopt,
                 std::optional<std::int32_t> lngGenerateInvoiceOnNew = std::nullopt,
                 std::optional<std::int32_t> lngInvoiceTemplateID = std::nullopt,
                 std::optional<orlan::Date> datGenerateInvoiceDate = std::nullopt,
                 std::optional<bool> booPricesIncludeTax = std::nullopt);
    // True when no run of the company is generating or under review and none
    // is locked; raises what the database raises.
    bool AllInvoiceRunsFinished();

private:
    // The company's highest run number plus one; 0 after a reported failure.
    std::int32_t GetNextInvoiceRunID();
    static clsInvoiceRunControl LoadInvoiceRunControl(orlan::data::Recordset& row);
    // "1hrs 2mins 5secs"; raises an overflow from 32,768 hours on.
    static std::string FormatDurationText(double seconds);
    // Reports the error in flight under the class code and the step.
    void ReportFailure(const char* step, const char* text);

    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;
};

}  // namespace BillingEngine
