#include "RoadInvoicing.h"

#include <cmath>
#include <random>
#include <set>

#include "BillingEngine/BillingEngine.h"
#include "CommonKit/CommonKit.h"
#include "SalesDesk/ReconcileHost.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::bench::invoicing {

RoadFirm BuildFirmFor(const data::ConnectionPtr& connection, int lines, double& expectedCharge) {
    const int cells = kDays * RoadFirm::kEmployees * RoadFirm::kServices;
    const int weeks = std::max(1, static_cast<int>(std::ceil(lines / (cells * kFill))));
    const RoadFirm firm = BuildRoadFirm(*connection, DateSerial(2024, 1, 7), weeks);
    expectedCharge = AddApprovedTime(*connection, firm, lines);
    AddAgreedChargesAndFilters(*connection, lines);
    return firm;
}

OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection) {
    return bench::ContextFor(target, connection, kUser, kRunObjectID, RoadFirm::kCompanyID, RoadFirm::kCurrencyCode);
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// N distinct lines at random, approved and awaiting invoice generation: an
// employee, week, day and service each, 0.25 to 8 hours at the order's rate.
// Answers their charge.
double AddApprovedTime(data::Connection& connection, const RoadFirm& firm, int lines) {
    const int employees = static_cast<int>(firm.employees.size());
    const int services = static_cast<int>(firm.services.size());
    std::mt19937 random(20240204u + static_cast<unsigned>(lines));
    std::uniform_int_distribution<int> week(0, firm.weeks - 1), employee(0, employees - 1), day(0, kDays - 1),
        service(0, services - 1), quarters(1, 32);
    std::set<std::tuple<int, int, int, int>> taken;
    std::set<std::pair<int, int>> weeks;
    double charge = 0;
    connection.BeginTrans();
    while (static_cast<int>(taken.size()) < lines) {
        const auto cell = std::tuple{week(random), employee(random), day(random), service(random)};
        if (!taken.insert(cell).second) continue;
        const auto& [w, e, d, s] = cell;
        const Date weekEnd = firm.WeekEndDate(w);
        const std::string& person = firm.employees[static_cast<std::size_t>(e)];
        if (weeks.insert({w, e}).second)
            connection.Execute("INSERT INTO DAYSHEETHEADER (\"Employee Number\", \"Week End Date\", EmployeeCompanyID) "
                               "VALUES (?, ?, ?)",
                               {person, weekEnd, kCompany});
        const Date today(weekEnd.Serial() - (kDays - 1 - d));
        const double hours = 0.25 * quarters(random);
        charge += hours * RoadFirm::kHourlyRate;
        connection.Execute(
            "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
            "\"Project Code\", ServiceID, Hours, Billable, ServiceChargeBasis, CustomerQuoteNumber, ProjectCompanyID, "
            "EmployeeCompanyID, TXCOverrideBillableRate, TXCOverrideBillableRateIncludingTax, DefaultBillableHours, "
            "TXCDefaultBillableRate, TXCDefaultBillableRateIncludingTax, DefaultBillableRateTaxCode, "
            "DefaultBillableRateTaxPercentage, TimeApprovalChargeProcessID, TimeApprovalChargeStageID, "
            "BillingDateOverride) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 'TM', ?, ?, ?, 0, 0, ?, ?, ?, 'FRE', 0, ?, ?, ?)",
            {weekEnd, person, static_cast<std::int32_t>(s + 1), today, RoadFirm::kProjectCode,
             firm.services[static_cast<std::size_t>(s)], hours, RoadFirm::kOrderNumber, kCompany, kCompany,
             hours, RoadFirm::kHourlyRate, RoadFirm::kHourlyRate,
             static_cast<std::int32_t>(RoadFirm::kChargeProcessID),
             static_cast<std::int32_t>(RoadFirm::kAwaitingInvoiceGenerationStage), today});
    }
    connection.CommitTrans();
    return charge;
}

namespace {
constexpr const char* kFilterColumns = "tacpCompanyID, tacpSystemUserID, tacpProcessType, tacpUniqueID, ";
}  // namespace

// The biller's saved filter of time: every line awaiting invoice generation.
void AddTimeRunFilter(data::Connection& connection) {
    const std::string filterColumns = kFilterColumns;
    connection.Execute("INSERT INTO TimesheetAppProFilter (" + filterColumns +
                           "CustomerAnalysis, \"From Customer Code\", ProjectAnalysis, FromProjectCode, "
                           "FromProfitCentre, EmployeeAnalysis, FromEmployeeCode, FromProjectCategory, FromProjectType, "
                           "UseBillingDate, BillingType, QuoteNumber, tacpProjectProcessID, tacpApproverType) "
                           "VALUES (?, ?, 'INV', ?, 0, '!!!!!!!!', 0, '!!!!!!!!', '!!', 0, '!!!!!!!!', '!!!', '!!!', "
                           "0, 'All', '!!!!!!!!', 0, 'ALL')",
                       {kCompany, kUser, static_cast<std::int32_t>(kFilterID)});
}

// Agreed-charge orders of ten service items each, N items in all, billing their
// items; with the biller's saved filters of time and of orders.
void AddAgreedChargesAndFilters(data::Connection& connection, int items) {
    connection.BeginTrans();
    connection.Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID, QuoteOrderTypeDescription) VALUES (3, 'Agreed')");
    connection.Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, "
                       "QuoteOrderTypeStatusDescription, IsStageOpen) VALUES (3, 1, 'Open', 1)");
    const int orders = (items + kItemsPerOrder - 1) / kItemsPerOrder;
    for (int order = 0; order < orders; ++order) {
        const std::string number = "A" + std::to_string(1000000 + order);
        connection.Execute("INSERT INTO QuoteHeader (QuoteNumber, CompanyID, CustomerCode, QuoteOrderTypeID, "
                           "QuoteOrderTypeStatusID, ProjectCode, CurrencyCode, QuoteDate) VALUES (?, ?, ?, 3, 1, ?, ?, ?)",
                           {number, kCompany, RoadFirm::kCustomerCode, RoadFirm::kProjectCode,
                            RoadFirm::kCurrencyCode, DateSerial(2024, 1, 2)});
        connection.Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES (?, 1)",
                           {number});
        for (int item = 1; item <= kItemsPerOrder && order * kItemsPerOrder + item <= items; ++item)
            connection.Execute(
                "INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, CompanyID, ItemType, ServiceID, ItemDescription, "
                "ItemUnit, ItemQuantity, TXCItemPrice, TXCItemDiscAmount, ItemTaxCode, TXCItemTaxAmount, "
                "ProvisionalAmount, ProjectCode, RevenueDateFrom, QuoteOrderDate, TXCItemDiscountedAmount, "
                "QuoteItemStageSequence, SelectedForInvoiceGeneration, CurrencyCode) "
                "VALUES (?, ?, ?, 'SE', 'S01', 'Delivery', 'EA', 1, ?, 0, 'FRE', 0, 0, ?, ?, ?, ?, 5, 0, ?)",
                {number, item, kCompany, kItemCharge, RoadFirm::kProjectCode, DateSerial(2024, 1, 31),
                 DateSerial(2024, 1, 2), kItemCharge, RoadFirm::kCurrencyCode});
    }
    AddTimeRunFilter(connection);
    const std::string filterColumns = kFilterColumns;
    connection.Execute("INSERT INTO TimesheetAppProFilter (" + filterColumns +
                           "CustomerAnalysis, \"From Customer Code\", QuoteNumber, QuoteOrderTypeID, "
                           "QuoteOrderTypeStatusID, OpenCompletedAll, ItemType, ItemNumber, BillingDateFrom, "
                           "BillingDateTo, ProjectAnalysis, FromProjectCode, FromProfitCentre, FromProjectCategory, "
                           "InvoiceNumber) VALUES (?, ?, 'ORD', ?, 0, '!!!!!!!!', '!!!!!!!!', 0, 0, 0, '!!', 0, ?, ?, "
                           "0, '!!!!!!!!', '!!', '!!!', '!!!!!!!!')",
                       {kCompany, kUser, static_cast<std::int32_t>(kFilterID), DateSerial(1900, 1, 1),
                        DateSerial(1900, 1, 1)});
    connection.CommitTrans();
}

