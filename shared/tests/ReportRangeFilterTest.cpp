#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared {
namespace {

using orlan::Variant;
using testing::D;

class ReportRangeFilterTest : public testing::FinanceTest {
protected:
    ReportRangeFilterTest() {
        Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
        Insert("FinancialCalendarTypes", {{"CalendarType", "OTHER"}, {"DefaultTypeFlag", false}});
        // 2023 and 2025 of twelve periods, 2024 of thirteen; another type runs to 20.
        for (const auto& [year, periods] : {std::pair{"2023", 12}, {"2024", 13}, {"2025", 12}})
            for (int p = 1; p <= periods; ++p) {
                const std::string period = (p < 10 ? "0" : "") + std::to_string(p);
                Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", year},
                                             {"FinancialPeriod", period}, {"StartDate", D(2000, 1, 1)},
                                             {"EndDate", D(2000, 1, 1)}});
                Insert("QuoteProjectPeriodBDValues", {{"qppvQuoteNumber", "Q1"}, {"qppvProjectCode", "P1"},
                                                      {"qppvFinancialYear", year}, {"qppvFinancialPeriod", period}});
            }
        Insert("FinancialCalendar", {{"CalendarType", "OTHER"}, {"FinancialYear", "2023"}, {"FinancialPeriod", "20"},
                                     {"StartDate", D(2000, 1, 1)}, {"EndDate", D(2000, 1, 1)}});
    }
    void SetRange(const char* fromYear, const char* fromPeriod, const char* toYear, const char* toPeriod) {
        Execute("DELETE FROM \"Main Menu\"");
        Insert("\"Main Menu\"", {{"symmCompanyID", 1}, {"symmSystemUserID", "tester"}, {"symmLogonUserPID", 4242},
                                 {"symmObjectID", "RPT"}, {"FromFinancialYear", fromYear}, {"FromPeriod", fromPeriod},
                                 {"ToFinancialYear", toYear}, {"ToPeriod", toPeriod}});
    }
    // The year and period of each value row the filter selects, in order.
    std::string Selected(const std::string& filter) const {
        orlan::data::Recordset rs;
        rs.Open("SELECT qppvFinancialYear, qppvFinancialPeriod FROM QuoteProjectPeriodBDValues WHERE (" + filter +
                    ") ORDER BY qppvFinancialYear, qppvFinancialPeriod",
                db.Connection());
        std::string rows;
        for (; !rs.IsEOF(); rs.MoveNext())
            rows += (rows.empty() ? "" : " ") + orlan::CStr(rs.Fields(0L).Value()) + "/" +
                    orlan::CStr(rs.Fields(1L).Value());
        return rows;
    }
    std::string Filter() {
        return modReport::GetFinancialPeriodRangeFilter(component, "RPT", "QuoteProjectPeriodBDValues", "qppvFinancialYear",
                                                         "qppvFinancialPeriod");
    }
};

std::string Group(int year, int from, int to) {
    return "((CAST((QuoteProjectPeriodBDValues.qppvFinancialYear) As Integer) = " + std::to_string(year) +
           ") AND (CAST((QuoteProjectPeriodBDValues.qppvFinancialPeriod) As Integer) >= " + std::to_string(from) +
           ") AND (CAST((QuoteProjectPeriodBDValues.qppvFinancialPeriod) As Integer) <= " + std::to_string(to) + "))";
}

// The fragment's text and the rows it selects.
TEST_F(ReportRangeFilterTest, RangesWithinAndAcrossYears) {
    SetRange("2024", "03", "2024", "05");
    EXPECT_EQ(Filter(), Group(2024, 3, 5));
    EXPECT_EQ(Selected(Filter()), "2024/03 2024/04 2024/05");

    SetRange("2024", "05", "2024", "03");
    EXPECT_EQ(Selected(Filter()), "");

    SetRange("2023", "11", "2024", "02");
    EXPECT_EQ(Filter(), Group(2023, 11, 12) + " OR " + Group(2024, 1, 2));

    // Three years: the middle year whole, all thirteen periods of it.
    SetRange("2023", "12", "2025", "01");
    EXPECT_EQ(Filter(), Group(2023, 12, 12) + " OR " + Group(2024, 1, 13) + " OR " + Group(2025, 1, 1));
    EXPECT_EQ(Selected(Filter()),
              "2023/12 2024/01 2024/02 2024/03 2024/04 2024/05 2024/06 2024/07 2024/08 2024/09 2024/10 2024/11 "
              "2024/12 2024/13 2025/01");

    // A from year after the to year: only the from year's group.
    SetRange("2025", "11", "2024", "02");
    EXPECT_EQ(Filter(), Group(2025, 11, 12));
}

