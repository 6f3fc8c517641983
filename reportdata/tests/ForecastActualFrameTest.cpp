// The frame of the forecast-against-actual reports, through the order
// revenue report and a report of fixed rows.
#include <gtest/gtest.h>

#include "AnalyticsBuilder/clsCUSFC024.h"
#include "AnalyticsBuilder/clsCUSFC025.h"
#include "ForecastActualFixture.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::testing {
namespace {

using Captions = std::array<std::string, kForecastActualColumns>;

class ForecastActualFrameTest : public ForecastActualTest {};

TEST_F(ForecastActualFrameTest, TheChosenKindsLayTheNineColumnsOutWithTheirCaptions) {
    const struct {
        bool forecast, actual, variance;
        Captions captions;
        const char* description;
    } cases[] = {
        {true, false, false,
         {"F/cast P01-24", "F/cast P02-24", "F/cast P03-24", "F/cast P04-24", "F/cast P05-24", "F/cast P06-24",
          "F/cast P07-24", "F/cast P08-24", "F/cast P09-24"},
         "Forecast"},
        {false, true, false,
         {"Act P01-24", "Act P02-24", "Act P03-24", "Act P04-24", "Act P05-24", "Act P06-24", "Act P07-24",
          "Act P08-24", "Act P09-24"},
         "Actual"},
        // Layout 2: four periods in pairs; column 9 has no caption word and no value.
        {true, true, false,
         {"F/cast P01-24", "Act P01-24", "F/cast P02-24", "Act P02-24", "F/cast P03-24", "Act P03-24",
          "F/cast P04-24", "Act P04-24", " P05-24"},
         "Forecast, Actual"},
        {true, true, true,
         {"F/cast P01-24", "Act P01-24", "Var P01-24", "F/cast P02-24", "Act P02-24", "Var P02-24",
          "F/cast P03-24", "Act P03-24", "Var P03-24"},
         "Forecast, Actual, Variance"},
        // Any two kinds make layout 2, forecast and actual pairs whatever they are.
        {false, true, true,
         {"F/cast P01-24", "Act P01-24", "F/cast P02-24", "Act P02-24", "F/cast P03-24", "Act P03-24",
          "F/cast P04-24", "Act P04-24", " P05-24"},
         "Actual, Variance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        auto report = NewRevenueReport(c.forecast, c.actual, c.variance);
        ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "12"));
        EXPECT_EQ(report->ColumnCaptions(), c.captions);
        EXPECT_EQ(report->ReportDescription(), c.description);
        const auto rows = MappingRows();
        ASSERT_TRUE(rows.count("O1/P1"));
        std::string criteria;
        for (const std::string& caption : c.captions) criteria += caption + "|";
        criteria += std::string(c.description) + (c.variance ? "|True" : "|False") + "|False";
        EXPECT_EQ(orlan::CStr(rows.at("O1/P1").at("wkgrReportCriteria")), criteria);
        if (!c.variance && c.forecast && c.actual) {
            EXPECT_EQ(Fields(rows.at("O1/P1"))[8], none);
        }
    }
}

TEST_F(ForecastActualFrameTest, NoKindChosenRunsNoPassAndWritesNothing) {
    auto report = NewRevenueReport(false, false, false);
    report->pIncludeUnallocatedOrder(true);
    ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "03")) << [&] { std::string all; for (const auto& e : ErrorLog()) all += e.point + ": " + e.description.substr(0, 300) + "\n"; return all; }();
    EXPECT_EQ(report->ColumnCaptions(), Captions{});
    EXPECT_TRUE(MappingRows().empty());
    EXPECT_TRUE(MainRows().empty());
}

TEST_F(ForecastActualFrameTest, ThePeriodListFollowsEachYearsPeriodsAndStopsAtTheRangeEnd) {
    using Keys = std::array<std::string, kForecastActualColumns>;
    const struct {
        const char *fromYear, *toYear, *fromPeriod, *toPeriod;
        Keys keys;
    } cases[] = {
        // 2024 has thirteen periods; the calendar's other type counts for no year here.
        {"2024", "2025", "11", "02", {"202411", "202412", "202413", "202501", "202502"}},
        // Fourteen periods: the first nine.
        {"2024", "2025", "01", "01",
         {"202401", "202402", "202403", "202404", "202405", "202406", "202407", "202408", "202409"}},
        // One-digit periods count as their two-digit form.
        {"2024", "2024", "1", "3", {"202401", "202402", "202403"}},
        // A to-period before the from-period lays nothing out.
        {"2024", "2024", "05", "02", {}},
    };
    auto report = NewRevenueReport(false, true, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fromYear) + c.fromPeriod + "-" + c.toYear + c.toPeriod);
        ASSERT_TRUE(report->pGenerateWorkfile(c.fromYear, c.toYear, c.fromPeriod, c.toPeriod));
        EXPECT_EQ(report->PeriodKeys(), c.keys);
    }

    // A later, shorter run keeps nothing of an earlier one past its range.
    ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "09"));
    EXPECT_EQ(report->ColumnCaptions()[8], "Act P09-24");
    ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "02"));
    EXPECT_EQ(report->ColumnCaptions(), (Captions{"Act P01-24", "Act P02-24"}));
    EXPECT_EQ(Fields(MappingRows().at("O1/P1")), (Amounts{60, 0, none, none, none, none, none, none, none}));
}

