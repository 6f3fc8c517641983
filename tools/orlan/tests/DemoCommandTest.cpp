// orlan demo as a newcomer runs it: one run with its output in a file, read
// by every check of the story and of the database it leaves, and one run on
// a terminal that nobody answers.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "../DemoDays.h"
#include "../FolderLock.h"
#include "PlanningClient.h"
#include "RunOrlan.h"
#include "SampleFirmChecks.h"
#include "SpreadsheetClient.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Project.h"
#include "orlan/sample/SampleAvailability.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SamplePlanRuns.h"
#include "orlan/sample/SampleTimesheetAnalysis.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The story from the line that starts a section to the next line that does
// not begin with a blank (the next section's title), or to the title given.
std::string Section(const std::string& story, const std::string& title, const std::string& next = {}) {
    const std::size_t start = story.find("\n" + title + "\n");
    if (start == std::string::npos) return {};
    std::size_t end = start + title.size() + 2;
    if (!next.empty())
        end = story.find("\n" + next + "\n", end);
    else
        while ((end = story.find('\n', end)) != std::string::npos && end + 1 < story.size() && story[end + 1] == ' ') ++end;
    return story.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

// The amount cells of a printed table, by the first cell of each row that
// does not start with a blank (an order's projects do), then by the captions
// asked for: an amount, one word, ends under the end of its caption. A cell
// left empty is "".
using TableCells = std::map<std::string, std::map<std::string, std::string>>;
TableCells AmountCells(const std::string& text, const std::string& headerStart, const std::vector<std::string>& columns) {
    const std::size_t at = text.find("\n" + headerStart);
    if (at == std::string::npos) return {};
    std::istringstream lines(text.substr(at + 1));
    std::string header;
    std::getline(lines, header);
    const std::size_t keyWidth = header.find_first_not_of(' ', header.find(' '));
    TableCells cells;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        if (line[0] == ' ') continue;
        const std::string key = Trim(line.substr(0, keyWidth));
        for (const std::string& column : columns) {
            const std::size_t end = header.find(column) + column.size();
            const std::size_t from = end > line.size() ? end : line.find_last_of(' ', end - 1) + 1;
            cells[key][column] = line.substr(std::min(from, line.size()), end - std::min(from, end));
        }
    }
    return cells;
}

// The sample firm's days move with today: its period end works on the
// period its history starts in, the oldest not yet closed.
struct SampleDays {
    std::pair<int, int> current = sample::SampleYearAndPeriod(sample::SampleHistoryStart());

    static std::string PeriodText(std::pair<int, int> yearAndPeriod) {
        return fmt::format("{}/{:02}", yearAndPeriod.first, yearAndPeriod.second);
    }
    std::string Current() const { return PeriodText(current); }
    std::string Next() const {
        return PeriodText(sample::SampleYearAndPeriod(sample::SamplePeriodStart(current.first, current.second + 1)));
    }
    // The first day of the calendar, of the employees' employment and of their first rates.
    std::string YearStart() const { return IsoDate(sample::SampleCalendarStart()); }
};

// The first day of the first week that lies whole in today's financial
// period (the sample's weeks end on Sunday): the week of the saved plans.
Date PlanWeekMonday() {
    const auto [year, period] = sample::SampleYearAndPeriod(Today());
    const Date start = sample::SamplePeriodStart(year, period);
    return Date(start.Serial() + (8 - Weekday(start, vbMonday)) % 7);
}

// The week ending on the Sunday on or after today, and how many of its
// working days, Monday to Friday, have come by today: the demo enters time
// for those only.
Date ThisWeekEnd() { return Date(Today().Serial() + (8 - Weekday(Today())) % 7); }
int WorkingDaysToToday() {
    return std::min(5, static_cast<int>(Today().Serial() - (ThisWeekEnd().Serial() - 6)) + 1);
}

// The plan the demo builds its analysis run into, in its plans folder.
constexpr const char* kAnalysisPlan = "A0000001-Analysis Project for Run 1.mpp";

// What a plan holds of actual work: how many tasks hold any, and what of it
// lies after a day: a task's actual finish after the day's end, or a later
// day of one of its assignments' time-phased actual work.
struct PlanActualWork {
    int tasks = 0;
    std::vector<std::string> later;
};
PlanActualWork ActualWorkOfPlan(const std::filesystem::path& file, Date day) {
    const project::ProjectObject holder;
    project::Application& app = holder.GetApplication();
    app.OpenPlan(file.string(), "", project::pjDoNotOpenPool, true);
    PlanActualWork found;
    const Date nextDay(day.Serial() + 1);
    const project::TaskList tasks = app.ActivePlan().Tasks();
    for (int i = 1; i <= tasks.Count(); ++i) {
        const project::Task task = tasks.Item(i);
        if (task.IsNothing() || task.ActualWork() <= 0) continue;
        ++found.tasks;
        // A finish at midnight ends the day before (work on a day with no working time ends there).
        const Variant finish = task.ActualFinish();
        if (finish.IsDate() && finish.AsDate() > nextDay)
            found.later.push_back(task.Name() + " finishes " + IsoDateTime(finish.AsDate()));
        const project::AssignmentList assignments = task.Assignments();
        for (int a = 1; a <= assignments.Count(); ++a) {
            const project::Assignment assignment = assignments.Item(a);
            if (!assignment.Finish().IsDate() || assignment.Finish().AsDate().DatePart() < nextDay) continue;
            const project::TimeScaledValues days = assignment.TimeScaleData(
                Variant(nextDay), Variant(assignment.Finish().AsDate().DatePart()), 10, project::pjTimescaleDays);
            for (int d = 1; d <= days.Count(); ++d) {
                const Variant minutes = days.Item(d).Value();
                if (!minutes.IsEmpty() && CDbl(minutes) > 0)
                    found.later.push_back(fmt::format("{} {}: {}h on {}", task.Name(), assignment.ResourceName(),
                                                      CDbl(minutes) / 60, IsoDate(days.Item(d).StartDate())));
            }
        }
    }
    app.ClosePlan(0);
    return found;
}

// The demo tells its story on its own SQLite file whatever database the
// tests run on (the server road runs it on the servers): it is told on the
// SQLite pass only.
constexpr const char* kToldOnce = "the demo's story is told on the SQLite pass";

class DemoRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (testkit::TestDatabase::OnServer()) return;
        folder_ = new testkit::TemporaryFolder("orlan-demo");
        run_ = new Finished(
            RunOrlanInto(DemoAsOfToday({"--folder", folder_->Path().string()}), folder_->Path() / "story.txt"));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    void SetUp() override {
        if (testkit::TestDatabase::OnServer()) GTEST_SKIP() << kToldOnce;
        ASSERT_EQ(run_->exitCode, 0) << run_->output;
    }
    static const std::string& Story() { return run_->output; }
    static std::filesystem::path Folder() { return folder_->Path(); }
    static data::ConnectionPtr Database() {
        auto connection = data::Connection::Create();
        connection->Open("sqlite:" + (Folder() / "orlan-demo.db").string());
        return connection;
    }

private:
    static testkit::TemporaryFolder* folder_;
    static Finished* run_;
};

testkit::TemporaryFolder* DemoRun::folder_ = nullptr;
Finished* DemoRun::run_ = nullptr;

TEST_F(DemoRun, ItsOutputInAFileHoldsPlainLinesOnlyOneForEachProgressBar) {
    EXPECT_EQ(Story().find('\r'), std::string::npos) << "no progress frames in a file";
    EXPECT_FALSE(std::regex_search(Story(), std::regex(R"(\(default [A-Za-z]+\): )"))) << "no question waits for an answer";
    // A bar's line holds the bar and what the work was, nothing glued after it.
    const std::regex bar(R"(^  \[[#-]{30}\] (\d+)/(\d+)(  [^\n]*)?$)");
    std::istringstream lines(Story());
    int bars = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  [", 0) != 0 || line.find("] ") == std::string::npos) continue;
        ++bars;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, bar)) << line;
        // A bar counts to its width, or says why the work sized it for more.
        if (std::stol(m[1]) < std::stol(m[2])) {
            EXPECT_EQ(line.back(), ')') << line;
        }
        EXPECT_EQ(line.find("&&"), std::string::npos) << line;
        EXPECT_EQ(line.find("::"), std::string::npos) << line;
        for (const char* glued : {"posted", "stamped", "accepted", "refused"})
            EXPECT_EQ(line.find(glued), std::string::npos) << line;
    }
    EXPECT_GT(bars, 20);
}

TEST_F(DemoRun, MessageBoxesAreToldWithTheirSeverity) {
    const std::string readiness = Section(Story(), "Plan run readiness");
    EXPECT_NE(readiness.find("  error: No Timesheets assigned to plan run.\n"
                             "         Please assign Timesheets to this plan run prior to updating.\n"
                             "  run 2 (Update Actual Work, status 10): refused"),
              std::string::npos)
        << readiness;
}