// A year the default calendar lacks, or a missing criteria row, reaches the caller.
TEST_F(ReportRangeFilterTest, FailuresReachTheCaller) {
    SetRange("2021", "01", "2022", "02");
    EXPECT_THROW(Filter(), orlan::RuntimeError);
    Execute("DELETE FROM \"Main Menu\"");
    EXPECT_THROW(Filter(), orlan::RuntimeError);
}

// Consolidated supplier codes of the levels chosen, when the flag is set.
TEST_F(ReportRangeFilterTest, SupplierRange) {
    Insert("\"Main Menu\"", {{"symmCompanyID", 1}, {"symmSystemUserID", "tester"}, {"symmLogonUserPID", 4242},
                             {"symmObjectID", "RPT"}, {"ConsolidatedSupplierAnalysis", true}});
    Insert("MainMenuExtended", {{"symeCompanyID", 1}, {"symeSystemUserID", "tester"}, {"symeLogonUserPID", 4242},
                                {"symeObjectID", "RPT"}, {"ConsolidatedSupplierAnalysis2", "N'TH"},
                                {"ConsolidatedSupplierAnalysis5", "X5"}});
    auto range = [&](const Variant& sql, const std::string& prefix) {
        return orlan::CStr(modReport::GetConsolidatedSupplierAnalysisRange(component, "RPT", sql, "Supplier", prefix));
    };
    EXPECT_EQ(range(Variant(""), ""),
              "Supplier.ConsolidatedAnalysisCode2 = 'N''TH' AND Supplier.ConsolidatedAnalysisCode5 = 'X5'");
    EXPECT_EQ(range(Variant::Null(), "sup"), "Supplier.supConsolidatedAnalysisCode2 = 'N''TH' AND "
                                             "Supplier.supConsolidatedAnalysisCode5 = 'X5'");
    // A criteria statement of the caller's: its first row gives flag and codes.
    EXPECT_EQ(range(Variant("SELECT 1 AS ConsolidatedSupplierAnalysis, 'S1' AS ConsolidatedSupplierAnalysis1, "
                            "NULL AS ConsolidatedSupplierAnalysis2, NULL AS ConsolidatedSupplierAnalysis3, "
                            "NULL AS ConsolidatedSupplierAnalysis4, NULL AS ConsolidatedSupplierAnalysis5, "
                            "NULL AS ConsolidatedSupplierAnalysis6, NULL AS ConsolidatedSupplierAnalysis7, "
                            "NULL AS ConsolidatedSupplierAnalysis8, NULL AS ConsolidatedSupplierAnalysis9"),
                    ""),
              "Supplier.ConsolidatedAnalysisCode1 = 'S1'");
    Execute("UPDATE \"Main Menu\" SET ConsolidatedSupplierAnalysis = 0");
    EXPECT_EQ(range(Variant(""), ""), "");
    EXPECT_TRUE(ErrorPoints().empty());
    Execute("DELETE FROM \"Main Menu\"");
    EXPECT_EQ(range(Variant(""), ""), "");
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD009-009"}));
}

TEST(ReplaceTextTest, EveryOccurrenceCaseSensitiveNotSearchedAgain) {
    using modStringHandler::ReplaceText;
    EXPECT_EQ(ReplaceText("SELECT * FROM QuoteProjectPeriodValues INNER JOIN QuoteProjectPeriodValues AS V2 "
                          "WHERE quoteprojectperiodvalues.x = 1",
                          "QuoteProjectPeriodValues", "QuoteProjectPeriodBDValues"),
              "SELECT * FROM QuoteProjectPeriodBDValues INNER JOIN QuoteProjectPeriodBDValues AS V2 "
              "WHERE quoteprojectperiodvalues.x = 1");
    EXPECT_EQ(ReplaceText("qppvA, qppvB", "qppv", "qpwv"), "qpwvA, qpwvB");
    EXPECT_EQ(ReplaceText("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace OrlanShared
