/*
 * Sets up the data that tests of invoice run operations start from and gives them short ways to
 * add and read rows. The constructor adds stages to the charge process, links them to the project
 * and then initialises the object under test, so a test can call it at once. The adding helpers
 * write straight to the tables and describe a run already part of the way through, with invoices,
 * billed lines and quote history. The reading helpers go back to the tables as well, so that
 * checks don't depend on the answers of the operations.
 */
#pragma once

// The run operations on the pro forma firm: charge process 1 with stages 150
// (50), 155 (55), 160 (60), 170 (70) and 199 (99), all used by project P1.

#include <memory>
#include <string>

#include "BillingEngine/clsGenerateInvoices.h"
#include "InvoiceCreationFixture.h"

namespace BillingEngine::testing {

class RunOperationsTest : public InvoiceCreationTest {
protected:
    explicit RunOperationsTest(orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory) : InvoiceCreationTest(storage) {
        // Each pair is a stage ID and its sequence, and the stage rules go by the sequence. The
        // first pair has to name its type, since the bare braces after it take their type from it.
        // Stage 155 is not inserted here, only linked to the project with the others below.
        for (const auto& [stage, sequence] : {std::pair{150, 50}, {160, 60}, {170, 70}, {199, 99}})
            Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1},
                                             {"tiasProcessStageID", stage}, {"tiasProcessStageSequence", sequence},
                                             {"tiasProcessIsPosted", false}});
        for (int stage : {150, 155, 160, 170, 199})
            Insert("ProjectTimesheetAppProStages", {{"ptasProjectCode", "P1"}, {"ptasProcessType", "CHG"},
                                                    {"ptasProcessID", 1}, {"ptasProcessStageID", stage}});
        // The member ops is created before this body runs and is initialised last, when the stages
        // are in place. A test that changes company settings afterwards needs a new object to pick
        // them up.
        ops->pInitializeGenerateInvoices(context);
    }

    // An invoice with a row in each of the seven tables an invoice is kept in.
    void AddInvoice(const std::string& number, std::int32_t run, const std::string& status = "15",
                    std::int32_t company = 1) const {
        // The default status 15 is an invoice awaiting review, which is what accept and reject
        // work on. A test passes "30" for one already accepted.
        Insert("InvoiceHeader", {{"CompanyID", company}, {"InvoiceNumber", number}, {"Status", status},
                                 {"InvoiceRunID", run}, {"ServiceChargeBasis", "TM"}});
        Insert("InvoiceItem", {{"CompanyID", company}, {"InvoiceNumber", number}, {"ItemNumber", 1}});
        Insert("InvoiceGSTTotals", {{"CompanyID", company}, {"InvoiceNumber", number}, {"TaxCode", "GST"}});
        Insert("InvoiceProjectServiceRevAlloc", {{"CompanyID", company}, {"israInvoiceNumber", number},
                                                 {"israItemNumber", 1}});
        Insert("DocumentNumberUserDefinedTexts", {{"CompanyID", company}, {"dnutDocumentNumber", number},
                                                  {"dnutDocumentType", "001"}, {"dnutUDTID", 1}});
        Insert("InvoiceEmailRecipientGroups", {{"CompanyID", company}, {"iergInvoiceNumber", number}, {"iergEmailRecipientGroupID", 1}});
        Insert("InvoiceEmailRecipientAddresses", {{"CompanyID", company}, {"ieraInvoiceNumber", number}});
    }
    // Rows the invoice still has across the seven tables.
    long InvoiceRows(const std::string& number, std::int32_t company = 1) const {
        // The company is part of every count because two companies can hold the same invoice
        // number. For an invoice from AddInvoice the sum is 7 while it is whole and 0 once it is
        // deleted; a value between means a partial delete.
        const std::string c = " AND CompanyID = " + std::to_string(company);
        return Count("InvoiceHeader", "InvoiceNumber = '" + number + "'" + c) +
               Count("InvoiceItem", "InvoiceNumber = '" + number + "'" + c) +
               Count("InvoiceGSTTotals", "InvoiceNumber = '" + number + "'" + c) +
               Count("InvoiceProjectServiceRevAlloc", "israInvoiceNumber = '" + number + "'" + c) +
               Count("DocumentNumberUserDefinedTexts", "dnutDocumentNumber = '" + number + "'" + c) +
               Count("InvoiceEmailRecipientGroups", "iergInvoiceNumber = '" + number + "'" + c) +
               Count("InvoiceEmailRecipientAddresses", "ieraInvoiceNumber = '" + number + "'" + c);
    }
    // A line of run 1 billed by the invoice, moved on from stage 150.
    void AddBilledLine(int item, const std::string& invoice, const Row& changes = {}) const {
        // The line stands at stage 160 and remembers 150 as the stage to go back to, with its
        // charging rate locked. The entries in changes are applied last and win over these
        // defaults.
        AddLine(item, item, WithChanges({{"InvoiceNumber", invoice}, {"InvoiceItemNumber", 1},
                                         {"InvoiceItemAmount", 900.0}, {"SelectedForInvoiceGeneration", true},
                                         {"PreviousTimeApprovalChargeStageID", 150},
                                         {"TimeApprovalChargeStageID", 160}, {"ChargingCurrencyRateLockedFlag", true},
                                         {"ChargingCurrencyRateLockedBySystemUserID", "tester"}},
                                        changes));
    }
    // Ties an item to the invoice and run that billed it. The type is "AC" for a row of
    // QuoteItemAC and "BS" for one of QuoteBillingScheduleAC, and it is needed because both tables
    // can hold the same item number.
    void AddHistory(const std::string& quote, const std::string& type, int item, const std::string& invoice,
                    std::int32_t run, const std::string& runType = "Agreed Charge Invoice") const {
        Insert("QuoteItemInvoiceHistory", {{"qiihQuoteNumber", quote}, {"qiihQuoteLineItemType", type},
                                           {"qiihItemNumber", item}, {"qiihInvoiceNumber", invoice},
                                           {"qiihInvoiceRunID", run}, {"qiihInvoiceRunType", runType},
                                           {"CompanyID", 1}});
    }
    // The full name is needed in the body: an unqualified call would find this member itself and
    // never end.
    static Row WithChanges(Row defaults, const Row& changes) { return orlan::testkit::WithChanges(defaults, changes); }
    // Finds the line by item number alone, so a test must give its lines different item numbers,
    // even across companies. OrderItem does the same within its table.
    Values Line(int item) const {
        return RowsOf("SELECT * FROM DAYSHEETDETAIL WHERE \"Item Number\" = " + std::to_string(item))[0];
    }
    Values OrderItem(int item, const std::string& table = "QuoteItemAC") const {
        return RowsOf("SELECT * FROM " + table + " WHERE ItemNumber = " + std::to_string(item))[0];
    }
    // The error points the run operations logged (COMCL008), in order.
    std::vector<std::string> OperationErrors() const {
        std::vector<std::string> points;
        // Keeps only the points that begin with COMCL008, so entries logged by other parts of the
        // engine don't disturb a comparison with an exact list. An rfind from position 0 matches
        // at the start of the text or not at all.
        for (const std::string& point : ErrorPoints())
            if (point.rfind("COMCL008", 0) == 0) points.push_back(point);
        return points;
    }
    long PooledNumbers() const { return Count("DocumentNumbersAllocated", "dnuaUnallocatedFlag <> 0"); }

    std::unique_ptr<clsGenerateInvoices> ops = std::make_unique<clsGenerateInvoices>();
};

}  // namespace BillingEngine::testing