TEST_F(ForecastActualFrameTest, AYearTheCalendarLacksStopsTheRunWithAReport) {
    auto report = NewRevenueReport(false, true, false);
    // 2026 has a period in the other calendar type only; 2027 none at all.
    EXPECT_FALSE(report->pGenerateWorkfile("2025", "2027", "11", "02"));
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_EQ(ErrorLog().back().point, "COMCL049-001");
    EXPECT_NE(ErrorLog().back().description.find("2027"), std::string::npos);
    EXPECT_TRUE(MainRows().empty());
}

TEST_F(ForecastActualFrameTest, TheWeekListRunsSevenDaysApartToTheLastWeek) {
    context.vstrCallingObjectID = "CUSFC025";
    clsCUSFC025 report;
    report.pInitializeCUSFC025(context);
    report.pSetProgressBar(progressBar);
    report.pAllQuotesOrders(true);
    report.pAllProjects(true);
    report.poptActual(true);
    report.pIncludeItemTypeProducts(true);
    report.pFromWeekendDate(orlan::DateSerial(2024, 1, 7));
    report.pToWeekendDate(orlan::DateSerial(2024, 2, 4));
    ASSERT_TRUE(report.pGenerateWorkfile()) << [&] { std::string all; for (const auto& e : ErrorLog()) all += e.point + ": " + e.description.substr(0, 300) + e.detail.substr(0, 1500) + "\n"; return all; }();
    const std::array<orlan::Date, kForecastActualColumns> weeks{
        orlan::DateSerial(2024, 1, 7), orlan::DateSerial(2024, 1, 14), orlan::DateSerial(2024, 1, 21),
        orlan::DateSerial(2024, 1, 28), orlan::DateSerial(2024, 2, 4)};
    EXPECT_EQ(report.WeekEndDates(), weeks);
    EXPECT_EQ(report.ColumnCaptions(),
              (Captions{"Act 07/01", "Act 14/01", "Act 21/01", "Act 28/01", "Act 04/02", "", "", "", ""}));
    const auto rows = MappingRows();
    ASSERT_TRUE(rows.count("O1/P1"));
    EXPECT_EQ(Fields(rows.at("O1/P1")), (Amounts{0, 0, 90, 0, 0, none, none, none, none}));
}

// A report of fixed source rows and amounts, to show what the frame does
// with them.
class FixedRowsReport : public ForecastActualFrame {
public:
    FixedRowsReport()
        : ForecastActualFrame({"COMCL049", "-001", "frame", "-006", "-007", "-008", "-009", "-015", "-016", "text",
                               "-017", "-013"}) {}
    using ForecastActualFrame::SetProgressBar;
    bool Run(const std::string& rows, bool openOrAdd) {
        InitializeFrame(context_);
        mbooOptForecast = mbooOptActual = mbooIncludeVariance = true;
        mbooIncludeUnallocatedOrder = true;
        StartRun();
        if (!ClearWorkfiles()) return false;
        OpenCriteria();
        SetPeriodRange("2024", "2024", "01", "02");
        LoadReportPeriods("2024", "01");
        SetColumnCaptions();
        PassSource source;
        source.statement = {rows, {}};
        source.step = "-002";
        source.text = "pass";
        source.openOrAddRows = openOrAdd;
        source.nullProjectIsUnallocated = true;
        const bool passed = RunPass(source);
        CloseCriteria();
        return passed && RollUpWorkfile() && RollUpUnallocatedWorkfile();
    }
    OrlanShared::CallerContext context_;

private:
    std::optional<orlan::Currency> ForecastAmount(const std::string&, const std::string& projectCode,
                                                  const ColumnPeriod& period) override {
        if (projectCode == "P2") return std::nullopt;
        return orlan::Currency::FromDouble(period.financialPeriod == "01" ? 100 : 10);
    }
    std::optional<orlan::Currency> ActualAmount(const std::string&, const std::string&, const ColumnPeriod&) override {
        return orlan::Currency::FromDouble(80);
    }
};

