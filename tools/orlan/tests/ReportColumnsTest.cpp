// The columns every report prints, as text and as CSV: each has a heading,
// one that stands for nothing (a period past the range, a figure not asked
// for) is left out, and a range without rows has the columns of one with.
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "ReportCalendar.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

// The calendar's periods are named "P01" to "P12", and its weeks run from 7
// January to 4 February: the weeks of 2024/01.
class ReportColumnsTest : public ReportCalendarTest {
protected:
    ReportColumnsTest() {
        for (int period = 1; period <= 12; ++period)
            db.Connection()->Execute("UPDATE FinancialCalendar SET ShortCalendarText = ? WHERE FinancialPeriod = ?",
                                     {Variant(fmt::format("P{:02}", period)), Variant(fmt::format("{:02}", period))});
        for (int day = 15; day <= 35; ++day)
            Insert("WEEKENDDAYS", {{"Days", DateSerial(2024, 1, day)}, {"Week End Date", DateSerial(2024, 1, 21 + (day - 15) / 7 * 7)}});
        // A quote without items still has its periods' rows.
        Insert("QuoteHeader", {{"QuoteNumber", "Q1"}, {"CompanyID", 1}});
    }
};

// The captions of a text table's caption line, which stand two or more blanks apart.
std::vector<std::string> TextCaptions(const std::string& line) {
    std::vector<std::string> captions;
    for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
        const std::size_t end = line.find("  ", at);
        captions.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return captions;
}

std::string Line(const std::string& text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < index && at != std::string::npos; ++n) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

TEST_F(ReportColumnsTest, EveryColumnPrintedHasAHeadingAndStandsForSomething) {
    const struct {
        std::vector<std::string> arguments;
        std::string captions;  // the CSV's caption line
    } cases[] = {
        {{"quote", "Q1", "--from", "2024/01", "--to", "2024/02"},
         "Period,Billing Value,Billing Status,Invoiced,Actual Revenue,F/cast T&M Revenue,F/cast T&M Billing,F/cast AC Revenue"},
        {{"quote", "Q1", "--from", "2024/01", "--to", "2024/01", "--weeks"},
         "Week End Date,Billing Value,Billing Status,Invoiced,F/cast T&M Billing"},
        {{"utilisation", "--from", "2024/01", "--to", "2024/02"},
         "Employee,Name,Profit Centre,Year,Period,Utilisation,Capacity,Utilisation %"},
        {{"utilisation", "--from", "2024/01", "--to", "2024/01", "--weeks"},
         "Employee,Name,Profit Centre,Week Ending,Utilisation,Capacity,Utilisation %"},
        {{"weekly-hours", "--from-week", "2024-01-07", "--to-week", "2024-01-14"},
         "Week Ending,Employee,Name,Actual,Billable,Leave,Training,Non-billable,Utilisation,Capacity,Utilisation %"},
        // Two periods of three measures fill six of the twelve columns.
        {{"employee-utilisation", "--from", "2024/01", "--to", "2024/02", "--measures", "bud,act,var"},
         "Employee,Name,Bud P01 %,Act P01 %,Var P01 %,Bud P02 %,Act P02 %,Var P02 %,Act PTD %,Var PTD %"},
        {{"employee-utilisation", "--from", "2024/01", "--to", "2024/01", "--measures", "act", "--weeks"},
         "Employee,Name,Act 07/01 %,Act 14/01 %,Act 21/01 %,Act 28/01 %,Act 04/02 %"},
        // The total prior only when asked for; the outstanding orders, a running balance, have none.
        {{"order-value", "--from", "2024/12", "--to", "2024/12"}, "Quote/Order,Customer,2024/12,Total"},
        {{"order-revenue", "--from", "2024/01", "--to", "2024/02", "--total-prior"},
         "Quote/Order,Customer,2024/01,2024/02,Prior,Total"},
        {{"outstanding-orders", "--from", "2024/01", "--to", "2024/02"}, "Quote/Order,Customer,2024/01,2024/02,Total"},
        // A range without rows has its period columns as the order value has.
        {{"order-billings", "--from", "2024/12", "--to", "2024/12", "--layout", "1"},
         "Quote/Order,Customer / project,Act P12"},
        {{"order-revenue-forecast", "--from", "2024/01", "--to", "2024/02", "--layout", "3"},
         "Quote/Order,Customer / project,F/cast P01,Act P01,Var P01,F/cast P02,Act P02,Var P02"},
        // Layout 2's ninth column holds no amount: four pairs are all it shows.
        {{"order-revenue-forecast", "--from", "2024/01", "--to", "2024/05", "--layout", "2"},
         "Quote/Order,Customer / project,F/cast P01,Act P01,F/cast P02,Act P02,F/cast P03,Act P03,F/cast P04,Act P04"},
        {{"order-billings", "--from-week", "2024-01-07", "--to-week", "2024-01-14", "--layout", "2"},
         "Quote/Order,Customer / project,F/cast 07/01,Act 07/01,F/cast 14/01,Act 14/01"},
        {{"timesheet-analysis", "--from-week", "2024-01-07", "--to-week", "2024-01-14"},
         "Week Ending,Employee,Section,Project,Day 1,Day 2,Day 3,Day 4,Day 5,Day 6,Day 7,Total"},
        {{"billing-values", "--from", "2024/01", "--to", "2024/02"}, "Quote/Order,Customer,2024/01,2024/02"},
        {{"billing-values", "--from", "2024/01", "--to", "2024/02", "--status", "--total-prior", "--by-project"},
         "Quote/Order,Project,Customer,2024/01,2024/01 Status,2024/02,2024/02 Status,Prior"},
        {{"billing-values", "--run", "billings", "--from", "2024/01", "--to", "2024/01", "--weeks"},
         "Quote/Order,Customer,2024-01-07,2024-01-14,2024-01-21,2024-01-28,2024-02-04"},
    };
    for (const auto& c : cases) {
        const std::string name = Join(c.arguments, " ");
        std::vector<std::string> csvArguments = c.arguments;
        csvArguments.push_back("--csv");
        // Standard output alone: the progress goes to standard error.
        const Finished csv = RunOrlanSending(Redirected::Error, "/dev/null", ReportArguments(csvArguments));
        EXPECT_EQ(csv.exitCode, 0) << name << "\n" << csv.output;
        EXPECT_EQ(Line(csv.output, 0), c.captions) << name;

        const Finished text = RunOrlanSending(Redirected::Error, "/dev/null", ReportArguments(c.arguments));
        EXPECT_EQ(text.exitCode, 0) << name << "\n" << text.output;
        EXPECT_EQ(Join(TextCaptions(Line(text.output, 1)), ","), c.captions) << name << "\n" << text.output;
    }
}

}  // namespace
}  // namespace orlan::host
