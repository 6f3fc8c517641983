/*
 * Builds the sample firm in a test database on a fixed day and runs the finance routines over it,
 * as a check that the generated data suits them. One test follows an invoice day from company and
 * tax system through calendar, line amounts and document number to exchange rates, each step using
 * the component that the company lookup filled in. The other builds firms with histories of
 * different lengths and checks that the calendar spans whole financial years without missing days.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FinanceTest.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDocumentNumber.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modTax.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"

namespace OrlanShared {
namespace {

using testing::D;

// The sample firm's finance as the components see it, on a fixed day.
class SampleFirmFinanceTest : public testing::FinanceTest {
protected:
    // Call this first in a test that uses the component. The currency starts as "XXX", a code the
    // firm does not use, so the "AUD" seen later must come from reading the company.
    void Build(const orlan::sample::SampleFirmSize& size = {}) {
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        context.vstrCurrencyCode = "XXX";
        component.Initialize(context);
    }
    // Wednesday 12 March 2025 at 0.4 of a day, which is 9:36. Being a member, the clock is in
    // place before Build runs, so the data and the questions share one today.
    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(orlan::Date(D(2025, 3, 12).Serial() + 0.4))};
};

TEST_F(SampleFirmFinanceTest, AnInvoiceDayOfTheSampleFirm) {
    Build();

    // The company and its currency.
    ASSERT_TRUE(modCompanyProcessing::GetCompanyDetails(component, orlan::sample::kSampleCompanyID));
    EXPECT_EQ(component.vstrCurrencyCode, "AUD");
    EXPECT_EQ(component.companySettings.currencyDecimals, 2);
    EXPECT_EQ(modTax::GetTaxSystem(component), "GST");

    // Today's period and week.
    std::string year, period;
    ASSERT_TRUE(modCalendarHandling::GetFinancialYearPeriodFromDate(component, orlan::Today(), year, period));
    EXPECT_EQ(year + "/" + period, "2025/09");  // March in the year from July 2024 to June 2025
    orlan::Date weekEnd, first, last;
    // The week runs from Monday to Sunday: Wednesday the 12th belongs to the week from the 10th to
    // the 16th.
    ASSERT_TRUE(modCalendarHandling::GetWeekEndDateFromDate(component, orlan::Today(), weekEnd));
    EXPECT_EQ(weekEnd, D(2025, 3, 16));
    ASSERT_TRUE(modCalendarHandling::GetWeekEndDateStartEndDates(component, weekEnd, first, last));
    EXPECT_EQ(first, D(2025, 3, 10));

    // A line of the day at the company's rate of tax.
    double discount = 0, line = 0, tax = 0;
    // 7.5 hours at 180 make 1350; tax at 10 % is 135, and the line amount comes back with the tax
    // included, 1350 + 135 = 1485.
    modCompanyProcessing::CalculateLineAmounts(component, discount, line, 7.5, 180, 0,
                                               modTax::GetTaxRate(component, modTax::GetDefaultGSTCode(component)), 0,
                                               modTax::GetTaxSystem(component), false, false, tax);
    EXPECT_DOUBLE_EQ(tax, 135);
    EXPECT_DOUBLE_EQ(line, 1485);

    // Its number, and the rate to bill a customer in New Zealand dollars.
    double number = 0;
    ASSERT_TRUE(modDocumentNumber::AllocateDocumentNumber(component, number, "001"));
    EXPECT_EQ(number, orlan::sample::kSampleInvoiceRangeStart + 1);
    // Commit takes the number that Allocate has just given, so the order of the two calls matters.
    EXPECT_TRUE(modDocumentNumber::CommitDocumentNumber(component, number, "001"));
    double rate = 0;
    orlan::Date effective;
    ASSERT_TRUE(modPrice::GetCurrencyRate(component, "AUD", "NZD", orlan::Today(), rate, effective));
    EXPECT_EQ(effective, D(2025, 3, 10));  // the Monday rate of the week
    // The tolerance leaves room for the rate to differ from week to week; the opposite direction
    // is checked around 1 / 1.08, about 0.926, so swapped currencies would fail.
    EXPECT_NEAR(rate, 1.08, 0.04);
    ASSERT_TRUE(modPrice::GetCurrencyRate(component, "NZD", "AUD", orlan::Today(), rate, effective));
    EXPECT_NEAR(rate, 1 / 1.08, 0.04);
    EXPECT_TRUE(ErrorLog().empty());
}

struct ScaleCase {
    int weeksOfHistory;
    const char* firstDay;
    const char* lastDay;
};

TEST_F(SampleFirmFinanceTest, TheCalendarCoversTheHistoryAndTheYearAfterToday) {
    // The first day opens the financial year in which the history begins. From 12 March 2025, 60
    // weeks reach back to 17 January 2024, in the year from July 2023; 300 weeks reach 12 June
    // 2019, in the year from July 2018. The last day does not depend on the history.
    const ScaleCase cases[] = {
        {8, "2024-07-01", "2026-06-30"},
        {60, "2023-07-01", "2026-06-30"},
        {300, "2018-07-01", "2026-06-30"},
    };
    for (const auto& c : cases) {
        orlan::data::Recordset rs;
        orlan::sample::SampleFirmSize size;
        size.weeksOfHistory = c.weeksOfHistory;
        {
            // On the test server this is the test's own database, emptied again.
            orlan::testkit::TestDatabase fresh;
            orlan::sample::BuildSampleFirm(*fresh.Connection(), size);
            rs.Open("SELECT MIN(StartDate), MAX(EndDate), COUNT(*) FROM FinancialCalendar", fresh.Connection());
            EXPECT_EQ(orlan::IsoDate(orlan::CDate(rs.Fields(0L).Value())), c.firstDay) << c.weeksOfHistory;
            EXPECT_EQ(orlan::IsoDate(orlan::CDate(rs.Fields(1L).Value())), c.lastDay) << c.weeksOfHistory;
            const long periods = orlan::CLng(rs.Fields(2L).Value());
            // The recordset is declared outside the block and outlives the database, so it is
            // closed before being opened again and once more before the connection goes.
            rs.Close();
            // Every day of every period has its week.
            rs.Open("SELECT COUNT(*) FROM WEEKENDDAYS", fresh.Connection());
            const orlan::Date first = orlan::CDate(orlan::Variant(std::string(c.firstDay)));
            const orlan::Date last = orlan::CDate(orlan::Variant(std::string(c.lastDay)));
            // Both end days count, hence the 1 added: 1 July 2024 to 30 June 2026 gives 729 + 1 =
            // 730 days.
            EXPECT_EQ(orlan::CLng(rs.Fields(0L).Value()), static_cast<long>(last.Serial() - first.Serial()) + 1);
            EXPECT_EQ(periods % 12, 0);
            rs.Close();
        }
    }
}

}  // namespace
}  // namespace OrlanShared
