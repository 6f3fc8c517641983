// The forecast revenue (PRJFR019) and forecast billings (PRJFR020) pivots
// over the twelve periods of a financial year, for a firm of 300, 1,000 and
// 3,000 quotes and orders (half each; one in ten quotes refreshed from
// actual time), on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL. Each quote or order has four agreed-charge items (two with a
// service span over two periods) and time-and-materials values (quotes) or
// forecast lines with a later billing date (orders) in every period; half
// the projects split among two sales people. Prints the rows written a
// second, refreshes included; targets 5,000 on SQLite and 2,500 on
// PostgreSQL, and the time per row at the largest firm within 1.5 times that
// at the smallest. ORLAN_BENCH_FORECAST_QUOTES ("300") runs fewer sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "CommonKit/CommonKit.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotClass.h"
#include "SalesDesk/SalesDesk.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::Quoted;
using bench::RowBatch;
using bench::Target;
using Clock = std::chrono::steady_clock;

constexpr double kMostGrowthPerRow = 1.5;
// Both pivots run in this order against the same loaded firm, so the second starts from whatever
// the first left in the database.
const char* const kForecastPivots[] = {"PRJFR019", "PRJFR020"};

// The pace depends on the back end's name alone: "sqlite" gets the higher figure and every other
// name the server's.
double TargetRowsPerSecond(const std::string& target) { return target == "sqlite" ? 5000 : 2500; }

// What one pivot did at one firm size. The seconds and statement counts cover Generate alone, and
// the rows are counted in the mapping table afterwards, not taken from the pivot's own word.
struct ForecastRun {
    long rows = 0;
    double seconds = 0;
    data::StatementCounts counts;
    bool generated = false;
};
// Keyed by back end, then number of quotes, then pivot id. RunFirm fills it and Report reads it;
// the inner map keeps sizes in ascending order, whatever order they ran in.
std::map<std::string, std::map<int, std::map<std::string, ForecastRun>>> results;

// A pause that passes at once: the pivots' one-second waits are the front-end's, not the work's.
class NoWaitClock final : public orlan::Clock {
public:
    // Both readings come from the real clock, so code that asks for the date still gets today's;
    // only waiting is changed.
    Date LocalNow() const override { return system_.LocalNow(); }
    Date UtcNow() const override { return system_.UtcNow(); }
    void Sleep(long) override {}

private:
    SystemClock system_;
};

// Two digits, so that periods kept as text sort in calendar order ("09" before "10") and match the
// '01' to '12' range RunFirm writes.
std::string PeriodText(int period) { return (period < 10 ? "0" : "") + std::to_string(period); }
// Period p (1 to 12) of financial year 2024: July 2023 to June 2024.
Date PeriodStart(int p) { return DateSerial(p <= 6 ? 2023 : 2024, p <= 6 ? p + 6 : p - 6, 1); }
// The day before the next period starts, which spares a table of month lengths: period 6 is 1
// January 2024 less a day, 31 December 2023, and period 8 ends on 29 February. Period 12 works
// from 1 July 2024, so it needs no period 13.
Date PeriodEnd(int p) { return Date(DateSerial(p <= 5 ? 2023 : 2024, p <= 5 ? p + 7 : p - 5, 1).Serial() - 1); }

// A row written in parentheses, as the batch takes it without them.
void AddRow(RowBatch& batch, const std::string& parenthesized) {
    // Drops the first and last characters without looking at them, so the text must start and end
    // with its parentheses: "(1, 'C0')" goes in as "1, 'C0'".
    batch.Add(parenthesized.substr(1, parenthesized.size() - 2));
}