// Each invoice the story prints is the invoice the database holds, in the
// invoice's own currency: its totals, its items and its tax lines; a
// rejected invoice is gone, and its PDF with it.
TEST_F(DemoRun, EachPrintedInvoiceLineIsTheInvoicesRowsInItsCurrency) {
    const auto db = Database();
    const std::regex header(R"(^    invoice (\d{8}) \S+ (\S+) order \S+: amount (-?\d+\.\d\d) ([A-Z]{3}), discount (-?\d+\.\d\d) \4, )"
                            R"(tax (-?\d+\.\d\d) \4, total (-?\d+\.\d\d) \4$)");
    const std::regex item(R"(^      +(\d+) (\S+) +(.+?) +([\d.]+) (\S+) +at (-?\d+\.\d\d) ([A-Z]{3}): (-?\d+\.\d\d) \7, )"
                          R"(discount (-?\d+\.\d\d) \7, tax (-?\d+\.\d\d) \7$)");
    const std::regex tax(R"(^      tax (\S+) at [\d.]+ %: (-?\d+\.\d\d) ([A-Z]{3}) on (-?\d+\.\d\d) \3$)");
    const auto money = [](const Variant& value) { return fmt::format("{:.2f}", value.IsNull() ? 0.0 : CDbl(value)); };
    std::istringstream lines(Story());
    std::string invoice;  // the invoice whose lines follow
    bool held = false;    // whether the database still holds it
    std::map<std::string, int> told;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, header)) {
            invoice = m[1];
            ++told[invoice];
            data::Recordset row;
            row.Open("SELECT CustomerCode, CurrencyCode, TXCInvoiceGrossAmount, TXCInvoiceDiscountAmount, "
                     "TXCInvoiceTaxAmount, TXCInvoiceNettAmount FROM InvoiceHeader WHERE InvoiceNumber = '" + invoice + "'",
                     db);
            held = !row.IsEOF();
            if (!held) {
                EXPECT_NE(Story().find("invoice " + invoice + " " + std::string(m[2]) + " rejected"), std::string::npos)
                    << invoice << " is gone but the story does not say it was rejected";
                EXPECT_FALSE(std::filesystem::exists(Folder() / "out" / "invoices" / (invoice + ".pdf"))) << invoice;
                continue;
            }
            EXPECT_EQ(std::string(m[2]), CStr(row["CustomerCode"].Value())) << line;
            EXPECT_EQ(std::string(m[4]), CStr(row["CurrencyCode"].Value())) << line;
            EXPECT_EQ(std::string(m[3]), money(row["TXCInvoiceGrossAmount"].Value())) << line;
            EXPECT_EQ(std::string(m[5]), money(row["TXCInvoiceDiscountAmount"].Value())) << line;
            EXPECT_EQ(std::string(m[6]), money(row["TXCInvoiceTaxAmount"].Value())) << line;
            EXPECT_EQ(std::string(m[7]), money(row["TXCInvoiceNettAmount"].Value())) << line;
            EXPECT_TRUE(std::filesystem::exists(Folder() / "out" / "invoices" / (invoice + ".pdf"))) << invoice;
        } else if (held && std::regex_match(line, m, item)) {
            data::Recordset row;
            row.Open("SELECT InvoiceItem.ItemType, ItemDescription, ItemQuantity, TXCItemPrice, TXCItemGrossAmount, "
                     "TXCItemDiscAmount, TXCItemTaxAmount, CurrencyCode FROM InvoiceItem INNER JOIN InvoiceHeader ON "
                     "InvoiceHeader.CompanyID = InvoiceItem.CompanyID AND InvoiceHeader.InvoiceNumber = "
                     "InvoiceItem.InvoiceNumber WHERE InvoiceItem.InvoiceNumber = '" + invoice +
                         "' AND ItemNumber = " + std::string(m[1]),
                     db);
            ASSERT_FALSE(row.IsEOF()) << invoice << ": " << line;
            EXPECT_EQ(std::string(m[2]), CStr(row["ItemType"].Value())) << line;
            EXPECT_EQ(CStr(row["ItemDescription"].Value()).rfind(Trim(std::string(m[3])), 0), 0u) << line;
            EXPECT_DOUBLE_EQ(std::stod(m[4]), CDbl(row["ItemQuantity"].Value())) << line;
            EXPECT_EQ(std::string(m[7]), CStr(row["CurrencyCode"].Value())) << line;
            EXPECT_EQ(std::string(m[6]), money(row["TXCItemPrice"].Value())) << line;
            EXPECT_EQ(std::string(m[8]), money(row["TXCItemGrossAmount"].Value())) << line;
            EXPECT_EQ(std::string(m[9]), money(row["TXCItemDiscAmount"].Value())) << line;
            EXPECT_EQ(std::string(m[10]), money(row["TXCItemTaxAmount"].Value())) << line;
        } else if (held && std::regex_match(line, m, tax)) {
            data::Recordset row;
            row.Open("SELECT TXCTaxAmount, TXCInvoiceAmount FROM InvoiceGSTTotals WHERE InvoiceNumber = '" + invoice +
                         "' AND TaxCode = '" + std::string(m[1]) + "'",
                     db);
            ASSERT_FALSE(row.IsEOF()) << invoice << ": " << line;
            EXPECT_EQ(std::string(m[2]), money(row["TXCTaxAmount"].Value())) << line;
            EXPECT_EQ(std::string(m[4]), money(row["TXCInvoiceAmount"].Value())) << line;
        }
    }
    // Every invoice of the runs is told, once; the NZD order's invoice in NZD.
    data::Recordset runs;
    runs.Open("SELECT InvoiceNumber FROM InvoiceHeader WHERE InvoiceRunID IS NOT NULL", db);
    for (; !runs.IsEOF(); runs.MoveNext()) EXPECT_EQ(told[CStr(runs["InvoiceNumber"].Value())], 1);
    EXPECT_EQ(told.size(), 7u);
    EXPECT_NE(Story().find("order Q000006: amount 13554.00 NZD, discount 324.00 NZD, tax 1161.00 NZD, total 14391.00 NZD"),
              std::string::npos);
}

TEST_F(DemoRun, NothingInTheErrorLogGoesUntold) {
    data::Recordset rows;
    rows.Open("SELECT ErrorDescription FROM OrlanErrorLog ORDER BY ErrorLogID", Database());
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const std::string description = CStr(rows["ErrorDescription"].Value());
        for (const std::string& line : Split(Replace(description, "\r\n", "\n"), "\n")) {
            if (Trim(line).empty()) continue;
            EXPECT_NE(Story().find(Trim(line) + "\n"), std::string::npos) << "untold: " << line;
        }
    }
}

// The reports the story printed work as well on the database it leaves,
// whose resource pool has an employee's period that names no work calendar.
TEST_F(DemoRun, TheFinishedDatabaseServesTheUtilisationReportsTheStoryPrinted) {
    std::smatch periods, weeks;
    ASSERT_TRUE(std::regex_search(Story(), periods,
                                  std::regex(R"(utilisation against capacity, (\d{4}/\d{2}) to (\d{4}/\d{2}))")));
    ASSERT_TRUE(std::regex_search(Story(), weeks, std::regex(R"(weekly hours by kind, weeks ending (\S+) to (\S+)\n)")));
    const std::string database = "--db=sqlite:" + (Folder() / "orlan-demo.db").string();
    for (const std::vector<std::string>& report :
         {std::vector<std::string>{"report", database, "utilisation", "--from", periods[1], "--to", periods[2]},
          std::vector<std::string>{"report", database, "weekly-hours", "--from-week", weeks[1], "--to-week", weeks[2]}}) {
        const Finished finished = RunOrlan(report);
        EXPECT_EQ(finished.exitCode, 0) << report[2] << "\n" << finished.output;
        EXPECT_NE(finished.output.find("E0012"), std::string::npos) << report[2] << "\n" << finished.output;
    }
}

// The firm's books after the road read as a real firm's: time and forecasts
// only while employed, in their weeks, within what a calendar gives a day and
// a week; every date and period in the calendar; every invoice whole.
TEST_F(DemoRun, EveryonesTimeAndForecastsFitHisEmploymentAndHisCalendar) {
    for (const std::string& fault : sample::checks::SampleFirmFaults(Database())) ADD_FAILURE() << fault;
    data::Recordset longest;
    longest.Open("SELECT MAX(wcalHours) FROM WorkCalendars", Database());
    EXPECT_LE(CDbl(longest.Fields(0L).Value()), 8) << "no calendar asks more than a working day";
}

// The available hours pivot of this month holds what the master calendars
// give this month: every employee's days of the month lie in weeks recorded
// for him, which is where the pivot finds them.
TEST_F(DemoRun, TheAvailableHoursPivotOfThisMonthHoldsTheMasterCalendarsHours) {
    double month = 0;
    std::istringstream calendars(Section(Story(), "Employee master calendars"));
    static const std::regex row(R"(  E\d{4} .* (\d+(?:\.\d+)?) h)");
    for (std::string line; std::getline(calendars, line);)
        if (std::smatch m; std::regex_match(line, m, row)) month += std::stod(m[1]);
    std::smatch pivot;
    ASSERT_TRUE(std::regex_search(Story(), pivot, std::regex(R"(\n  HRMFR007 .* Sum of Hours Available (\d+\.\d\d)\n)")));
    EXPECT_GT(month, 0);
    EXPECT_DOUBLE_EQ(std::stod(pivot[1]), month);
}

// An employee's availability is told from the rows the pool plan was made
// from, the same dates in every chapter and in the pool file itself: Dana
// Patel's leave between her five-day and her part-time week.
TEST_F(DemoRun, AnEmployeesLeaveAndCalendarsAreToldTheSameWayEverywhere) {
    const std::string leaveFrom = IsoDate(sample::SampleLeaveFrom());
    const std::string leaveTo = IsoDate(Date(sample::SamplePartTimeFrom().Serial() - 1));
    const std::string partTimeFrom = IsoDate(sample::SamplePartTimeFrom());
    const std::string leave = "not working " + leaveFrom + " to " + leaveTo;
    EXPECT_NE(Section(Story(), "Employee master calendars")
                  .find("  E0004 Dana Patel: Five-day week to " + IsoDate(Date(sample::SampleLeaveFrom().Serial() - 1)) +
                        ", " + leave + ", Part-time week from " + partTimeFrom + "\n"),
              std::string::npos)
        << Section(Story(), "Employee master calendars");
    const std::string pool = Section(Story(), "Resource pool", "Plan run readiness");
    EXPECT_NE(pool.find("  Dana Patel: base calendar \"Part-time week\" (its newest availability's, from " +
                        partTimeFrom + "), rates "),
              std::string::npos)
        << pool;
    EXPECT_NE(pool.find("    " + leave + "\n"), std::string::npos) << pool;
    EXPECT_NE(Contents(Folder() / "plans" / "POOL-Resource Pool.mpp")
                  .find("<FromDate>" + leaveFrom + "T00:00:00</FromDate><ToDate>" + leaveTo + "T23:59:00</ToDate>"),
              std::string::npos)
        << "the pool file marks the same days";
}

