// The main road's invoice runs: N timesheet lines of the road firm awaiting
// invoice generation are taken into a new time-and-materials run through the
// user's saved filter and laid out for review, the user chooses them all and
// the run is laid out again; then N agreed-charge items of the firm's orders
// are taken into a new agreed-charge run the same way. On SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints lines (and items)
// per second of each part and checks that every line and item joined its run
// and was laid out at its charge. ORLAN_BENCH_ROAD_LINES (say "1000") runs
// fewer sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "CommonKit/CommonKit.h"
#include "RoadFirm.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/schema/Schema.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using Clock = std::chrono::steady_clock;

constexpr const char* kRunObjectID = "COMFM008";
constexpr const char* kRunForm = "frmInvoiceRunMaintenance";
constexpr const char* kUser = "biller";
constexpr long kFilterID = 1;
constexpr int kDays = 7;
constexpr int kItemsPerOrder = 10;
constexpr double kItemCharge = 250;
// Lines fill about half the day cells of an employee's weeks, whatever N.
constexpr double kFill = 0.5;
constexpr std::int32_t kCompany = static_cast<std::int32_t>(bench::RoadFirm::kCompanyID);

struct Target {
    std::string name;
    std::string connectionText;
    std::filesystem::path sqliteFile;  // empty on a server
};

struct Result {
    int lines = 0;
    double fillSeconds = 0, relayoutSeconds = 0, itemSeconds = 0;
    long failures = 0;        // builds or runs that answered False
    long linesInRun = 0, linesLaidOut = 0, itemsInRun = 0, itemsLaidOut = 0;
    double chargeAmount = 0, expectedCharge = 0, itemAmount = 0;
};
std::map<std::string, std::map<int, Result>> results;

void RemoveSqliteFile(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

data::ConnectionPtr FreshDatabase(const Target& target) {
    if (!target.sqliteFile.empty()) {
        RemoveSqliteFile(target.sqliteFile);
        data::CreateSqliteFile(target.sqliteFile);
    }
    auto connection = data::Connection::Create();
    connection->Open(target.connectionText);
    if (target.sqliteFile.empty()) connection->Execute("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    schema::CreateSchema(*connection);
    return connection;
}

OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection) {
    OrlanShared::CallerContext context;
    context.vstrDatabaseConnection = target.connectionText;
    context.vstrSystemUserID = kUser;
    context.vlngPID = 1;
    context.vstrDBtype = OrlanShared::kSqlServer;
    context.vstrOrlanDateEntryFormat = "dd/mm/yyyy";
    context.vstrCallingObjectID = kRunObjectID;
    context.vlngCompanyID = bench::RoadFirm::kCompanyID;
    context.vstrCurrencyCode = bench::RoadFirm::kCurrencyCode;
    context.vadoDBConnection = connection;
    return context;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Scalar(const data::ConnectionPtr& connection, const std::string& sql) {
    data::Recordset rs;
    rs.Open(sql, connection);
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CDbl(rs.Fields(0L));
}

// N distinct lines at random, approved and awaiting invoice generation: an
// employee, week, day and service each, 0.25 to 8 hours at the order's rate.
// Answers their charge.
double AddApprovedTime(data::Connection& connection, const bench::RoadFirm& firm, int lines) {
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
        charge += hours * bench::RoadFirm::kHourlyRate;
        connection.Execute(
            "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
            "\"Project Code\", ServiceID, Hours, Billable, ServiceChargeBasis, CustomerQuoteNumber, ProjectCompanyID, "
            "EmployeeCompanyID, TXCOverrideBillableRate, TXCOverrideBillableRateIncludingTax, DefaultBillableHours, "
            "TXCDefaultBillableRate, TXCDefaultBillableRateIncludingTax, DefaultBillableRateTaxCode, "
            "DefaultBillableRateTaxPercentage, TimeApprovalChargeProcessID, TimeApprovalChargeStageID, "
            "BillingDateOverride) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 'TM', ?, ?, ?, 0, 0, ?, ?, ?, 'FRE', 0, ?, ?, ?)",
            {weekEnd, person, static_cast<std::int32_t>(s + 1), today, bench::RoadFirm::kProjectCode,
             firm.services[static_cast<std::size_t>(s)], hours, bench::RoadFirm::kOrderNumber, kCompany, kCompany,
             hours, bench::RoadFirm::kHourlyRate, bench::RoadFirm::kHourlyRate,
             static_cast<std::int32_t>(bench::RoadFirm::kChargeProcessID),
             static_cast<std::int32_t>(bench::RoadFirm::kAwaitingInvoiceGenerationStage), today});
    }
    connection.CommitTrans();
    return charge;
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
                           {number, kCompany, bench::RoadFirm::kCustomerCode, bench::RoadFirm::kProjectCode,
                            bench::RoadFirm::kCurrencyCode, DateSerial(2024, 1, 2)});
        connection.Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES (?, 1)",
                           {number});
        for (int item = 1; item <= kItemsPerOrder && order * kItemsPerOrder + item <= items; ++item)
            connection.Execute(
                "INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, CompanyID, ItemType, ServiceID, ItemDescription, "
                "ItemUnit, ItemQuantity, TXCItemPrice, TXCItemDiscAmount, ItemTaxCode, TXCItemTaxAmount, "
                "ProvisionalAmount, ProjectCode, RevenueDateFrom, QuoteOrderDate, TXCItemDiscountedAmount, "
                "QuoteItemStageSequence, SelectedForInvoiceGeneration, CurrencyCode) "
                "VALUES (?, ?, ?, 'SE', 'S01', 'Delivery', 'EA', 1, ?, 0, 'FRE', 0, 0, ?, ?, ?, ?, 5, 0, ?)",
                {number, item, kCompany, kItemCharge, bench::RoadFirm::kProjectCode, DateSerial(2024, 1, 31),
                 DateSerial(2024, 1, 2), kItemCharge, bench::RoadFirm::kCurrencyCode});
    }
    const std::string filterColumns = "tacpCompanyID, tacpSystemUserID, tacpProcessType, tacpUniqueID, ";
    connection.Execute("INSERT INTO TimesheetAppProFilter (" + filterColumns +
                           "CustomerAnalysis, \"From Customer Code\", ProjectAnalysis, FromProjectCode, "
                           "FromProfitCentre, EmployeeAnalysis, FromEmployeeCode, FromProjectCategory, FromProjectType, "
                           "UseBillingDate, BillingType, QuoteNumber, tacpProjectProcessID, tacpApproverType) "
                           "VALUES (?, ?, 'INV', ?, 0, '!!!!!!!!', 0, '!!!!!!!!', '!!', 0, '!!!!!!!!', '!!!', '!!!', "
                           "0, 'All', '!!!!!!!!', 0, 'ALL')",
                       {kCompany, kUser, static_cast<std::int32_t>(kFilterID)});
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