TEST_F(ForecastActualFrameTest, MappingRowsVarianceAndRollUps) {
    FixedRowsReport report;
    report.context_ = context;
    report.SetProgressBar(progressBar);
    const std::string rows =
        "SELECT QuoteNumber, CASE WHEN QuoteNumber = 'Q1' THEN 'P2' ELSE 'P1' END AS ProjectCode, "
        "'Title' AS \"Project Title\" FROM QuoteHeader UNION ALL SELECT 'O1', NULL, NULL FROM QuoteHeader "
        "WHERE QuoteNumber = 'O1' UNION ALL SELECT '~~~~~~~~', 'P1', 'Build' FROM QuoteHeader WHERE QuoteNumber = 'O1'";
    // Quote O2 lacks its customer row, quote Q1 its status row.
    Execute("DELETE FROM CUSTOMER WHERE \"Customer Code\" = 'C2'");
    Execute("UPDATE QuoteHeader SET QuoteOrderTypeStatusID = 7 WHERE QuoteNumber = 'Q1'");
    ASSERT_TRUE(report.Run(rows + " UNION ALL " + rows, true));

    const auto mapping = MappingRows();  // one row per pair, though the selection gave each twice
    EXPECT_EQ(mapping.size(), 5u);
    // Variance is the actual less the forecast; a missing figure leaves it missing.
    EXPECT_EQ(Fields(mapping.at("O1/P1")), (Amounts{100, 80, -20, 10, 80, 70, none, none, none}));
    EXPECT_EQ(Fields(mapping.at("Q1/P2")), (Amounts{none, 80, none, none, 80, none, none, none, none}));
    EXPECT_EQ(orlan::CStr(mapping.at("O1/ ").at("wkgrKeyField1Name")), "Unallocated");
    EXPECT_EQ(orlan::CStr(mapping.at("O1/P1").at("wkgrKeyField3")), " ");

    const auto main = MainRows();
    EXPECT_EQ(main.size(), 4u);
    const auto& o1 = main.at("O1");
    EXPECT_EQ(MainValues(o1), (Amounts{200, 160, -40, 20, 160, 140, none, none, none}));
    EXPECT_EQ(orlan::CStr(o1.at("wkfbQuoteReference")), "R-O1");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbProjectTitle")), "About O1");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbCustomerName")), "Acme");
    EXPECT_EQ(orlan::CStr(o1.at("wkfbQuoteStatusDescription")), "Open");
    EXPECT_EQ(orlan::CLng(o1.at("wkfbQuoteOrderTypeID")), 2);
    // The last five characters of "Sales Order"; a shorter text whole.
    EXPECT_EQ(orlan::CStr(o1.at("wkfbQuoteTypeDescription")), "Order");
    EXPECT_EQ(orlan::CStr(main.at("Q1").at("wkfbQuoteTypeDescription")), "Quote");
    EXPECT_EQ(orlan::CStr(main.at("O2").at("wkfbCustomerName")), "");
    EXPECT_EQ(MainValues(main.at("O2"))[1], 80);
    EXPECT_EQ(orlan::CStr(main.at("Q1").at("wkfbQuoteStatusDescription")), "Closed");
    const auto& unallocated = main.at("~~~~~~~~");
    EXPECT_EQ(orlan::CLng(unallocated.at("wkfbQuoteOrderTypeID")), 2);
    EXPECT_EQ(orlan::CStr(unallocated.at("wkfbQuoteTypeDescription")), "Order");
    EXPECT_TRUE(unallocated.at("wkfbCustomerCode").IsNull());
    EXPECT_EQ(MainValues(unallocated)[0], 100);
}

TEST_F(ForecastActualFrameTest, AClearingOrRollUpTheExecutorRefusesFailsTheRun) {
    for (const char* refused : {"DELETE FROM wkGenericReportMapping", "INSERT INTO wkForecastBillings"}) {
        SCOPED_TRACE(refused);
        // The statement executor's statement fails: the executor answers its failure.
        const orlan::testkit::ScopedFailingStatements refuse(refused);
        auto report = NewRevenueReport(false, true, false);
        EXPECT_FALSE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
        EXPECT_TRUE(MainRows().empty());
    }
}

TEST_F(ForecastActualFrameTest, WithoutAProgressBarAPassWithRowsFailsAndIsReported) {
    clsCUSFC024 report;
    report.pInitializeCUSFC024(context);
    report.pAllQuotesOrders(true);
    report.pAllProjects(true);
    report.poptActual(true);
    EXPECT_FALSE(report.pGenerateWorkfile("2024", "2024", "01", "03"));
    ASSERT_FALSE(ErrorLog().empty());
    EXPECT_EQ(ErrorLog().back().point, "COMCL049-002");
    EXPECT_TRUE(MainRows().empty());
}

TEST_F(ForecastActualFrameTest, CancelStopsAfterTheRowInHandAndKeepsTheRowsSaved) {
    auto report = NewRevenueReport(true, true, true);
    {
        // The front-end sets the flag while the report yields at a row.
        bool cancelled = false;
        orlan::ui::ScopedProgressHook cancel([&] {
            if (progress->increments == 1 && !cancelled) {
                cancelled = true;
                report->pbooCancelProcessing(true);
            }
        });
        EXPECT_FALSE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
    }
    // Set while the report yielded at the second row: that row is still saved.
    EXPECT_EQ(MappingRows().size(), 2u);
    EXPECT_TRUE(MainRows().empty());
    // The flag stays until the caller sets it back.
    EXPECT_FALSE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
    report->pbooCancelProcessing(false);
    EXPECT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
    EXPECT_FALSE(MainRows().empty());
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