// The review: the time run's first invoice rejected and its number back in
// the pool, the rest accepted; the accepted printed again as tax invoices.
TEST_F(DemoRun, TheReviewedInvoicesAreTaxInvoicesAndTheStoryEndsWithItsSummary) {
    const std::string review = Section(Story(), "Invoice review");
    // The sample's time runs up to today, so what the rejected invoice holds
    // depends on the day the demo runs: every one of its lines goes back.
    std::smatch rejected;
    ASSERT_TRUE(std::regex_search(review, rejected,
                                  std::regex(R"(    invoice 00010001 C0004 rejected \((\d+\.\d\d) AUD\): gone, its )"
                                             R"(number back in the pool\n      (\d+) of its \2 timesheet line\(s\) back )"
                                             R"(awaiting invoice generation, in no run\n)")))
        << review;
    const std::string rejectedTotal = rejected[1];
    EXPECT_NE(review.find("    invoice 00010005 C0006 accepted (14391.00 NZD)\n"), std::string::npos) << review;
    EXPECT_NE(Section(Story(), "Printed tax invoices (" + (Folder() / "out" / "invoices").string() + "):")
                  .find("  00010001.pdf of the rejected invoice removed"),
              std::string::npos);
    EXPECT_NE(Contents(Folder() / "out" / "invoices" / "00010005.pdf").size(), 0u);

    const std::string summary = Section(Story(), "Summary");
    EXPECT_EQ(Story().substr(Story().rfind("\nSummary\n") + 1), summary) << "the summary ends the story";
    // The invoices made are the accepted, whose figures do not depend on the day, and the rejected.
    const auto cents = [](const std::string& amount) { return std::lround(std::stod(amount) * 100); };
    std::smatch made;
    ASSERT_TRUE(std::regex_search(
        summary, made,
        std::regex(R"(  invoices made: 7, amount \d+\.\d\d AUD, discount 600\.00 AUD, tax \d+\.\d\d AUD, total )"
                   R"((\d+\.\d\d) AUD; amount 13554\.00 NZD, discount 324\.00 NZD, tax 1161\.00 NZD, total )"
                   R"(14391\.00 NZD\n)")))
        << summary;
    EXPECT_EQ(cents(made[1]), cents("72025.00") + cents(rejectedTotal)) << summary;
    std::smatch rejectedSum;
    ASSERT_TRUE(std::regex_search(summary, rejectedSum,
                                  std::regex(R"(    rejected: 1, amount (\d+\.\d\d) AUD, discount 0\.00 AUD, )"
                                             R"(tax (\d+\.\d\d) AUD, total (\d+\.\d\d) AUD\n)")))
        << summary;
    EXPECT_EQ(cents(rejectedSum[3]), cents(rejectedTotal)) << summary;
    EXPECT_EQ(cents(rejectedSum[1]) + cents(rejectedSum[2]), cents(rejectedTotal));
    EXPECT_EQ(cents(rejectedSum[2]) * 10, cents(rejectedSum[1])) << "tax at 10 %";
    const SampleDays days;
    for (const std::string& expected :
         {std::string("    accepted: 6, amount 66350.00 AUD, discount 600.00 AUD, tax 6275.00 AUD, total 72025.00 AUD; "),
          "  hours posted in " + days.Current() + ": ",
          "  period closed: " + days.Current() + "; the current period is now " + days.Next() + "\n",
          std::string("  plans updated: 6 plan runs carried out, "), std::string("  files written: ")})
        EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
}

// An invoice and the order it bills speak of one settlement term: the
// order's footer prints the term's sentence, the invoice the due date that
// term gives its invoice date (cash on delivery when that is the invoice's
// own date, as an end-of-month term gives an invoice of a month's last
// day), and neither a sentence of another term.
TEST_F(DemoRun, AnInvoiceAndItsOrderSayTheOneTermItIsDueBy) {
    struct Case {
        const char* invoice;
        const char* order;
        const char* term;  // its sentence, printed on the order
        int days;          // days after the invoice date; 0: the last day of the invoice's month
    };
    const Case cases[] = {{"00010003", "Q000001", "Payment within 30 days of the invoice date", 30},
                          {"00010004", "Q000002", "Payment by the end of the month of the invoice", 0}};
    const auto db = Database();
    const auto printed = [](const std::filesystem::path& pdf) {
        std::string text = RunShellCommand("pdftotext -layout '" + pdf.string() + "' -").output;
        return std::regex_replace(text, std::regex(R"(\s+)"), " ");
    };
    for (const Case& test : cases) {
        data::Recordset header;
        header.Open(std::string("SELECT InvoiceDate, Reference FROM InvoiceHeader WHERE InvoiceNumber = '") +
                        test.invoice + "'",
                    db);
        ASSERT_FALSE(header.IsEOF()) << test.invoice;
        EXPECT_EQ(CStr(header["Reference"].Value()), test.order);
        const Date invoiced = CDate(header["InvoiceDate"].Value());
        const Date due = test.days ? Date(invoiced.Serial() + test.days)
                                   : Date(DateSerial(Year(invoiced), Month(invoiced) + 1, 1).Serial() - 1);
        const std::string invoice = printed(Folder() / "out" / "invoices" / (std::string(test.invoice) + ".pdf"));
        const std::string order = printed(Folder() / "out" / "quotes" / (std::string(test.order) + ".pdf"));
        const std::string payable = due == invoiced.DatePart()
                                        ? std::string("This invoice is COD (Cash On Delivery)")
                                        : "This Invoice is due and payable by " + Format(Variant(due), "dd - mmm - yyyy");
        EXPECT_NE(invoice.find(payable), std::string::npos) << test.invoice << ": " << invoice;
        EXPECT_NE(order.find(std::string("Settlement Terms: ") + test.term + " "), std::string::npos)
            << test.order << ": " << order;
        for (const Case& other : cases)
            if (&other != &test) {
                EXPECT_EQ(invoice.find(other.term), std::string::npos) << test.invoice << " says " << other.term;
                EXPECT_EQ(order.find(other.term), std::string::npos) << test.order << " says " << other.term;
            }
    }
}

// An order's revenue falls in the periods after it was made (the sample's
// older revenue belongs to no order, and its row says so); where two reports
// show one order two figures, the story says why.
TEST_F(DemoRun, OrderRevenueFollowsItsOrderAndTwoFiguresOfOneOrderAreToldApart) {
    const auto db = Database();
    data::Recordset early;
    early.Open("SELECT ProjectPeriodOrderSales.QuoteNumber, ProjectPeriodOrderSales.FinancialYear, "
               "ProjectPeriodOrderSales.FinancialPeriod FROM ProjectPeriodOrderSales "
               "INNER JOIN QuoteHeader ON QuoteHeader.QuoteNumber = ProjectPeriodOrderSales.QuoteNumber "
               "INNER JOIN FinancialCalendar ON FinancialCalendar.FinancialYear = ProjectPeriodOrderSales.FinancialYear "
               "AND FinancialCalendar.FinancialPeriod = ProjectPeriodOrderSales.FinancialPeriod "
               "WHERE FinancialCalendar.EndDate < QuoteHeader.QuoteDate",
               db);
    for (; !early.IsEOF(); early.MoveNext())
        ADD_FAILURE() << CStr(early.Fields(0L).Value()) << " has revenue in " << CStr(early.Fields(1L).Value()) << "/"
                      << CStr(early.Fields(2L).Value()) << ", before it was made";
    const auto sum = [&](const std::string& sql) {
        data::Recordset row;
        row.Open(sql, db);
        return fmt::format("{:.2f}", row.IsEOF() || row.Fields(0L).Value().IsNull() ? 0.0 : CDbl(row.Fields(0L).Value()));
    };
    const std::string value = sum("SELECT SUM(COALESCE(qppvServiceAmountExTax, 0) + COALESCE(qppvProductAmountExTax, 0) + "
                                  "COALESCE(qppvSoftwareAmountExTax, 0) + COALESCE(qppvMiscAmountExTax, 0)) "
                                  "FROM QuoteProjectPeriodValues WHERE qppvQuoteNumber = 'Q000006'");
    const std::string billed = sum("SELECT SUM(InvoiceItem.ItemDiscountedAmount) FROM InvoiceItem INNER JOIN InvoiceHeader "
                                   "ON InvoiceHeader.InvoiceNumber = InvoiceItem.InvoiceNumber WHERE "
                                   "InvoiceHeader.Reference = 'Q000006' AND InvoiceItem.ItemType <> 'SE'");
    const std::string services = sum("SELECT SUM(israAmount) FROM InvoiceProjectServiceRevAlloc INNER JOIN InvoiceHeader "
                                     "ON InvoiceHeader.InvoiceNumber = israInvoiceNumber WHERE "
                                     "InvoiceHeader.Reference = 'Q000006'");
    const std::string billings = fmt::format("{:.2f}", std::stod(billed) + std::stod(services));
    const auto escaped = [](const std::string& text) { return std::regex_replace(text, std::regex(R"([.()])"), R"(\$&)"); };
    struct Case {
        const char* section;
        const char* next;  // the title of the section after it
        std::string line;  // a line of the section, from its start, as a pattern
    };
    const char* const outstanding = "Outstanding orders";
    const char* const billingsTitle = "Order billings, forecast against actual";
    const std::string revenue = sum("SELECT SUM(AdjustedSalesAmount) FROM ProjectPeriodOrderSales "
                                    "WHERE QuoteNumber = 'Q000006'");
    const Case cases[] = {
        {outstanding, billingsTitle, R"(\(no order\) )"},
        // Nothing outstanding, nor revenue, before it was made; its first figure may be below nothing.
        {outstanding, billingsTitle, "Q000006 +Customer 6 +-?[0-9]"},
        {outstanding, billingsTitle,
         escaped("  Q000006 (NZD): its revenue of " + revenue + " AUD was booked before its invoice, ")},
        {billingsTitle, "Outstanding order billings",
         escaped("  Q000006 (NZD): billed " + billings + " AUD, its value in the order reports " + value + " AUD: ")},
    };
    for (const Case& test : cases) {
        const std::string section = Section(Story(), test.section, test.next);
        EXPECT_TRUE(std::regex_search(section, std::regex("\n" + test.line))) << test.line << "\n" << section;
        EXPECT_EQ(section.find("\n~~~~~~~~"), std::string::npos) << section;
    }
    EXPECT_NE(value, billings) << "the story's figures would need no telling apart";
}

