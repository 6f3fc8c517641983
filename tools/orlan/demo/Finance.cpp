#include <fmt/core.h>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "OrlanShared/CallerContext.h"
#include "OrlanShared/Component.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDocumentNumber.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kInvoiceDocumentType = "001";

std::string LongDate(Date date) { return FormatDate(date, "d mmmm yyyy"); }

}  // namespace

void ShowFinance(DemoContext& demo) {
    OrlanShared::Component finance("OrlanDemo");
    finance.Initialize(FrontEndContext(demo, kFinanceObjectID));
    fmt::print("Finance\n");
    if (OrlanShared::modCompanyProcessing::GetCompanyDetails(finance, sample::kSampleCompanyID))
        fmt::print("  company: {} ({}, {} decimals)\n", finance.companySettings.companyName, finance.vstrCurrencyCode,
                   finance.companySettings.currencyDecimals);

    const Date today = Today();
    std::string year, period;
    OrlanShared::modCalendarHandling::GetFinancialYearPeriodFromDate(finance, today, year, period);
    Date start, end;
    if (!year.empty() && !period.empty() &&
        OrlanShared::modCalendarHandling::GetFinancialPeriodStartEndDates(finance, year, period, start, end))
        fmt::print("  today, {}, falls in financial period {}/{}, {} to {}\n", LongDate(today), year, period,
                   LongDate(start), LongDate(end));
    else
        fmt::print("  today, {}, falls in no financial period of the calendar\n", LongDate(today));

    // Drawn inside a transaction that is rolled back: the number stays free.
    double number = 0;
    finance.connection->BeginTrans();
    const bool drawn = OrlanShared::modDocumentNumber::AllocateDocumentNumber(finance, number, kInvoiceDocumentType);
    finance.connection->RollbackTrans();
    if (drawn)
        fmt::print("  next invoice number: {} (not drawn)\n", Format(Variant(number), "00000000"));
    else
        fmt::print("  next invoice number: none left in the range\n");
}

}  // namespace orlan::host::demo
