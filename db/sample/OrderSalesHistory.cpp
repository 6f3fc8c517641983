// Order sales the period end posted before the sample's history: for each
// quote and order's project, products and services in the two periods before
// the one the history starts in, and miscellaneous items (of no project) in
// the earlier of them; the quotes and orders of the sample were made later, so
// that revenue belongs to none of them. Later posting never writes those periods.
#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "OrderSalesBook.h"
#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr int kPostedPeriods = 2;
constexpr double kDaysPerWeek = 7;

struct PostedPeriod {
    std::string year, period;
    Date end;
};

// The periods of the sample calendar that end before the day, latest last.
std::vector<PostedPeriod> PeriodsBefore(data::Connection& connection, Date day) {
    data::Recordset calendar;
    calendar.Open("SELECT FinancialYear, FinancialPeriod, EndDate FROM FinancialCalendar WHERE CalendarType = ? AND "
                  "EndDate < ? ORDER BY FinancialYear, FinancialPeriod",
                  {Variant(kSampleCalendarType), Variant(day.DatePart())}, connection.shared_from_this());
    std::vector<PostedPeriod> periods;
    for (; !calendar.IsEOF(); calendar.MoveNext())
        periods.push_back({CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value()),
                           CDate(calendar["EndDate"].Value())});
    return periods;
}

}  // namespace

void AddOrderSalesHistory(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    const Date historyStart(Today().Serial() - kDaysPerWeek * builder.size.weeksOfHistory);
    std::vector<PostedPeriod> periods = PeriodsBefore(connection, historyStart);
    if (periods.size() < kPostedPeriods) return;
    periods.erase(periods.begin(), periods.end() - kPostedPeriods);
    const int quotes = builder.size.quotes;
    OrderSalesBook book(connection);
    for (int index = 0; index < quotes; ++index) {
        const std::string quote = fmt::format("Q{:06}", index + 1);
        const std::string project = SampleProjectCode(index % std::max(builder.size.projects, 1));
        const double scale = 1 + index % 7;
        for (const PostedPeriod& when : periods) {
            book.Add(project, quote, "PP", when.year, when.period, when.end, 400 * scale);
            book.Add(project, quote, "SE", when.year, when.period, when.end, 1500 * scale);
        }
        book.Add("~~~~~~~~", quote, "MI", periods.front().year, periods.front().period, periods.front().end, 90 * scale);
    }
    book.Write();
    builder.Report("order sales history", quotes, quotes);
}

}  // namespace orlan::sample