// Fills an empty database; the keys are fixed, so a second call on the same one would add the same
// firm again. Every value follows from the quote's index q, which gives each back end identical
// data.
void LoadForecastFirm(data::Connection& db, int quotes) {
    db.Execute("INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'Bench North')");
    db.Execute("INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('NORMAL', 1)");
    // Type 1 is used for quotes and type 2 for orders in the headers below, and each has one open
    // status.
    db.Execute("INSERT INTO QuoteOrderTypes (QuoteOrderTypeID) VALUES (1), (2)");
    db.Execute("INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID, IsStageOpen) VALUES (1, 1, 1), (2, 1, 1)");
    db.Execute("INSERT INTO EMPLOYEE (\"Employee Number\", \"First Name\", Surname) VALUES ('S1', 'Sam', 'Sales'), ('S2', 'Sue', 'Sales')");
    db.BeginTrans();
    for (int p = 1; p <= 12; ++p)
        db.Execute("INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
                   "VALUES ('NORMAL', '2024', '" + PeriodText(p) + "', " + bench::DateText(PeriodStart(p)) + ", " +
                   bench::DateText(PeriodEnd(p)) + ")");
    RowBatch customers(db, "INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\")");
    RowBatch projects(db, "INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\", \"Customer Code\")");
    RowBatch splits(db, "INSERT INTO ProjectEmployeeRevenueCostAllocationSplits (prcsProjectCode, prcsEmployeeNumber, prcsPercentageSplit)");
    RowBatch headers(db, "INSERT INTO QuoteHeader (QuoteNumber, CompanyID, CustomerCode, QuoteOrderTypeID, QuoteOrderTypeStatusID, "
                         "PricesIncludeGST, QuoteDate, SaleDate, TMServiceBasedOnActual)");
    RowBatch terms(db, "INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate)");
    RowBatch items(db, "INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, ProjectCode, ItemNettAmount, ItemTaxAmount, "
                       "QuoteOrderDate, RevenueDateFrom, ServiceDateFrom, ServiceDateTo, CompanyID)");
    RowBatch values(db, "INSERT INTO QuoteProjectPeriodValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
                        "qppvFinancialPeriod, CompanyID, qppvTMServiceAmountIncTax, qppvTMServiceAmountExTax)");
    RowBatch bdValues(db, "INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
                          "qppvFinancialPeriod, CompanyID, qppvTMServiceAmountIncTax, qppvTMServiceAmountExTax)");
    RowBatch lines(db, "INSERT INTO ForecastTimesheetDetail (\"Week End Date\", \"Employee Number\", \"Item Number\", "
                       "\"Todays Date\", \"Project Code\", ProjectCompanyID, CustomerQuoteNumber, Hours, DefaultBillableHours, "
                       "DefaultBillableRate, OverrideRate, BillingDateOverride)");
    for (int q = 0; q < quotes; ++q) {
        // Starting at 100000 keeps every number six digits long. The quote and its project share
        // the digits, so each quote or order has a project of its own.
        const std::string number = "Q" + std::to_string(100000 + q);
        const std::string project = "P" + std::to_string(100000 + q);
        const std::string customer = "C" + std::to_string(q % 100);
        const bool order = q % 2 == 1;
        // Customer codes repeat after 100, so only the first hundred passes add one; q = 100
        // reuses C0.
        if (q < 100) AddRow(customers, "(1, " + Quoted(customer) + ", 'Customer')");
        AddRow(projects, "(1, " + Quoted(project) + ", 'Project', " + Quoted(customer) + ")");
        // Even q are the quotes, so it is their projects that are split, 60 and 40 to make the
        // whole; the orders' projects have no split rows.
        if (q % 2 == 0) {
            AddRow(splits, "(" + Quoted(project) + ", 'S1', 60)");
            AddRow(splits, "(" + Quoted(project) + ", 'S2', 40)");
        }
        const bool actual = !order && q % 10 == 0;
        AddRow(headers, "(" + Quoted(number) + ", 1, " + Quoted(customer) + ", " + (order ? "2" : "1") + ", 1, 0, " +
                    bench::DateText(PeriodStart(1)) + ", " + bench::DateText(PeriodStart(1)) + ", " + (actual ? "1" : "0") + ")");
        // Going by q % 4 rather than q % 2 gives both settings to quotes (0 and 2) and to orders
        // (1 and 3).
        AddRow(terms, "(" + Quoted(number) + ", " + (q % 4 < 2 ? "1" : "0") + ")");
        for (int i = 1; i <= 4; ++i) {
            // The remainder keeps p between 1 and 11, so that p + 1 below is still a period of the
            // year. For q = 0 the four items fall in periods 4, 7, 10 and 2.
            const int p = (q + 3 * i) % 11 + 1;
            const bool service = i % 2 == 0;
            // A service runs from the 15th of its period to the 14th of the next, so its amount
            // straddles a period end: for q = 0, item 2 covers 15 January to 14 February 2024.
            // Items that are not services leave both service dates null.
            const Date from(PeriodStart(p).Serial() + 14);
            const Date to(PeriodStart(p + 1).Serial() + 13);
            AddRow(items, "(" + Quoted(number) + ", " + std::to_string(i) + ", " + (service ? "'SE'" : "'MI'") + ", " +
                      Quoted(project) + ", " + std::to_string(500 + i * 10) + ", 50, " + bench::DateText(PeriodStart(p)) +
                      ", " + bench::DateText(from) + ", " + (service ? bench::DateText(from) : "NULL") + ", " +
                      (service ? bench::DateText(to) : "NULL") + ", 1)");
        }
        for (int p = 1; p <= 12; ++p) {
            if (!order) {
                const std::string row = "(" + Quoted(number) + ", " + Quoted(project) + ", '2024', '" + PeriodText(p) +
                                        "', 1, 1100, 1000)";
                // The same figures go to both period value tables, 1,100 with tax and 1,000
                // without, and the quote then skips the forecast lines, which belong to orders
                // only.
                AddRow(values, row);
                AddRow(bdValues, row);
                continue;
            }
            for (int line = 1; line <= 2; ++line) {
                const Date day(PeriodStart(p).Serial() + 3 + line);
                // Thirty-five days is longer than any month, so billing falls in the period after
                // the work: period 1 is billed on 5 August 2023. Period 12 would reach 6 July
                // 2024, past the calendar, and is held at 30 June.
                const Date billed(std::min(PeriodStart(p).Serial() + 35, PeriodEnd(12).Serial()));
                // The item number ends in the line number, so it is unique for the order's
                // employee over the year (11, 12, 21 up to 122). Only the second line carries an
                // override rate.
                AddRow(lines, "(" + bench::DateText(Date(day.Serial() + 7)) + ", 'E" + std::to_string(q) + "', " +
                          std::to_string(p * 10 + line) + ", " + bench::DateText(day) + ", " + Quoted(project) + ", 1, " +
                          Quoted(number) + ", 8, 7.5, 100, " + (line == 2 ? "120" : "0") + ", " +
                          bench::DateText(billed) + ")");
            }
        }
    }
    // Rows still held in a batch must be written before the commit. A new batch has to be added to
    // this list too, or its last rows may be left out of the transaction.
    for (RowBatch* batch : {&customers, &projects, &splits, &headers, &terms, &items, &values, &bdValues, &lines})
        batch->Flush();
    db.CommitTrans();
    // Refreshes the query planner's statistics once all the rows are in, so that the pivots'
    // queries are not planned as if the tables were empty.
    db.Execute("ANALYZE");
}