// The order figures the story prints are the database's: each order's
// value less its revenue to the end of each period, the revenue of no order,
// and the revenue and billings of the order whose figures it shows, which
// earned revenue in the periods shown.
TEST_F(DemoRun, TheOrderFiguresTheStoryPrintsAreTheDatabases) {
    const auto db = Database();
    const auto money = [&](const std::string& sql, const std::vector<Variant>& parameters) {
        data::Recordset row;
        row.OpenResult(db->QueryEach({{sql, parameters}}).front(), db);
        const Variant sum = row.Fields(0L).Value();
        return sum.IsNull() ? std::string() : fmt::format("{:.2f}", CDbl(sum) + 0.0);
    };
    const std::string periodKey = "CAST(%Y || %P AS INTEGER)";
    const auto upTo = [&](const char* year, const char* period) {
        return Replace(Replace(periodKey, "%Y", year), "%P", period) + " <= ?";
    };
    const std::string values = "SELECT SUM(COALESCE(qppvServiceAmountExTax, 0) + COALESCE(qppvProductAmountExTax, 0) + "
                               "COALESCE(qppvSoftwareAmountExTax, 0) + COALESCE(qppvMiscAmountExTax, 0) + "
                               "COALESCE(qppvTMServiceAmountExTax, 0)) FROM QuoteProjectPeriodValues WHERE "
                               "qppvQuoteNumber = ? AND " + upTo("qppvFinancialYear", "qppvFinancialPeriod");
    const std::string revenue = "SELECT SUM(AdjustedSalesAmount) FROM ProjectPeriodOrderSales WHERE QuoteNumber = ? AND ";

    const std::string outstanding = Section(Story(), "Outstanding orders", "Order billings, forecast against actual");
    std::smatch range;
    ASSERT_TRUE(std::regex_search(outstanding, range, std::regex(R"(Quote/Order +Customer((?: +\d{4}/\d{2})+))")))
        << outstanding;
    std::vector<std::string> periods;
    std::istringstream captions(range[1].str());
    for (std::string period; captions >> period;) periods.push_back(period);
    const TableCells rows = AmountCells(outstanding, "Quote/Order", periods);
    std::vector<std::string> orders;
    data::Recordset all;
    all.Open("SELECT QuoteNumber FROM QuoteHeader WHERE QuoteOrderTypeID = 2 ORDER BY QuoteNumber", db);
    for (; !all.IsEOF(); all.MoveNext()) orders.push_back(CStr(all.Fields(0L).Value()));
    ASSERT_EQ(rows.size(), orders.size() + 1) << outstanding;
    for (const std::string& period : periods) {
        const Variant key(CLng(period.substr(0, 4) + period.substr(5)));
        for (const std::string& order : orders) {
            const std::string value = money(values, {Variant(order), key});
            const std::string booked = money(revenue + upTo("FinancialYear", "FinancialPeriod"), {Variant(order), key});
            const std::string expected =
                value.empty() && booked.empty()
                    ? std::string()
                    : fmt::format("{:.2f}", (value.empty() ? 0 : std::stod(value)) - (booked.empty() ? 0 : std::stod(booked)) + 0.0);
            EXPECT_EQ(rows.at(order).at(period), expected) << order << " " << period;
        }
        const std::string noOrder =
            money(revenue + upTo("FinancialYear", "FinancialPeriod"), {Variant("~~~~~~~~"), key});
        EXPECT_EQ(rows.at("(no order)").at(period), noOrder.empty() ? "" : fmt::format("{:.2f}", -std::stod(noOrder) + 0.0))
            << period;
    }

    const std::string figures = Section(Story(), "Quote and order figures", "Utilisation reports");
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(figures, shown, std::regex(R"(  order (\S+), periods)"))) << figures;
    const std::string order = shown[1];
    const TableCells byPeriod = AmountCells(figures, "Period", {"Invoiced", "Actual Revenue"});
    ASSERT_FALSE(byPeriod.empty()) << figures;
    const std::string billedItems =
        "SELECT SUM(InvoiceItem.ItemDiscountedAmount) FROM InvoiceHeader INNER JOIN InvoiceItem ON "
        "InvoiceItem.InvoiceNumber = InvoiceHeader.InvoiceNumber INNER JOIN FinancialCalendar ON "
        "InvoiceHeader.InvoiceDate >= FinancialCalendar.StartDate AND InvoiceHeader.InvoiceDate <= FinancialCalendar.EndDate "
        "WHERE InvoiceHeader.Reference = ? AND InvoiceHeader.Status NOT IN ('10', '15', '90') AND "
        "InvoiceItem.ItemType <> 'SE' AND FinancialCalendar.FinancialYear = ? AND FinancialCalendar.FinancialPeriod = ?";
    const std::string billedServices =
        "SELECT SUM(israAmount) FROM InvoiceHeader INNER JOIN InvoiceProjectServiceRevAlloc ON israInvoiceNumber = "
        "InvoiceHeader.InvoiceNumber INNER JOIN FinancialCalendar ON InvoiceHeader.InvoiceDate >= "
        "FinancialCalendar.StartDate AND InvoiceHeader.InvoiceDate <= FinancialCalendar.EndDate WHERE "
        "InvoiceHeader.Reference = ? AND InvoiceHeader.Status NOT IN ('10', '15', '90') AND "
        "FinancialCalendar.FinancialYear = ? AND FinancialCalendar.FinancialPeriod = ?";
    double earned = 0;
    for (const auto& [period, cells] : byPeriod) {
        const std::vector<Variant> keys{Variant(order), Variant(period.substr(0, 4)), Variant(period.substr(5))};
        const std::string items = money(billedItems, keys), services = money(billedServices, keys);
        const std::string booked = money(revenue + "FinancialYear = ? AND FinancialPeriod = ?", keys);
        EXPECT_EQ(cells.at("Invoiced"), fmt::format("{:.2f}", (items.empty() ? 0 : std::stod(items)) +
                                                                  (services.empty() ? 0 : std::stod(services)) + 0.0))
            << order << " " << period;
        EXPECT_EQ(cells.at("Actual Revenue"), booked.empty() ? "0.00" : booked) << order << " " << period;
        earned += std::stod(cells.at("Actual Revenue"));
    }
    EXPECT_GT(earned, 0) << order << " earned nothing in the periods shown\n" << figures;
}

// An order's billings are its invoice's: the revenue of its service items,
// however it is split among projects, adds up to what they were billed after
// their discount (orders in the company's currency, where no rate rounds the
// two apart).
TEST_F(DemoRun, TheRevenueSplitOfAnInvoicesServicesAddsUpToWhatItBilledForThem) {
    data::Recordset invoices;
    invoices.Open("SELECT h.InvoiceNumber, (SELECT SUM(i.ItemDiscountedAmount) FROM InvoiceItem i WHERE "
                  "i.InvoiceNumber = h.InvoiceNumber AND i.ItemType = 'SE') AS Services, (SELECT SUM(a.israAmount) "
                  "FROM InvoiceProjectServiceRevAlloc a WHERE a.israInvoiceNumber = h.InvoiceNumber) AS Allocated "
                  "FROM InvoiceHeader h INNER JOIN QuoteHeader q ON q.QuoteNumber = h.Reference WHERE "
                  "q.CurrencyCode = 'AUD' AND h.Status NOT IN ('10', '15', '90') ORDER BY h.InvoiceNumber",
                  Database());
    int split = 0;
    for (; !invoices.IsEOF(); invoices.MoveNext()) {
        if (invoices["Allocated"].Value().IsNull()) continue;
        ++split;
        EXPECT_EQ(fmt::format("{:.2f}", CDbl(invoices["Allocated"].Value())),
                  fmt::format("{:.2f}", CDbl(invoices["Services"].Value())))
            << "invoice " << CStr(invoices["InvoiceNumber"].Value());
    }
    EXPECT_GT(split, 0) << "no invoice's service revenue was split";
}

// Figures that count only part of what they might are said so: actual
// utilisation is shown only for periods whose time is posted, a report of
// posted utilisation names the periods not posted yet, and the sales split
// pivots name the projects whose sales persons' shares do not add to the whole.
TEST_F(DemoRun, ActualFiguresAreOfPostedTimeAndPartFiguresSaySo) {
    const auto db = Database();
    const auto posted = [&](const std::string& where, const std::vector<Variant>& keys) {
        data::Recordset row;
        row.OpenResult(db->QueryEach({{"SELECT COUNT(*) FROM FinancialCalendar c INNER JOIN FinancialPeriodProcessing p "
                                       "ON p.FinancialYear = c.FinancialYear AND p.FinancialPeriod = c.FinancialPeriod "
                                       "WHERE p.TimesheetPostedDate IS NOT NULL AND " + where,
                                       keys}})
                           .front(),
                       db);
        return CLng(row.Fields(0L).Value()) > 0;
    };
    const std::string utilisation = Section(Story(), "Employee utilisation", "Outstanding orders");
    int actual = 0;
    const std::regex actualCaption(R"(Act (\w{3} \d\d) %)");
    for (std::sregex_iterator caption(utilisation.begin(), utilisation.end(), actualCaption), end; caption != end;
         ++caption, ++actual)
        EXPECT_TRUE(posted("c.ShortCalendarText = ?", {Variant((*caption)[1].str())})) << (*caption)[0];
    // Early in a financial year none of its time is posted yet, and that is told instead.
    const std::string year = std::to_string(sample::SampleYearAndPeriod(Today()).first);
    if (posted("c.FinancialYear = ?", {Variant(year)}))
        EXPECT_GT(actual, 0) << utilisation;
    else
        EXPECT_NE(utilisation.find("  no time of the year " + year + " is posted yet: no actual utilisation to show\n"),
                  std::string::npos)
            << utilisation;

    std::smatch unposted;
    const std::string reports = Section(Story(), "Utilisation reports", "Employee utilisation");
    ASSERT_TRUE(std::regex_search(reports, unposted, std::regex(R"(  utilisation counts posted time: (.+) (?:is|are) not posted yet)")))
        << reports;
    const std::regex periodKey(R"((\d{4})/(\d{2}))");
    for (std::sregex_iterator period(unposted[1].first, unposted[1].second, periodKey), end; period != end; ++period)
        EXPECT_FALSE(posted("c.FinancialYear = ? AND c.FinancialPeriod = ?",
                            {Variant((*period)[1].str()), Variant((*period)[2].str())}))
            << (*period)[0];

    std::smatch split;
    const std::string pivots = Section(Story(), "Pivot workbooks");
    ASSERT_TRUE(std::regex_search(pivots, split, std::regex(R"(the shares of (.+) add to (\d+) %)"))) << pivots;
    for (const std::string& project : Split(split[1].str(), ", ")) {
        data::Recordset share;
        share.OpenResult(db->QueryEach({{"SELECT SUM(prcsPercentageSplit) FROM ProjectEmployeeRevenueCostAllocationSplits "
                                         "WHERE prcsProjectCode = ?",
                                         {Variant(project)}}})
                             .front(),
                         db);
        EXPECT_EQ(fmt::format("{:g}", CDbl(share.Fields(0L).Value())), split[2].str()) << project;
    }
}