std::int32_t AddRun(BillingEngine::clsInvoiceRunControls& runs, BillingEngine::RunType type) {
    BillingEngine::clsInvoiceRunControl record;
    record.RunTitle = "Road run";
    return runs.pAddNew(record, type) ? record.InvoiceRunID : 0;
}

// The components keep the connection they were given or opened for as long
// as they live: the last run's database would stay open under this run's.
void ForgetConnections() {
    for (OrlanShared::Component* component : {&BillingEngine::ThisComponent(), &CommonKit::ThisComponent()}) {
        component->executor.reset();
        component->connection.reset();
        component->storedConnectionText.clear();
    }
}

Result Run(const Target& target, int lines) {
    ForgetConnections();
    const data::ConnectionPtr connection = FreshDatabase(target);
    const int cells = kDays * bench::RoadFirm::kEmployees * bench::RoadFirm::kServices;
    const int weeks = std::max(1, static_cast<int>(std::ceil(lines / (cells * kFill))));
    const bench::RoadFirm firm = bench::BuildRoadFirm(*connection, DateSerial(2024, 1, 7), weeks);
    Result result;
    result.lines = lines;
    result.expectedCharge = AddApprovedTime(*connection, firm, lines);
    AddAgreedChargesAndFilters(*connection, lines);

    const OrlanShared::CallerContext context = ContextFor(target, connection);
    BillingEngine::clsInvoiceRunControls runs;
    runs.pInitializeInvoiceRunControls(context);
    std::vector<std::string> saved{"Empty"};

    // The time: a new run filled from the filter and laid out.
    BillingEngine::clsTimesheetsSelected timesheets;
    timesheets.pInitializeTimesheetsSelectedForInvoicing(context);
    Clock::time_point start = Clock::now();
    const std::int32_t timeRun = AddRun(runs, BillingEngine::RunType::TMServiceInvoice);
    if (timeRun == 0 || !timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
                            true, timeRun, runs.pTMServiceInvoice(), kFilterID, false, saved, kRunForm))
        ++result.failures;
    result.fillSeconds = Since(start);
    // The user chooses every line, as the front-end does from the work table.
    connection->Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE InvoiceRunID = ?",
                        {timeRun});
    start = Clock::now();
    if (!timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(false, timeRun, runs.pTMServiceInvoice(), kFilterID,
                                                                 false, saved, kRunForm))
        ++result.failures;
    result.relayoutSeconds = Since(start);
    result.linesInRun = static_cast<long>(
        Scalar(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE InvoiceRunID = " + std::to_string(timeRun)));
    result.linesLaidOut = static_cast<long>(
        Scalar(connection, "SELECT COUNT(*) FROM wkTimesheetApprovalDetail WHERE wktdAccept <> 0"));
    result.chargeAmount = timesheets.pTotalChargeAmount();
    timesheets.pClearWorkfiles();

    // The agreed charges: a new run filled from the filter and laid out.
    BillingEngine::clsOrderItemsSelected orders;
    orders.pInitializeOrderItemsSelectedForInvoicing(context);
    start = Clock::now();
    const std::int32_t chargeRun = AddRun(runs, BillingEngine::RunType::ACInvoice);
    if (chargeRun == 0 || !orders.pBuildOrdersSelectedForInvoicingWorkfile(true, chargeRun, runs.pACInvoice(),
                                                                           kFilterID, false, saved, kRunForm))
        ++result.failures;
    result.itemSeconds = Since(start);
    result.itemsInRun = static_cast<long>(Scalar(
        connection, "SELECT COUNT(*) FROM QuoteItemAC WHERE QuoteItemStageSequence = 55 AND InvoiceRunID = " +
                        std::to_string(chargeRun)));
    result.itemsLaidOut =
        static_cast<long>(Scalar(connection, "SELECT COUNT(*) FROM wkOrderItemsSelectedInvoicingDetail"));
    result.itemAmount = orders.pTotalChargeAmount();
    orders.pClearWorkfiles();
    return result;
}

void Register(const Target& target, int lines) {
    const std::string name = "road/invoice-runs/" + target.name + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(name.c_str(), [target, lines](benchmark::State& state) {
        for (auto _ : state) {
            const Result result = Run(target, lines);
            state.SetIterationTime(result.fillSeconds + result.relayoutSeconds + result.itemSeconds);
            results[target.name][lines] = result;
        }
        const Result& result = results[target.name][lines];
        state.counters["lines/s"] = benchmark::Counter(lines / result.fillSeconds);
        state.counters["items/s"] = benchmark::Counter(lines / result.itemSeconds);
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

std::vector<int> Sizes() {
    std::vector<int> sizes;
    if (const char* chosen = std::getenv("ORLAN_BENCH_ROAD_LINES"); chosen && *chosen) {
        std::istringstream list(chosen);
        for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::stoi(item));
        return sizes;
    }
    return {1000, 10000, 50000};
}

// Prints each run; false when a line or item missed its run or its charge.
bool Report() {
    bool sound = true;
    for (const auto& [target, runs] : results) {
        for (const auto& [lines, r] : runs) {
            const bool whole = r.failures == 0 && r.linesInRun == lines && r.linesLaidOut == lines &&
                               r.itemsInRun == lines && r.itemsLaidOut == lines &&
                               std::abs(r.chargeAmount - r.expectedCharge) < 0.005 &&
                               std::abs(r.itemAmount - lines * kItemCharge) < 0.005;
            std::printf("%s: %d lines: run added and filled %.0f lines/s (%.2f s), chosen lines laid out again "
                        "%.0f lines/s; %d agreed-charge items: run added and filled %.0f items/s (%.2f s); "
                        "charge %.2f of %.2f%s\n",
                        target.c_str(), lines, lines / r.fillSeconds, r.fillSeconds, lines / r.relayoutSeconds,
                        lines, lines / r.itemSeconds, r.itemSeconds, r.chargeAmount, r.expectedCharge,
                        whole ? "" : ", SOME LINES OR ITEMS MISSED THEIR RUN");
            if (!whole) sound = false;
        }
        if (runs.size() > 1) {
            const Result& first = runs.begin()->second;
            const Result& last = runs.rbegin()->second;
            auto perLine = [](const Result& r) { return r.fillSeconds / r.lines; };
            std::printf("%s: time per line filled at %d lines is %.2f times that at %d\n", target.c_str(), last.lines,
                        perLine(last) / perLine(first), first.lines);
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orlan-bench-road-invoicing.db";
    std::vector<Target> targets = {{"sqlite", "sqlite:" + file.string(), file}};
    if (const char* url = std::getenv("ORLAN_BENCH_PG_URL"); url && *url) targets.push_back({"postgresql", url, {}});
    for (const Target& target : targets)
        for (int lines : Sizes()) Register(target, lines);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool sound = Report();
    RemoveSqliteFile(file);
    return sound ? 0 : 1;
}