void RunFirm(const Target& target, int quotes) {
    // The components outlive a run, so connections kept from the previous firm are let go before
    // the new database is made.
    CommonKit::ThisComponent().connection.reset();
    CommonKit::ThisComponent().storedConnectionText.clear();
    CrossTabBuilder::ThisComponent().connection.reset();
    // The quote reconciliation the pivots initialise keeps the connection it was handed.
    SalesDesk::ThisComponent().connection.reset();
    const data::ConnectionPtr connection = bench::FreshDatabase(target);
    LoadForecastFirm(*connection, quotes);
    orlan::ScopedClock noWaits(std::make_shared<NoWaitClock>());
    // Shared by both passes of the loop, so the untimed DeleteWorkfile call happens before the
    // first pivot only.
    bool executorOpen = false;
    for (const char* id : kForecastPivots) {
        connection->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                            "FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod, PricesIncludeTax) "
                            "VALUES (1, 'bench', 1, '" + std::string(id) + "', '2024', '01', '2024', '12', 0)");
        const auto pivot = CrossTabBuilder::CreatePivotClass(id);
        pivot->Initialize(bench::ContextFor(target, connection, "bench", id, 1, "AUD"));
        // The executor's connection is opened once, as the front-end's first pivot opens it: not timed.
        if (!executorOpen) executorOpen = (pivot->DeleteWorkfile(), true);
        ForecastRun run;
        // The meter starts after Initialize and stops straight after Generate, which keeps the
        // setup and the row count out of the time.
        bench::StepMeter meter;
        run.generated = pivot->Generate();
        const bench::StepMeter::Taken taken = meter.Stop();
        run.seconds = taken.seconds;
        run.counts = taken.counts;
        // Counted before the DeleteWorkfile call below, while the generated rows are still there,
        // and only for this pivot's id.
        run.rows = static_cast<long>(bench::Scalar(
            connection, "SELECT COUNT(*) FROM wkGenericPivotMapping WHERE wkgpObjectID = '" + std::string(id) + "'"));
        pivot->DeleteWorkfile();
        results[target.name][quotes][id] = run;
    }
}

// The result turns false only when a pivot failed or wrote nothing; the rate and growth calls
// print their figures without changing it.
bool Report() {
    bool sound = true;
    for (const auto& [target, sizes] : results) {
        const double goal = TargetRowsPerSecond(target);
        for (const auto& [quotes, pivots] : sizes)
            for (const auto& [id, run] : pivots) {
                std::printf("%s %5d quotes %s: %7ld rows written%s\n", target.c_str(), quotes, id.c_str(), run.rows,
                            run.generated && run.rows > 0 ? "" : "; NO ROWS OR GENERATE FAILED");
                bench::ReportRowRate({"forecast-pivots", id + " " + std::to_string(quotes) + " quotes", target}, run,
                                     "rows/s", goal);
                if (!run.generated || run.rows == 0) sound = false;
            }
        bench::ReportStepGrowth("forecast-pivots", target, sizes, "quotes", kMostGrowthPerRow,
                                bench::SecondsPerRow<ForecastRun>);
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = bench::Targets("orlan-bench-forecast-pivots.db");
    // RunFirm takes a whole size at a time, both pivots included, and stores its own results,
    // which Report reads at the end.
    bench::RegisterWholeRuns("forecast_pivots", targets,
                             bench::SizesFrom("ORLAN_BENCH_FORECAST_QUOTES", {300, 1000, 3000}), RunFirm);
    return bench::RunAndReport(argc, argv, targets, Report);
}