// "Adjusted" means one thing: the period-end's adjusted figures of each
// project, as the story prints them, are those the project row holds, and
// the pivots over the sales analysis add up to the same.
TEST_F(DemoRun, EveryAdjustedFigureTheStoryPrintsIsTheProjectsAndThePivotsAddUpToIt) {
    const auto db = Database();
    const auto money = [](const Variant& value) { return fmt::format("{:.2f}", value.IsNull() ? 0.0 : CDbl(value)); };
    const std::string adjustments = Section(Story(), "Period-end adjustments");
    const std::regex line(R"(^      (P\d+): adjusted sales (-?\d+\.\d\d) AUD, adjusted cost (-?\d+\.\d\d) AUD, )"
                          R"(margin (-?\d+\.\d\d) AUD \((-?\d+\.\d) %)");
    std::istringstream lines(adjustments);
    int projects = 0;
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        ++projects;
        data::Recordset row;
        // The period the story adjusted: the project's latest.
        row.Open("SELECT * FROM ProjectPeriodSales WHERE ProjectCode = '" + std::string(m[1]) +
                     "' ORDER BY FinancialYear DESC, FinancialPeriod DESC",
                 db);
        ASSERT_FALSE(row.IsEOF()) << text;
        EXPECT_EQ(std::string(m[2]), money(row["AdjustedSalesAmount"].Value())) << text;
        EXPECT_EQ(std::string(m[3]), money(row["CreditorsAdjustedAmount"].Value())) << text;
        EXPECT_EQ(std::string(m[4]), money(row["AdjustedProjectMargin"].Value())) << text;
        EXPECT_EQ(std::string(m[5]), fmt::format("{:.1f}", CDbl(row["AdjustedProjectMarginPercent"].Value()))) << text;
    }
    EXPECT_EQ(projects, 16) << adjustments;
    struct Case {
        const char* pivot;
        const char* caption;  // the pivot's sum, as the story tells it
        const char* column;   // what it adds up, of the project rows
    };
    const Case cases[] = {{"PRJFR007", "Sum of Project Margin", "ProjectMargin"},
                          {"PRJFR008", "Sum of Adjusted Project Margin", "AdjustedProjectMargin"},
                          {"PRJFR015", "Sum of Adjusted Sales", "AdjustedSalesAmount"},
                          {"PRJFR016", "Sum of Adjusted Sales", "AdjustedSalesAmount"}};
    const std::string pivots = Section(Story(), "Pivot workbooks");
    for (const Case& test : cases) {
        data::Recordset sum;
        sum.Open(std::string("SELECT SUM(") + test.column + ") FROM ProjectPeriodSales", db);
        const std::string told = std::string(test.caption) + " " + money(sum.Fields(0L).Value());
        EXPECT_TRUE(std::regex_search(pivots, std::regex(std::string("\n  ") + test.pivot + " .*" + told + "[,\n]")))
            << test.pivot << ": " << told << "\n" << pivots;
    }
}

// The billable split copies each period sales row with hours twice, each
// copy with all its amounts: the story says so, with what the rows hold.
TEST_F(DemoRun, TheBillableSplitPivotSaysItsAmountsAreTwiceThePeriodSalesRows) {
    const std::string pivots = Section(Story(), "Pivot workbooks");
    std::smatch pivot, note;
    ASSERT_TRUE(std::regex_search(pivots, pivot,
                                  std::regex(R"(\n  PRJFR011 +(\d+) rows .* Sum of Invoice Sales (-?\d+\.\d\d), )"
                                             R"(Sum of Project Margin (-?\d+\.\d\d)\n)")))
        << pivots;
    ASSERT_TRUE(std::regex_search(pivots, note,
                                  std::regex(R"(\n  PRJFR011 sets each period sales row's billable hours against the )"
                                             R"(rest: each of the (\d+) rows with hours is there twice, each time with )"
                                             R"(all its amounts, so its sums are twice the rows' \(invoice sales )"
                                             R"((-?\d+\.\d\d), project margin (-?\d+\.\d\d)\)\n)")))
        << pivots;
    data::Recordset rows;
    rows.Open("SELECT COUNT(*), SUM(InvoiceSalesAmount), SUM(ProjectMargin) FROM ProjectPeriodSalesAnalysis "
              "WHERE TimesheetTotalHours <> 0 OR TimesheetBillableHours <> 0 OR TimesheetCostedHours <> 0",
              Database());
    const long count = CLng(rows.Fields(0L).Value());
    const double sales = CDbl(rows.Fields(1L).Value()), margin = CDbl(rows.Fields(2L).Value());
    EXPECT_EQ(std::stol(note[1]), count);
    EXPECT_EQ(std::stol(pivot[1]), 2 * count);
    EXPECT_EQ(note[2].str(), fmt::format("{:.2f}", sales));
    EXPECT_EQ(note[3].str(), fmt::format("{:.2f}", margin));
    EXPECT_EQ(pivot[2].str(), fmt::format("{:.2f}", 2 * sales));
    EXPECT_EQ(pivot[3].str(), fmt::format("{:.2f}", 2 * margin));
}

TEST_F(DemoRun, TheSummaryIsMailedWithAProjectsPlanAttached) {
    const std::string mail = Section(Story(), "Mail", "Summary");
    EXPECT_NE(mail.find("  summary sent over SMTP; the sink received:\n"
                        "  message from demo@orlan.example to accounts@orlan.example\n"),
              std::string::npos)
        << mail;
    EXPECT_NE(mail.find("    Subject: Orlansuite demo summary\n"), std::string::npos) << mail;
    EXPECT_NE(mail.find("      invoices made: 7, "), std::string::npos) << mail;
    EXPECT_NE(mail.find("    attachment P00001-Project 1.mpp (application/xml, "), std::string::npos) << mail;
}

TEST_F(DemoRun, OddFiguresAreExplainedOrSaidAsWhatTheyCount) {
    const std::string& story = Story();
    EXPECT_NE(story.find("  today, "), std::string::npos);
    EXPECT_NE(story.find("  the period end's current period, the oldest not yet closed: " + SampleDays().Current()),
              std::string::npos);
    // The debtors wait for the run generating, which finishes before they are posted.
    EXPECT_NE(Section(story, "Period end").find("  the invoice run that was generating has finished (1 run)\n"
                                                "  ready to post debtors: yes\n"),
              std::string::npos)
        << Section(story, "Period end");
    EXPECT_NE(story.find("calendar updates: 96 (6 calendars in 16 plans)"), std::string::npos);
    EXPECT_NE(story.find("resource updates: 192 (12 employees in 16 plans)"), std::string::npos);
    EXPECT_NE(story.find("  [0%]: an assignment the plan update made"), std::string::npos);
    EXPECT_EQ(story.find("took 12mins 34.5secs"), std::string::npos);
    for (const char* internal : {"FileListAsString", "idle", "clsCDOSYS"})
        EXPECT_EQ(story.find(internal), std::string::npos) << internal;
    EXPECT_NE(story.find("E0005 and E0011 count with no capacity (their capacity option): no utilisation to say"),
              std::string::npos);
}

// The weeks forecast are the chapter's; each employee's line names the
// actual week copied into them: his latest, before the first of them. Each
// week's hours are the table's, those it held before the copies told apart.
TEST_F(DemoRun, EachForecastLineNamesTheActualWeekItCopied) {
    std::smatch chapter;
    ASSERT_TRUE(std::regex_search(Story(), chapter,
                                  std::regex(R"(\nForecast entry: the weeks ending (\S+) to \S+\n((?:  [^\n]*\n)+))")));
    const std::string firstWeek = chapter[1], lines = "\n" + chapter[2].str();
    static const std::regex employeeLine(R"(\n  (E\d{4}): \d of 4 weeks forecast([^\n]*))");
    int forecast = 0;
    for (std::sregex_iterator found(lines.begin(), lines.end(), employeeLine), end; found != end; ++found) {
        const std::smatch& told = *found;
        data::Recordset latest;
        latest.Open("SELECT MAX(\"Week End Date\") FROM DAYSHEETDETAIL WHERE \"Employee Number\" = ?",
                    {Variant(told[1].str())}, Database());
        const std::string copied = IsoDate(CDate(latest.Fields(0L).Value()));
        EXPECT_EQ(told[2].str().rfind(", the actual week ending " + copied + " copied into each", 0), 0u) << told[0];
        // This week's time runs to today only, and a copy of it says so.
        const bool partWeek = copied == IsoDate(ThisWeekEnd()) && WorkingDaysToToday() < 5;
        EXPECT_EQ(told[2].str().find(" (its time up to today, " + IsoDate(Today()) + ")") != std::string::npos, partWeek)
            << told[0];
        EXPECT_LT(copied, firstWeek) << told[0];
        ++forecast;
    }
    EXPECT_GT(forecast, 0) << lines;
    static const std::regex weekLine(
        R"(\n  forecast for the week ending (\S+): (\d+(?:\.\d+)?) hours in (\d+) day rows(?:, (\d+(?:\.\d+)?) hours in (\d+) of them forecast before)?)");
    int weeks = 0;
    for (std::sregex_iterator found(lines.begin(), lines.end(), weekLine), end; found != end; ++found, ++weeks) {
        const std::smatch& told = *found;
        Date weekEnd;
        ASSERT_TRUE(TryParseIsoMoment(told[1].str(), weekEnd)) << told[0];
        data::Recordset week;
        week.Open("SELECT SUM(Hours), COUNT(*) FROM ForecastTimesheetDetail WHERE \"Week End Date\" = ?",
                  {Variant(weekEnd)}, Database());
        EXPECT_DOUBLE_EQ(std::stod(told[2]), CDbl(week.Fields(0L).Value())) << told[0];
        EXPECT_EQ(std::stol(told[3]), CLng(week.Fields(1L).Value())) << told[0];
        if (told[4].matched) {
            EXPECT_LT(std::stol(told[5]), std::stol(told[3])) << told[0];
        }
    }
    EXPECT_EQ(weeks, 4) << lines;
}