// What the firm keeps for invoicing: the project takes its customer from
// itself and lays its lines out by service, and the run invoices on the
// year's last day, one invoice per customer, from the firm's numbers.
void PrepareForInvoicing(data::Connection& connection, std::int32_t run) {
    connection.Execute("UPDATE PROJECT SET ServiceDetailCustomerObtainedOptionID = 1, ServiceDetailLevelID = 4, "
                       "ServiceDetailPrintOptionID = 2, InvoiceDetailLevelID = 4, InvoiceDetailPrintOptionID = 2, "
                       "RevenueAllocationLevelID = 2");
    connection.Execute("UPDATE CUSTOMER SET ServiceDetailLevelID = 1, ServiceDetailPrintOptionID = 1");
    connection.Execute("UPDATE InvoiceRunControl SET inrcGenerateInvoiceDate = ?, inrcGenerateInvoiceOnNew = 1 "
                       "WHERE CompanyID = ? AND inrcInvoiceRunID = ?",
                       {DateSerial(2024, 12, 31), kCompany, run});
    connection.Execute("INSERT INTO DocumentNumbers (CompanyID, DocumentType, StartDocumentNumber, "
                       "FinishDocumentNumber) VALUES (?, '001', 1, 99999999)",
                       {kCompany});
}

// Lines written straight to the table carry their rates in the company's
// currency, as the timesheet grid would have priced them.
void PriceInCompanyCurrency(data::Connection& connection) {
    connection.Execute("UPDATE DAYSHEETDETAIL SET DefaultBillableRate = TXCDefaultBillableRate, "
                       "DefaultBillableRateIncludingTax = TXCDefaultBillableRateIncludingTax, "
                       "ProjectCurrencyCode = ?, CustomerQuoteCurrencyCode = ?",
                       {RoadFirm::kCurrencyCode, RoadFirm::kCurrencyCode});
}

std::int32_t AddRun(BillingEngine::clsInvoiceRunControls& runs, BillingEngine::RunType type) {
    BillingEngine::clsInvoiceRunControl record;
    record.RunTitle = "Road run";
    return runs.pAddNew(record, type) ? record.InvoiceRunID : 0;
}

// The components keep the connection they were given or opened for as long
// as they live: the last run's database would stay open under this run's.
void ForgetConnections() {
    bench::ReleaseConnections({&BillingEngine::ThisComponent(), &CommonKit::ThisComponent()});
    // The generator's reconciler opens SalesDesk's own connection.
    SalesDesk::host::ForgetThreadConnections();
}

std::vector<int> Sizes() { return bench::SizesFrom("ORLAN_BENCH_ROAD_LINES", {1000, 10000, 50000}); }

}  // namespace orlan::bench::invoicing
