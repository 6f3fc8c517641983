#pragma once

// Invoice creation's steps run on pro forma rows a test writes, with invoice
// numbers drawn from 7 on.

#include <memory>
#include <string>
#include <vector>

#include "ProFormaFixture.h"
#include "clsGenerateProFormas/Generation.h"

namespace BillingEngine::testing {

class InvoiceCreationTest : public ProFormaTest {
protected:
    explicit InvoiceCreationTest(orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory) : ProFormaTest(storage) {
        Insert("DocumentNumbers", {{"CompanyID", 1}, {"DocumentType", "001"}, {"StartDocumentNumber", 1.0},
                                   {"FinishDocumentNumber", 999999999.0}, {"LastDocumentNumber", 6.0}});
    }

    // A generator's private state for the steps alone, on the pro forma rows a test writes.
    std::unique_ptr<proforma::Generation> Steps(const std::string& runType = "TM Service Invoice") const {
        auto steps = std::make_unique<proforma::Generation>();
        steps->mobjInvoiceRunControls = std::make_unique<clsInvoiceRunControls>();
        steps->mobjInvoiceRunControls->pInitializeInvoiceRunControls(context);
        steps->mstrInvoiceRunType = runType;
        steps->mstrTaxSystem = "GST";
        steps->mintTaxSystem = 2;
        steps->mlngInvoiceRunNumber = 1;
        steps->mdteDateTimeStarted = orlan::Now();
        return steps;
    }
    void AddProForma(int sequence, const Row& changes = {}) const {
        Insert("wkInvoiceGenerateHeader",
               {{"wighSystemUserID", "tester"}, {"wighSystemPID", 4242}, {"wighSequenceNumber", sequence},
                {"wighCustomerCode", "C1"}, {"wighInvoiceType", "INV"}, {"wighInvoiceDate", D(2024, 1, 31)},
                {"wighSettlementDate", D(2024, 3, 1)}, {"wighReference", "Q1"}, {"wighPricesIncludeGST", true},
                {"wighTotalNettAmount", 112.5}, {"wighTXCTotalNettAmount", 112.5}},
               changes);
    }
    // A summary line of the pro forma, billing one work-file row of its own.
    void AddSummary(int sequence, int item, const Row& changes = {}) const {
        Insert("wkInvoiceGenerateItemSummary",
               {{"wigsSystemUserID", "tester"}, {"wigsSystemPID", 4242}, {"wigsSequenceNumber", sequence},
                {"wigsSequenceItemNumber", item}, {"wigsItemType", "SE"}, {"wigsItemQuantity", 2.0},
                {"wigsItemPrice", 50.0}, {"wigsItemTaxCode", "GST"}, {"wigsItemTaxRate", 0.125},
                {"wigsItemTaxAmount", 12.5}, {"wigsItemNettAmount", 112.5}, {"wigsTXCItemTaxAmount", 25.0},
                {"wigsTXCItemNettAmount", 225.0}, {"wigsItemDiscRate", 10.0}},
               changes);
        const std::string marker = "S" + std::to_string(sequence) + "-" + std::to_string(item);
        Insert("wkCustomerServiceReport", {{"wcspSystemUserID", "tester"}, {"wcspSystemPID", 4242},
                                           {"CustomerCode", marker}});
        Insert("wkInvoiceGenerateItemDetail",
               {{"wigiSystemUserID", "tester"}, {"wigiSystemPID", 4242}, {"wigiSequenceNumber", sequence},
                {"wigiSummarySequenceItemNumber", item},
                {"wigiCustomerServiceItemNumber",
                 Scalar("SELECT ItemNumber FROM wkCustomerServiceReport WHERE CustomerCode = '" + marker + "'")}});
    }
    // The work rows a test writes take the id of the line of their key, as gathering copies it.
    void GiveWorkRowsTheirLinesIds() const {
        Execute("UPDATE wkCustomerServiceReport SET DaysheetDetailTimesheetUniqueID = (SELECT d.TimesheetUniqueID "
                "FROM DAYSHEETDETAIL d WHERE d.\"Week End Date\" = wkCustomerServiceReport.DaysheetDetailWeekEndDate "
                "AND d.\"Employee Number\" = wkCustomerServiceReport.EmployeeNumber "
                "AND d.\"Item Number\" = wkCustomerServiceReport.DaysheetDetailItemNumber "
                "AND d.\"Todays Date\" = wkCustomerServiceReport.Date)");
    }
    // On the server a timesheet invoice's items go with the stamp, not onto its work rows.
    bool StampTakesItems() const {
        const orlan::data::SqlDialect dialect = db.Connection()->Dialect();
        return dialect == orlan::data::SqlDialect::PostgreSql || dialect == orlan::data::SqlDialect::Sqlite;
    }
    std::vector<Values> InvoiceHeaders() const { return RowsOf("SELECT * FROM InvoiceHeader ORDER BY InvoiceNumber"); }
    std::vector<Values> InvoiceItems() const {
        return RowsOf("SELECT * FROM InvoiceItem ORDER BY InvoiceNumber, ItemNumber");
    }
    Values Run() const { return RowsOf("SELECT * FROM InvoiceRunControl WHERE inrcInvoiceRunID = 1")[0]; }
};

}  // namespace BillingEngine::testing