// What the earlier chapters of the road show, kept from run to run.
TEST_F(DemoRun, TheRoadThroughTheSampleFirm) {
    const std::string& story = Story();
    EXPECT_NE(story.find("11 reconciled, 0 not reconciled"), std::string::npos);
    EXPECT_NE(story.find("amount  discount       tax"), std::string::npos);
    // The agreed-charge quote's discounted service.
    EXPECT_NE(story.find("12550.00    300.00   1075.00"), std::string::npos);
    EXPECT_NE(story.find("run 3 added: Approved time (TM Service Invoice), status 10"), std::string::npos);
    EXPECT_NE(story.find("run 4: 21 items of 5 quotes and orders, charge 48500.00 AUD and 13230.00 NZD excluding tax"),
              std::string::npos);
    EXPECT_NE(story.find("every employee's master calendar rebuilt"), std::string::npos);
    EXPECT_NE(story.find("12 master calendars"), std::string::npos);
    // Last week was submitted when the firm was set up; the rest of the month is entered now, this week to today.
    EXPECT_NE(story.find(fmt::format("  E0001: {} hours in 3 week(s) entered, saved and submitted; 1 week(s) submitted "
                                     "before",
                                     80 + 8 * WorkingDaysToToday())),
              std::string::npos);
    EXPECT_EQ(story.find("not saved"), std::string::npos);
    EXPECT_EQ(story.find("not submitted"), std::string::npos);
    EXPECT_NE(story.find("Order billings, forecast against actual, "), std::string::npos);
    EXPECT_NE(story.find("project-planning application 14.0 registered as MSProject.Application.14"), std::string::npos);
    EXPECT_NE(story.find("plan folder " + (Folder() / "plans").string() + ": writable"), std::string::npos);
    EXPECT_NE(story.find("run 1: Resource availability this quarter (Analysis), status 10 Created\n"), std::string::npos);
    EXPECT_NE(Contents(Folder() / "registry" / "classes.reg").find("MSProject.Application.14"), std::string::npos);
    EXPECT_NE(story.find("(Add Resource): 12 employees selected for review\n    E0001    Alex Morgan              "
                         "unticked (chosen now)"),
              std::string::npos);
    EXPECT_NE(story.find("loaded again: 2 paragraphs, 1 in bold, locked yes, scroll bars 2"), std::string::npos);
    EXPECT_NE(Contents(Folder() / "out" / "customer-note.bag").find("TextRTF=String:{\\\\rtf1"), std::string::npos);
}

// The approved week booked to plan tasks goes into the saved plans as actual
// work; the day booked to a task the plan no longer has goes to the audit log.
TEST_F(DemoRun, TheApprovedWeekGoesIntoThePlansAsActualWork) {
    const std::string written = Section(Story(), "Plan actual work", "Plan run resources");
    // What a project's plan did not take is told on its line, with why.
    EXPECT_NE(written.find("  P00001 Project 1: 120 h of last week booked to its tasks; 110 h written as actual work and "
                           "saved, 10 h left out (E0012 on task 9: the plan has no such task, the audit rows below)\n"
                           "  P00004 Project 4: 360 h of last week booked to its tasks; 360 h written as actual work and "
                           "saved\n"),
              std::string::npos)
        << written;
    // The plan's span covers the task the actual work went into, before the plan's own start when
    // the plans' week comes later. Last week's Monday, the day the sample's approved week begins.
    const Date lastWeekEnd = sample::SampleAnalysisWeek();
    const Date monday(lastWeekEnd.Serial() - 6);
    const std::string mondayText = IsoDate(monday);
    const std::string span = monday < PlanWeekMonday()
                                 ? mondayText + R"( 08:00 to \S+ \S+; the plan's start date )" +
                                       IsoDate(PlanWeekMonday()) + R"( 00:00\n)"
                                 : IsoDate(PlanWeekMonday()) + R"( 00:00 to \S+ \S+\n)";
    EXPECT_TRUE(std::regex_search(written, std::regex(R"(P00001-Project 1\.mpp \(Project 1\): )" + span))) << written;
    // The saved plan, read again: 11 employees' 10 hours each on Design, beside its planned designer's week.
    EXPECT_TRUE(std::regex_search(written, std::regex(R"(\n 2  Design  .* 110h +\d+%  Brooke Nguyen, Alex Morgan\[0%\])")))
        << written;
    EXPECT_NE(written.find("    P00001 E0012 task 9 " + mondayText +
                           " 2 h left out: the plan has no such task; the audit log says: Task Not Found in MS "
                           "Project file.\n"),
              std::string::npos)
        << written;
}

// The plans are saved in the first whole week of today's financial period,
// whatever the day, and the plan-time chapter tells E0001's week of them as
// the mirrored plans hold it, task by task and day by day.
TEST_F(DemoRun, ThePlanTimeChapterTellsTheSavedPlansWeekOfToday) {
    const Date monday = PlanWeekMonday(), sunday(monday.Serial() + 6);
    EXPECT_NE(Section(Story(), "Plan saves").find("  the plans' week: " + IsoDate(monday) + " to " + IsoDate(sunday) +
                                                  ", the first whole week of today's financial period\n"),
              std::string::npos)
        << Section(Story(), "Plan saves");
    const std::string chapter = Section(Story(), "Plan time");
    ASSERT_NE(chapter.find("  E0001's planned week ending " + IsoDate(sunday) + " (hours by day of the week):\n"),
              std::string::npos)
        << chapter;
    static const std::regex line(R"(\n    (P\d+) task +(\d+) .{24}((?: +\d+\.\d\d){7})  total (\d+\.\d\d))");
    std::vector<std::string> projects;
    for (std::sregex_iterator found(chapter.begin(), chapter.end(), line), end; found != end; ++found) {
        const std::smatch& told = *found;
        projects.push_back(told[1]);
        data::Recordset days;
        days.Open("SELECT t.TD_DATE AS Day, SUM(t.TD_VALUE) AS Work FROM vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment a "
                  "INNER JOIN MSP_TIMEPHASED_DATA_Lite t ON t.PROJ_ID = a.PROJ_ID AND t.TD_REF_UID = a.ASSN_UID "
                  "WHERE a.ProjectCode = ? AND a.\"Employee Number\" = 'E0001' AND a.TASK_UID = ? AND t.TD_CATEGORY = 3 "
                  "AND t.TD_FIELD_ID IN (1, 2) AND t.TD_DATE >= ? AND t.TD_DATE <= ? GROUP BY t.TD_DATE",
                  {Variant(told[1].str()), Variant(std::stol(told[2])), Variant(monday), Variant(sunday)}, Database());
        std::vector<double> hours(7, 0.0);
        for (; !days.IsEOF(); days.MoveNext())
            hours[static_cast<std::size_t>(CDate(days["Day"].Value()).Serial() - monday.Serial())] +=
                CDbl(days["Work"].Value()) / 60000;
        std::string expected;
        double total = 0;
        for (double day : hours) expected += fmt::format(" {:5.2f}", day), total += day;
        EXPECT_EQ(told[3].str(), expected) << told[0];
        EXPECT_EQ(told[4].str(), fmt::format("{:.2f}", total)) << told[0];
        EXPECT_GT(total, 0) << told[0];
    }
    EXPECT_EQ(projects, (std::vector<std::string>{"P00001", "P00002"})) << chapter;
}

// The saved plans' baseline reaches the project analysis: each project's
// baseline hours and cost are its mirrored plan's, and only the saved plans have one.
TEST_F(DemoRun, TheProjectAnalysisTellsTheSavedPlansBaseline) {
    const std::string analysis = Section(Story(), "Project analysis");
    static const std::regex line(R"(\n    (P\d+) +forecast .* baseline +(\d+\.\d\d)  cost +(\d+\.\d\d) )");
    int withBaseline = 0;
    for (std::sregex_iterator found(analysis.begin(), analysis.end(), line), end; found != end; ++found) {
        const std::smatch& told = *found;
        data::Recordset plan;
        plan.Open("SELECT SUM(CASE WHEN t.TD_FIELD_ID = 4 THEN t.TD_VALUE ELSE 0 END) / 60000.0 AS Hours, "
                  "SUM(CASE WHEN t.TD_FIELD_ID = 5 THEN t.TD_VALUE ELSE 0 END) / 100.0 AS Cost "
                  "FROM ProjectMSPPlanCrossReference x INNER JOIN MSP_TIMEPHASED_DATA_Lite t ON t.PROJ_ID = x.MSP_PROJ_ID "
                  "WHERE x.ProjectCode = ? AND t.TD_CATEGORY = 3",
                  {Variant(told[1].str())}, Database());
        const auto amount = [&](const char* column) {
            return fmt::format("{:.2f}", plan[column].Value().IsNull() ? 0.0 : CDbl(plan[column].Value()));
        };
        EXPECT_EQ(told[2].str(), amount("Hours")) << told[0];
        EXPECT_EQ(told[3].str(), amount("Cost")) << told[0];
        if (told[2].str() != "0.00") ++withBaseline;
    }
    // Seven hours a day at 350.00 for three employees over five days, in each of the two saved plans.
    EXPECT_NE(analysis.find("baseline  105.00  cost   5250.00"), std::string::npos) << analysis;
    EXPECT_EQ(withBaseline, 2) << analysis;
}

// The analysis looks at the firm's own days, whatever today is: it holds
// every project with the approved hours the database holds for it, and the
// analysis plan each project's tasks.
TEST_F(DemoRun, TheProjectAnalysisHoldsEveryProjectsHoursAndItsPlanTheirTasks) {
    const std::string analysis = Section(Story(), "Project analysis");
    static const std::regex line(R"(\n    (P\d+) +forecast +\d+\.\d\d +actual +(\d+\.\d\d) )");
    std::map<std::string, std::string> told;
    for (std::sregex_iterator found(analysis.begin(), analysis.end(), line), end; found != end; ++found)
        told[(*found)[1].str()] = (*found)[2].str();
    const std::vector<std::string> tasks =
        project::testing::TasksOfPlanFile(Folder() / "plans" / kAnalysisPlan);
    data::Recordset projects;
    projects.Open("SELECT p.\"Project Code\", p.\"Project Title\", (SELECT SUM(d.Hours) FROM DAYSHEETDETAIL d "
                  "INNER JOIN TimesheetAppProStages s ON s.tiasProcessType = 'CHG' AND s.tiasProcessID = "
                  "d.TimeApprovalChargeProcessID AND s.tiasProcessStageID = d.TimeApprovalChargeStageID WHERE "
                  "s.tiasProcessIsPosted <> 0 AND d.\"Project Code\" = p.\"Project Code\") AS Approved "
                  "FROM PROJECT p ORDER BY p.\"Project Code\"",
                  Database());
    int count = 0;
    double approved = 0;
    for (; !projects.IsEOF(); projects.MoveNext(), ++count) {
        const std::string code = CStr(projects.Fields(0L).Value()), title = CStr(projects.Fields(1L).Value());
        const double hours = projects.Fields(2L).Value().IsNull() ? 0.0 : CDbl(projects.Fields(2L).Value());
        approved += hours;
        ASSERT_TRUE(told.contains(code)) << code << " is not in the analysis\n" << analysis;
        EXPECT_EQ(told[code], fmt::format("{:.2f}", hours)) << code;
        EXPECT_NE(std::find(tasks.begin(), tasks.end(), "1 " + code + "-" + title), tasks.end())
            << code << " has no task in the analysis plan";
    }
    EXPECT_EQ(count, 16);
    EXPECT_GT(approved, 0);
}

