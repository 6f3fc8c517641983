// `orlan report employee-utilisation` from the command line.
#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

class EmployeeUtilisationCommandTest : public testkit::DatabaseTest {
protected:
    EmployeeUtilisationCommandTest() : DatabaseTest(testkit::TestDatabase::SqliteStorage::File) {}
    void Insert(const std::string& table, const testkit::TestRow& row) const {
        testkit::InsertTestRow(*db.Connection(), table, row);
    }
};

TEST_F(EmployeeUtilisationCommandTest, PrintsEachEmployeesPercentsUnderTheirHeadingsAndLeavesNoRowBehind) {
    Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "01"},
                                 {"StartDate", DateSerial(2024, 1, 1)}, {"EndDate", DateSerial(2024, 1, 31)},
                                 {"ShortCalendarText", "Jan 24"}});
    for (int day = 1; day <= 31; ++day) Insert("DAYS", {{"Day", DateSerial(2024, 1, day)}});
    Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Able"},
                        {"CapacityCalculationOptionID", 2}});
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", DateSerial(2023, 1, 1)},
                                    {"TerminationDate", DateSerial(2049, 12, 31)}, {"CalendarID", 1},
                                    {"CompanyID", 1}, {"CapacityCalculationOptionID", 2}});
    Insert("EmployeeDailyPerformanceHours",
           {{"EmployeeNumber", "E1"}, {"TodaysDate", DateSerial(2024, 1, 8)}, {"FinancialYear", "2024"},
            {"FinancialPeriod", "01"}, {"TimesheetBillableHours", 6.0}, {"TimesheetTotalHours", 8.0},
            {"ExcludeFromCapacityHours", 0.0}});
    Insert("Budgets", {{"sybuBudgetFor", "Employee"}, {"sybuBudgetDataType", "Utilisation"},
                       {"sybuBudgetPeriodType", "Effective Date"}, {"sybuReferenceCode", "E1"},
                       {"sybuDate", DateSerial(2023, 7, 1)}, {"sybuUtilisationPercentage", 80.0}});
    const Finished finished = RunOrlan({"report", "--db=" + db.ConnectionString(), "employee-utilisation", "--from",
                                        "2024/1", "--to", "2024/01", "--measures", "bud,act,var"});
    EXPECT_EQ(finished.exitCode, 0) << finished.output;
    for (const char* expected : {"Bud Jan 24 %", "Act Jan 24 %", "Var Jan 24 %", "Act PTD %", "Var PTD %"})
        EXPECT_NE(finished.output.find(expected), std::string::npos) << expected << "\n" << finished.output;
    // Budget 80, actual 6 of 8 hours, variance 75 less 80; over the range the
    // budget has no summary column, so the variance is the actual's own.
    const std::size_t line = finished.output.find("E1");
    ASSERT_NE(line, std::string::npos) << finished.output;
    const std::string row = finished.output.substr(line, finished.output.find('\n', line) - line);
    std::vector<std::string> cells;
    for (std::size_t at = 0; at < row.size();) {
        const std::size_t start = row.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        const std::size_t end = row.find("  ", start);
        cells.push_back(row.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? row.size() : end;
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"E1", "Ann Able", "80.00", "75.00", "-5.00", "75.00", "75.00"}))
        << finished.output;
    EXPECT_EQ(CLng(testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM wkEmployeeUtilisation")), 0);
}

TEST(EmployeeUtilisationArguments, AreRefusedUnlessPeriodsAndKnownMeasures) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"report", "employee-utilisation", "--from", "2024-01", "--to", "2024/02",
                                   "--measures", "act"},
          std::vector<std::string>{"report", "employee-utilisation", "--from", "2024/01", "--to", "2024/02",
                                   "--measures", "act,actual"},
          std::vector<std::string>{"report", "employee-utilisation", "--from", "2024/01", "--to", "2024/02",
                                   "--measures", ""}}) {
        const Finished finished = RunOrlan(arguments);
        EXPECT_EQ(finished.exitCode, 2) << finished.output;
        EXPECT_NE(finished.output.find("take"), std::string::npos) << finished.output;
    }
}

}  // namespace
}  // namespace orlan::host
