// The money figures of one sample order, period by period: what `orlan
// report quote` prints, for the first order the demo's runs invoiced (an
// order of before the history, so that it has revenue to show).
#include <fmt/core.h>

#include <iostream>

#include "../report/ReportCommands.h"
#include "AnalyticsBuilder/QuoteOrderFigures.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kOrderFiguresObjectID = "SRVFC011";
// With the current period itself these two give a window of at most six periods, fewer at either
// end of the calendar.
constexpr int kPeriodsBefore = 3;
constexpr int kPeriodsAfter = 2;

// The first order the demo invoiced (an invoice that counts), else the first
// quote it invoiced, else the first quote.
std::string SampleOrder(const DemoContext& demo) {
    // The first pass adds the order type condition to the query and the second adds nothing, so a
    // quote of another type is taken only when no invoiced order is found.
    for (const char* kind : {" AND QuoteHeader.QuoteOrderTypeID = 2", ""}) {
        data::Recordset invoiced;
        invoiced.Open(std::string("SELECT MIN(InvoiceHeader.Reference) FROM InvoiceHeader INNER JOIN QuoteHeader "
                                  "ON QuoteHeader.QuoteNumber = InvoiceHeader.Reference WHERE "
                                  "InvoiceHeader.Status NOT IN ('10', '15', '90')") + kind,
                      demo.connection);
        // MIN without a GROUP BY returns one row even when nothing matches, with null in it. The
        // null test is therefore what sends the loop on to the next pass.
        if (!invoiced.IsEOF() && !invoiced.Fields(0L).Value().IsNull()) return CStr(invoiced.Fields(0L).Value());
    }
    data::Recordset first;
    first.Open("SELECT MIN(QuoteNumber) FROM QuoteHeader", demo.connection);
    return first.IsEOF() ? std::string() : CStr(first.Fields(0L).Value());
}

}  // namespace

// Picks an order and a window of periods, hands both to QuoteOrderFigures through a row in "Main
// Menu", and prints the rows it returns as a table.
void ShowOrderFigures(DemoContext& demo) {
    fmt::print("Quote and order figures\n");
    const std::string order = SampleOrder(demo);
    // The periods around today's in the default calendar.
    data::Recordset calendar;
    calendar.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate "
                  "FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
                  "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
                  "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 "
                  "ORDER BY FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod",
                  demo.connection);
    std::vector<std::pair<std::string, std::string>> periods;
    // Stays -1 until a period that has started is found, which the check after the loop uses to
    // tell that there is no current period.
    int todays = -1;
    for (; !calendar.IsEOF(); calendar.MoveNext()) {
        // The index is taken before the row is added, so size() is the position this period is
        // about to get. Rows come in calendar order and later matches overwrite earlier ones,
        // leaving the last period that has started.
        if (CDate(calendar["StartDate"].Value()) <= Today()) todays = static_cast<int>(periods.size());
        periods.emplace_back(CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value()));
    }
    if (order.empty() || todays < 0) {
        fmt::print("  no order or no current period\n");
        return;
    }
    // Both ends are clamped to the calendar. With twelve periods and todays at 1, the start is
    // max(0, -2) = 0 and the end is 3; with todays at 11, the start is 8 and the end is min(11,
    // 13) = 11. The references point into periods, which must not grow after this.
    const auto& from = periods[static_cast<std::size_t>(std::max(0, todays - kPeriodsBefore))];
    const auto& to =
        periods[static_cast<std::size_t>(std::min(static_cast<int>(periods.size()) - 1, todays + kPeriodsAfter))];
    const OrlanShared::CallerContext context = FrontEndContext(demo, kOrderFiguresObjectID);
    // The user, process id and object id here match those of the row inserted below, so both
    // deletes hit that row and leave other screens' rows alone.
    const std::string logon = " WHERE symmSystemUserID = 'admin' AND symmLogonUserPID = 1 AND symmObjectID = ?";
    // Clears a row left under the same key, so that the insert leaves just one for the figures.
    demo.connection->Execute("DELETE FROM \"Main Menu\"" + logon, {Variant(kOrderFiguresObjectID)});
    // The user, the process id and the tax flag are literals; the seven placeholders take the
    // values in column order: company, object, order, then year and period of each end.
    demo.connection->Execute(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, QuoteNumber, "
        "PricesIncludeTax, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
        "VALUES (?, 'admin', 1, ?, ?, 0, ?, ?, ?, ?)",
        {Variant(sample::kSampleCompanyID), Variant(kOrderFiguresObjectID), Variant(order), Variant(from.first),
         Variant(from.second), Variant(to.first), Variant(to.second)});
    AnalyticsBuilder::QuoteOrderFigures figures;
    // The "Main Menu" row has to be in place before the figures are generated, and is deleted once
    // the rows are held in memory.
    figures.pInitialize(context);
    const auto rows = figures.pGenerate(false);
    demo.connection->Execute("DELETE FROM \"Main Menu\"" + logon, {Variant(kOrderFiguresObjectID)});

    ReportTable table;
    table.AddColumn("Period");
    for (const char* caption : {"Billing Value", "Invoiced", "Actual Revenue", "F/cast T&M Revenue",
                                "F/cast T&M Billing", "F/cast AC Revenue"})
        table.AddColumn(caption, ReportTable::Kind::Amount);
    table.AddColumn("Status");
    // A figure that is absent becomes a null cell rather than 0, so the table can tell "no figure"
    // from an amount of nothing.
    auto amount = [](const std::optional<Currency>& value) { return value ? Variant(*value) : Variant::Null(); };
    // The cells follow the order in which the columns were added: the label, six amounts, the
    // status. A new column needs its cell at the same position.
    for (const auto& row : rows)
        table.AddRow({Variant(row.label), Variant(row.billingValue), Variant(row.invoiced), amount(row.actualRevenue),
                      amount(row.forecastTMRevenue), Variant(row.forecastTMBilling), amount(row.forecastACRevenue),
                      Variant(row.billingStatus)});
    fmt::print("  order {}, periods {}/{} to {}/{}, amounts in {} excluding tax\n", order, from.first, from.second,
               to.first, to.second, sample::kSampleCurrencyCode);
    std::cout.flush();
    table.Print(std::cout);
    std::cout.flush();
}

}  // namespace orlan::host::demo