// No one enters time ahead: no day after today has any, and the week holding
// today is told to hold it up to today only. Each week of the month is told
// as the database holds it; the analysed actual work ends by today, in the
// analysis plan too.
TEST_F(DemoRun, NoTimeIsEnteredAfterTodayAndTheMonthIsToldAsTheDatabaseHoldsIt) {
    const auto db = Database();
    const std::string today = IsoDate(Today());
    data::Recordset later;
    later.Open("SELECT COUNT(*), MIN(\"Todays Date\") FROM DAYSHEETDETAIL WHERE \"Todays Date\" > ?", {Variant(Today())},
               db);
    EXPECT_EQ(CLng(later.Fields(0L).Value()), 0) << "time entered for days from "
                                                  << (later.Fields(1L).Value().IsNull()
                                                          ? std::string()
                                                          : IsoDate(CDate(later.Fields(1L).Value())));
    std::smatch chapter;
    ASSERT_TRUE(std::regex_search(Story(), chapter,
                                  std::regex(R"(\nTimesheet entry: the month of weeks ending \S+ to \S+\n((?:  [^\n]*\n)+))")));
    const std::string entry = chapter[1];
    const Date friday(ThisWeekEnd().Serial() - 2);
    const std::string daysToCome = WorkingDaysToToday() == 4 ? IsoDate(friday)
                                                             : IsoDate(Date(Today().Serial() + 1)) + " to " + IsoDate(friday);
    EXPECT_EQ(entry.find("  this week's time up to today, " + today + ": none yet for " + daysToCome + "\n") !=
                  std::string::npos,
              WorkingDaysToToday() < 5)
        << entry;
    std::map<std::string, std::pair<double, long>> weeks;
    static const std::regex week(R"(\n  week ending (\S+): hours at [^\n]+: (\S+) in (\d+) day rows)");
    const std::string lines = "\n" + entry;
    for (std::sregex_iterator found(lines.begin(), lines.end(), week), end; found != end; ++found) {
        weeks[(*found)[1].str()].first += std::stod((*found)[2].str());
        weeks[(*found)[1].str()].second += std::stol((*found)[3].str());
    }
    EXPECT_EQ(weeks.size(), 4u) << entry;
    for (const auto& [weekEnd, told] : weeks) {
        Date day;
        ASSERT_TRUE(TryParseIsoMoment(weekEnd, day)) << weekEnd;
        data::Recordset held;
        held.Open("SELECT SUM(Hours), COUNT(*) FROM DAYSHEETDETAIL WHERE \"Week End Date\" = ?", {Variant(day)}, db);
        EXPECT_DOUBLE_EQ(told.first, CDbl(held.Fields(0L).Value())) << weekEnd;
        EXPECT_EQ(told.second, CLng(held.Fields(1L).Value())) << weekEnd;
    }

    // The analyses' actual work (their planned work may lie ahead), and the analysis plan's, day by day.
    data::Recordset analysed;
    analysed.Open("SELECT MAX(wkfuDate) FROM wkProjectPlanAnalysisDetail WHERE wkfuActualWorkHours > 0", db);
    const Variant lastAnalysed = analysed.Fields(0L).Value();
    EXPECT_FALSE(lastAnalysed.IsNull()) << "no actual work analysed";
    if (!lastAnalysed.IsNull()) {
        EXPECT_LE(IsoDate(CDate(lastAnalysed)), today);
    }
    const PlanActualWork plan = ActualWorkOfPlan(Folder() / "plans" / kAnalysisPlan, Today());
    EXPECT_GT(plan.tasks, 0) << "the analysis plan holds no actual work";
    EXPECT_EQ(plan.later, std::vector<std::string>{}) << "actual work after today, " << today;
}

// The plans share one resource pool, the one the planning parameters name,
// and the analysis plan and its first task start on the first day of work.
TEST_F(DemoRun, ThePlansShareOnePoolAndTheAnalysisPlanStartsOnTheFirstDayOfWork) {
    std::vector<std::string> pools;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "plans"))
        if (entry.path().filename().string().find("Pool") != std::string::npos) pools.push_back(entry.path().filename());
    EXPECT_EQ(pools, std::vector<std::string>{"POOL-Resource Pool.mpp"});
    EXPECT_NE(Story().find("16 linked to POOL-Resource Pool.mpp"), std::string::npos);
    const SampleDays days;
    EXPECT_NE(Story().find("13 resources in POOL-Resource Pool.mpp; the cost rates as the plan holds them, hourly amounts "
                           "in AUD\n  Alex Morgan: base calendar \"Five-day week\", rates $55.00/h from " +
                           days.YearStart()),
              std::string::npos);
    // The plan starts on the firm's earliest time and, by day, no task
    // before it (by week the first would start on that week's Monday): the
    // outline's header names no plan start apart.
    data::Recordset earliest;
    earliest.Open("SELECT MIN(\"Todays Date\") FROM DAYSHEETDETAIL", Database());
    const std::string firstWork = IsoDate(CDate(earliest.Fields(0L).Value()));
    const std::size_t at = Story().find(std::string("\n") + kAnalysisPlan + " (");
    ASSERT_NE(at, std::string::npos) << Story();
    const std::string header = Story().substr(at + 1, Story().find('\n', at + 1) - at - 1);
    EXPECT_EQ(header.substr(0, header.find(" to ")),
              std::string(kAnalysisPlan) + " (Analysis Project for Run 1): " + firstWork + " 00:00");
    EXPECT_EQ(header.find("the plan's start date"), std::string::npos) << header;
}

// The pool's calendars give every employee working time in each week his
// time is entered, and every task of the plans lies in working time on the
// firm's own days: a task that starts or finishes at midnight was put on a
// day its calendar gives no work, or pushed to the next day that has some.
TEST_F(DemoRun, ThePoolsCalendarsWorkInEveryonesWeeksAndThePlansTasksLieInWorkingTimeOfTheFirmsDays) {
    const auto db = Database();
    const project::ProjectObject holder;
    project::Application& app = holder.GetApplication();
    std::vector<std::string> faults;
    app.OpenPlan((Folder() / "plans" / sample::kSamplePoolFile).string());
    const project::ResourceList resources = app.ActivePlan().Resources();
    data::Recordset weeks;
    weeks.Open("SELECT DISTINCT e.\"Employee Name\", d.\"Week End Date\" FROM DAYSHEETDETAIL d "
               "INNER JOIN vwORLANEMPLOYEE e ON e.\"Employee Number\" = d.\"Employee Number\" WHERE d.Hours > 0",
               db);
    int employeeWeeks = 0;
    for (; !weeks.IsEOF(); weeks.MoveNext(), ++employeeWeeks) {
        const std::string name = CStr(weeks.Fields(0L).Value());
        const Date weekEnd = CDate(weeks.Fields(1L).Value());
        const project::ResourceCalendar calendar = resources.Item(name).Calendar();
        double minutes = 0;
        for (int day = 0; day < 7; ++day) {
            const Variant date(Date(weekEnd.Serial() - day));
            minutes += calendar.Period(date, date).WorkingMinutes();
        }
        if (minutes == 0) faults.push_back(name + " has no working time in the week ending " + IsoDate(weekEnd));
    }
    app.ClosePlan(0);
    EXPECT_GT(employeeWeeks, 0) << "no time entered";

    data::Recordset span;
    span.Open("SELECT MIN(StartDate), MAX(EndDate) FROM FinancialCalendar", db);
    const Date firstDay = CDate(span.Fields(0L).Value()).DatePart(), lastDay = CDate(span.Fields(1L).Value()).DatePart();
    int tasks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "plans")) {
        if (entry.path().extension() != ".mpp") continue;
        app.OpenPlan(entry.path().string(), "", project::pjDoNotOpenPool, true);
        const project::TaskList list = app.ActivePlan().Tasks();
        for (int i = 1; i <= list.Count(); ++i) {
            const project::Task task = list.Item(i);
            if (task.IsNothing()) continue;
            ++tasks;
            for (const auto& [what, moment] : {std::pair{"starts", task.Start()}, std::pair{"finishes", task.Finish()}}) {
                if (!moment.IsDate()) continue;
                const Date when = moment.AsDate();
                if (when == when.DatePart() || when.DatePart() < firstDay || when.DatePart() > lastDay)
                    faults.push_back(entry.path().filename().string() + ": " + task.Name() + " " + what + " " +
                                     IsoDateTime(when));
            }
        }
        app.ClosePlan(0);
    }
    EXPECT_GT(tasks, 0) << "the plans hold no task";
    EXPECT_EQ(faults, std::vector<std::string>{}) << "the firm's days run from " << IsoDate(firstDay) << " to "
                                                  << IsoDate(lastDay);
}

// Another planning program opens every plan the demo saved with all its
// tasks in their outline: the analysis plan's 48 with the projects'.
TEST_F(DemoRun, EveryPlanOpensInAnotherPlanningProgramWithAllItsTasks) {
    if (!project::testing::PlanningClientInstalled()) GTEST_SKIP() << project::testing::kNoPlanningClient;
    std::map<std::string, std::size_t> counts;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "plans")) {
        const std::string name = entry.path().filename().string();
        const std::vector<std::string> tasks = project::testing::TasksOfPlanFile(entry.path());
        EXPECT_EQ(project::testing::TasksPlannerImports(entry.path()), tasks) << name;
        counts[name] = tasks.size();
    }
    EXPECT_EQ(counts.size(), 20u);
    EXPECT_EQ(counts[kAnalysisPlan], 48u);
    EXPECT_EQ(counts["P00001-Project 1.mpp"], 4u);
}

// What a spreadsheet program shows of every workbook the demo wrote: each
// pivot's grand totals are the sums its line told of its work table, and the
// refreshed quote values workbook's the company's quote values.
TEST_F(DemoRun, EveryWorkbookShowsInASpreadsheetTheTotalsOfItsRows) {
    if (!excel::testing::SpreadsheetClientInstalled()) GTEST_SKIP() << excel::testing::kNoSpreadsheetClient;
    struct Told {
        long rows;
        std::vector<double> totals;
    };
    std::map<std::string, Told> told;
    static const std::regex line(R"(\n  (\S+) +(\d+) rows  (\S+\.xlsx)  ([^\n]*))");
    for (std::sregex_iterator found(Story().begin(), Story().end(), line), end; found != end; ++found) {
        Told pivot{std::stol((*found)[2].str()), {}};
        static const std::regex figure(R"((?:Sum|Average) of [^,]+ (-?\d+\.\d\d))");
        const std::string totals = (*found)[4].str();
        for (std::sregex_iterator sum(totals.begin(), totals.end(), figure), none; sum != none; ++sum)
            pivot.totals.push_back(std::stod((*sum)[1].str()));
        told[(*found)[3].str()] = pivot;
    }
    EXPECT_EQ(told.size(), 21u) << "a workbook for each pivot";

    data::Recordset quotes;
    quotes.Open("SELECT SUM(qppvServiceAmountExTax) FROM QuoteProjectPeriodValues WHERE CompanyID = 1", Database());
    told["QuoteValues.xlsx"] = {1, {CDbl(quotes.Fields(0L).Value())}};

    std::vector<std::filesystem::path> workbooks;
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "out"))
        if (entry.path().extension() == ".xlsx") workbooks.push_back(entry.path());
    std::sort(workbooks.begin(), workbooks.end());
    const testkit::TemporaryFolder converted("demo-workbooks");
    const auto shown = excel::testing::ConvertInSpreadsheetClient(workbooks, "csv", converted.Path());
    for (const auto& workbook : workbooks) {
        const std::string name = workbook.filename().string();
        ASSERT_TRUE(told.contains(name)) << name << " is told of nowhere in the story";
        const Told& expected = told.at(name);
        const auto table = excel::testing::PivotTableRows(excel::testing::ReadCsv(shown.at(workbook)));
        const std::vector<double> totals = excel::testing::GrandTotals(table, expected.totals.size());
        if (expected.rows == 0) {
            EXPECT_TRUE(totals.empty()) << name;
            continue;
        }
        ASSERT_EQ(totals.size(), expected.totals.size()) << name << ": " << ::testing::PrintToString(table);
        for (std::size_t d = 0; d < totals.size(); ++d) EXPECT_NEAR(totals[d], expected.totals[d], 0.005) << name;
    }
}

TEST(DemoCommand, OnATerminalNobodyAnswersItEndsByItselfDrawingItsBars) {
    if (testkit::TestDatabase::OnServer()) GTEST_SKIP() << kToldOnce;
    testkit::TemporaryFolder folder("orlan-demo-terminal");
    const TerminalRun run =
        RunOrlanOnTerminal(DemoAsOfToday({"--folder", folder.Path().string()}), std::chrono::minutes(5));
    ASSERT_TRUE(run.endedByItself) << "still waiting after five minutes:\n" << run.screen.substr(run.screen.size() - 2000);
    EXPECT_EQ(run.exitCode, 0) << run.screen;
    EXPECT_NE(run.screen.find("\r  [#"), std::string::npos) << "bars drawn live on a terminal";
    EXPECT_FALSE(std::regex_search(run.screen, std::regex(R"(\(default [A-Za-z]+\): )"))) << "no prompt";
    EXPECT_NE(run.screen.find("\nSummary\n"), std::string::npos);
}

TEST(DemoCommand, ASecondRunOnAFolderInUseSaysSoAndLeavesItAlone) {
    testkit::TemporaryFolder folder("orlan-demo");
    const std::filesystem::path database = folder.Path() / "orlan-demo.db";
    std::ofstream(database) << "the first run's database";
    const FolderLock firstRun(folder.Path());
    ASSERT_TRUE(firstRun.Held());

    const Finished second = RunOrlan(DemoAsOfToday({"--folder", folder.Path().string()}));
    EXPECT_NE(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("is in use by another run"), std::string::npos) << second.output;
    EXPECT_EQ(Contents(database), "the first run's database");
}

// The demo's plan files lie in its folder, and their paths are kept exactly
// or refused: a folder whose path the planning application would not keep
// is refused before anything is made, the character named.
TEST(DemoCommand, AFolderWhosePlanPathsWouldNotBeKeptIsRefusedUpFrontNamingTheCharacter) {
    const testkit::TemporaryFolder folder("orlan-demo-folder");
    const std::pair<std::string, std::string> cases[] = {
        {"a\\b", "holds a backslash (\\), which plan paths take for a folder separator"},
        {"new\nline", "holds a line break (U+000A), which a plan file cannot keep"},
    };
    for (const auto& [name, told] : cases) {
        const Finished refused = RunOrlan(DemoAsOfToday({"--folder", (folder.Path() / name).string()}));
        EXPECT_EQ(refused.exitCode, 2) << refused.output;
        EXPECT_NE(refused.output.find("the demo's plan folder "), std::string::npos) << refused.output;
        EXPECT_NE(refused.output.find(told), std::string::npos) << refused.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "nothing made";
}

// A day is taken only where the firm's calendar and plans can hold it and
// the clock can keep it; the check comes before the folder is held (a run
// that took the day stops at the folder held here).
TEST(DemoCommand, TakesOnlyTheDaysItsFirmCanBeBuiltOnAndTheZoneHas) {
    testkit::TemporaryFolder folder("orlan-demo-days");
    const FolderLock firstRun(folder.Path());
    ASSERT_TRUE(firstRun.Held());
    const auto run = [&](const std::string& today) {
        return RunOrlan({"demo", "--folder", folder.Path().string(), "--today", today});
    };
    for (const char* taken : {"1984-10-29", "1984-10-29 00:00", "2049-08-31 23:59"}) {
        const Finished finished = run(taken);
        EXPECT_EQ(finished.exitCode, 1) << taken << "\n" << finished.output;
        EXPECT_NE(finished.output.find("is in use by another run"), std::string::npos) << taken << "\n" << finished.output;
    }
    const std::string range = "the demo builds its firm as of a day from 1984-10-29 to 2049-08-31";
    const struct {
        const char* today;
        std::string said;
    } refused[] = {
        {"0100-01-01 10:00", range + " (the days its plans can hold), not 0100-01-01 10:00"},
        {"1850-06-15", range},
        {"1984-10-28 23:59", range},
        {"2049-09-01", range},
        {"2262-04-12 12:00", range},
        {"9999-12-31", range},
        {"0099-12-31", "\"0099-12-31\" is no day: give yyyy-mm-dd"},
    };
    for (const auto& c : refused) {
        const Finished finished = run(c.today);
        EXPECT_EQ(finished.exitCode, 2) << c.today << "\n" << finished.output;
        EXPECT_EQ(finished.output.rfind("orlan: --today: ", 0), 0u) << c.today << "\n" << finished.output;
        EXPECT_NE(finished.output.find(c.said), std::string::npos) << c.today << "\n" << finished.output;
    }
    // Sydney's clocks go from 2:00 to 3:00 on 4 October 2026: the day is there, half past two is not.
    const testkit::ScopedEnvironment sydney("TZ", "Australia/Sydney");
    const Finished skipped = run("2026-10-04 02:30");
    EXPECT_EQ(skipped.exitCode, 2) << skipped.output;
    EXPECT_NE(skipped.output.find("\"2026-10-04 02:30\" is no time of this zone's: its clocks skip it"), std::string::npos)
        << skipped.output;
    EXPECT_EQ(run("2026-10-04").exitCode, 1);
}

// A day alone runs from the time it is now, or from where the zone's clocks
// start the day when they skip that time of it; only a day they skip whole is
// refused.
TEST(DemoCommand, ADayAloneStartsAtTheTimeItIsNowOrWhereTheZonesClocksStartIt) {
    const struct {
        const char* zone;
        const char* today;
        Date now;           // its time of day is the one that counts
        std::string start;  // empty: refused, with the refusal below
        std::string refusal = {};
    } cases[] = {
        // Kathmandu's clocks start 1 January 1986 at 00:15.
        {"Asia/Kathmandu", "1986-01-01", JoinDate({2026, 11, 18, 0, 5, 0}), "1986-01-01 00:15:00"},
        {"Asia/Kathmandu", "1986-01-01", JoinDate({2026, 11, 18, 10, 0, 30}), "1986-01-01 10:00:30"},
        {"Asia/Kathmandu", "1986-01-01 00:10", JoinDate({2026, 11, 18, 10, 0, 0}), "",
         "\"1986-01-01 00:10\" is no time of this zone's: its clocks skip it"},
        // Sydney's go from 2:00 to 3:00 on 4 October 2026.
        {"Australia/Sydney", "2026-10-04", JoinDate({2026, 11, 18, 2, 30, 0}), "2026-10-04 00:00:00"},
        // Samoa's went from 29 to 31 December 2011.
        {"Pacific/Apia", "2011-12-30", JoinDate({2026, 11, 18, 10, 0, 0}), "",
         "\"2011-12-30\" is no day of this zone's: its clocks skip it whole"},
    };
    for (const auto& c : cases) {
        const testkit::ScopedZone zone(c.zone);
        const ScopedClock clock(std::make_shared<ManualClock>(c.now));
        EXPECT_EQ(DemoTodayRefusal(c.today), c.refusal) << c.zone << " " << c.today;
        if (!c.start.empty()) {
            EXPECT_EQ(IsoDateTime(DemoStart(c.today)), c.start) << c.zone << " " << c.today;
        }
    }
}

TEST(DemoCommand, WithoutADayGivenItRunsAsOfTheClocksOnlyWhenTheFirmCanBeBuiltOnIt) {
    const struct {
        Date now;
        bool taken;
    } cases[] = {
        {DateSerial(2026, 11, 18), true},
        {DateSerial(2049, 8, 31), true},
        {DateSerial(2049, 9, 1), false},
        {DateSerial(1970, 1, 1), false},
    };
    for (const auto& c : cases) {
        const ScopedClock clock(std::make_shared<ManualClock>(Date(c.now.Serial() + 0.5)));
        EXPECT_EQ(DemoClockRefusal().empty(), c.taken) << IsoDate(c.now) << ": " << DemoClockRefusal();
    }
    const ScopedClock clock(std::make_shared<ManualClock>(DateSerial(2050, 1, 1)));
    EXPECT_EQ(DemoClockRefusal(), "the demo builds its firm as of a day from 1984-10-29 to 2049-08-31 (the days its "
                                  "plans can hold), and today is 2050-01-01: give one with --today");
}

}  // namespace
}  // namespace orlan::host
