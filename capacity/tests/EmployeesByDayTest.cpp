#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "UtilisationFixture.h"
#include "orlan/data/Connection.h"
#include "orlan/data/StatementWatcher.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::Variant;

class SentStatements : public orlan::data::StatementWatcher {
public:
    bool Allow(std::string_view) override {
        ++sent;
        return true;
    }
    long sent = 0;
};

// E1 worked, posted and forecast days on both options and across the change
// of period, some hours excluded, a line at noon (which no single day's sum
// counts), and a week in January held by a later, overlapping period on
// option 2. O'Neil has no calendar, E3 no option of her own.
class EmployeesByDayTest : public UtilisationTest {
protected:
    EmployeesByDayTest() {
        Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", Day(2024, 1, 15)},
                                        {"TerminationDate", Day(2024, 1, 21)}, {"CalendarID", 1},
                                        {"CapacityCalculationOptionID", 2}});
        AddLine("E1", Day(2024, 1, 9), 7.5, {{"ExcludeFromCapacity", true}, {"TimeApprovalChargeStageID", 199}});
        AddLine("E1", Day(2024, 1, 16), 6);
        AddLine("E1", Day(2024, 1, 17), 5, {{"TimeApprovalChargeStageID", 199}});
        AddLine("E1", Day(2024, 2, 3), 4);
        AddLine("E1", Day(2024, 2, 4), 1, {{"TimeApprovalChargeStageID", 199}});
        AddLine("E1", Day(2024, 2, 5), 9);
        AddLine("E1", Day(2024, 2, 5), 2, {{"ExcludeFromCapacity", true}});
        AddLine("E1", orlan::Date(Day(2024, 2, 10).Serial() + 0.5), 3);
        AddPosted("E1", Day(2024, 1, 16), 6, 0, 1);
        AddPosted("E1", Day(2024, 2, 3), 4, 0, 0);
        AddPosted("E1", Day(2024, 2, 5), 11, 9, 2);
        AddForecast("E1", Day(2024, 1, 9), 1.5, {{"ExcludeFromCapacity", true}});
        AddForecast("E1", Day(2024, 2, 3), 2);
        AddForecast("E1", Day(2024, 2, 10), 30, {{"ExcludeFromCapacity", true}});
        AddLine(kQuoted, Day(2024, 2, 3), 3);
        AddLine(kQuoted, Day(2024, 2, 4), 2, {{"ExcludeFromCapacity", true}});
        AddForecast(kQuoted, Day(2024, 2, 6), 4);
        AddLine("E3", Day(2024, 2, 6), 5);
    }
};

TEST_F(EmployeesByDayTest, EveryDayOfEveryEmployeeIsWhatTheSingleDayGettersAnswer) {
    // "e1" is E1 by another case; "E9" has no row anywhere.
    const std::vector<std::string> employees = {"E1", kQuoted, "E3", "e1", "E9"};
    const orlan::Date start = Day(2024, 1, 6), end = Day(2024, 2, 12);
    struct Case {
        const char* name;
        bool forecast;
        std::int32_t method;
        std::int16_t reportOption;
    } cases[] = {
        {"timesheet lines", false, ByDAYSHEETDETAIL, 0},
        {"timesheet lines at a posted stage", false, ByDAYSHEETDETAIL, 1},
        {"posted days", false, ByEmployeeDailyPerformanceHours, 0},
        {"no source", false, 3, 0},
        {"forecast lines", true, ByFORECASTTIMESHEETDETAIL, 0},
        {"no forecast source", true, 2, 0},
    };
    for (const Case& c : cases) {
        utilisation.pReportActualHours(c.reportOption);
        EmployeeDays batch;
        const bool batchRead =
            c.forecast ? utilisation.pGetForecastHoursForEmployeesByDay(c.method, employees, start, end, batch)
                       : utilisation.pGetHoursForEmployeesByDay(c.method, employees, start, end, batch);
        // E3's days that need her own option are reported, by the batch as by the single getters.
        EXPECT_FALSE(batchRead) << c.name;
        bool singleRead = true;
        for (const std::string& employee : employees) {
            ASSERT_EQ(batch[employee].size(), static_cast<std::size_t>(end.Serial() - start.Serial() + 1)) << c.name << " " << employee;
            for (double serial = start.Serial(); serial <= end.Serial(); serial += 1) {
                const orlan::Date day(serial);
                EmployeeDayHours single;
                if (c.forecast) {
                    singleRead &= utilisation.pGetAvailableForecastHoursForEmployeeByDate(
                        c.method, employee, day, day, single.available, single.availableWorked);
                    singleRead &= utilisation.pGetCapacityForecastHoursForEmployeeByDate(
                        c.method, employee, day, day, single.capacity, single.capacityAvailable, single.capacityWorked,
                        single.excluded);
                } else {
                    singleRead &= utilisation.pGetAvailableHoursForEmployeeByDate(c.method, employee, day, day,
                                                                                  single.available,
                                                                                  single.availableWorked);
                    singleRead &= utilisation.pGetCapacityHoursForEmployeeByDate(
                        c.method, employee, day, day, single.capacity, single.capacityAvailable, single.capacityWorked,
                        single.excluded);
                }
                const EmployeeDayHours& got = batch[employee][serial];
                const std::string where = std::string(c.name) + " " + employee + " " + orlan::Format(day, "yyyy-mm-dd");
                EXPECT_EQ(got.available, single.available) << where;
                EXPECT_EQ(got.availableWorked, single.availableWorked) << where;
                EXPECT_EQ(got.capacity, single.capacity) << where;
                EXPECT_EQ(got.capacityAvailable, single.capacityAvailable) << where;
                EXPECT_EQ(got.capacityWorked, single.capacityWorked) << where;
                EXPECT_EQ(got.excluded, single.excluded) << where;
            }
        }
        EXPECT_EQ(batchRead, singleRead) << c.name;
    }
    // The figures are not all nought: the days the table compares carry hours.
    EmployeeDays batch;
    utilisation.pReportActualHours(0);
    EXPECT_TRUE(utilisation.pGetHoursForEmployeesByDay(ByDAYSHEETDETAIL, {"E1", kQuoted}, start, end, batch));
    EXPECT_EQ(batch["E1"][Day(2024, 1, 16).Serial()].capacity, 6);  // option 2 of the later period
    EXPECT_EQ(batch["E1"][Day(2024, 2, 3).Serial()].capacity, 4);   // option 1 on a weekend
    EXPECT_EQ(batch["E1"][Day(2024, 2, 5).Serial()].capacity, 6);   // 8 available less 2 excluded
    EXPECT_EQ(batch[kQuoted][Day(2024, 2, 4).Serial()].capacity, 0);
    EXPECT_EQ(batch[kQuoted][Day(2024, 2, 4).Serial()].excluded, 2);
}

// An employee the getters answer day by day (O'Neil has no calendar, E3 no
// option) takes each day's excluded hours from the set-based read, not from
// a statement a day, which a server may plan afresh every time.
TEST_F(EmployeesByDayTest, DaysAnsweredOneByOneTakeTheirExcludedHoursFromTheSetBasedRead) {
    class ExcludedSums : public orlan::data::StatementWatcher {
    public:
        bool Allow(std::string_view sql) override {
            if (sql.find("SumOfExcludeFromCapacityHours") != std::string_view::npos) ++sent;
            return true;
        }
        long sent = 0;
    };
    for (const bool forecast : {false, true}) {
        auto statements = std::make_shared<ExcludedSums>();
        db.Connection()->SetStatementWatcher(statements);
        EmployeeDays batch;
        if (forecast)
            utilisation.pGetForecastHoursForEmployeesByDay(ByFORECASTTIMESHEETDETAIL, {kQuoted, "E3"}, Day(2024, 2, 1),
                                                           Day(2024, 2, 28), batch);
        else
            utilisation.pGetHoursForEmployeesByDay(ByDAYSHEETDETAIL, {kQuoted, "E3"}, Day(2024, 2, 1), Day(2024, 2, 28),
                                                   batch);
        db.Connection()->SetStatementWatcher(nullptr);
        EXPECT_EQ(statements->sent, 0) << (forecast ? "forecast" : "timesheets");
        EXPECT_EQ(batch[kQuoted][Day(2024, 2, 4).Serial()].excluded, forecast ? 0 : 2);
    }
}

TEST_F(EmployeesByDayTest, ManyEmployeesAndDaysTakeAFewStatements) {
    std::vector<std::string> employees;
    for (int i = 0; i < 600; ++i) employees.push_back("N" + std::to_string(i));
    employees.push_back("E1");
    auto statements = std::make_shared<SentStatements>();
    db.Connection()->SetStatementWatcher(statements);
    EmployeeDays batch;
    const bool read =
        utilisation.pGetHoursForEmployeesByDay(ByDAYSHEETDETAIL, employees, Day(2024, 1, 1), Day(2024, 3, 31), batch);
    db.Connection()->SetStatementWatcher(nullptr);
    EXPECT_TRUE(read);
    // Two sets of employees, five statements each, the days and calendar 0.
    EXPECT_LE(statements->sent, 12);
    EXPECT_EQ(batch["E1"][Day(2024, 2, 5).Serial()].capacity, 6);
    EXPECT_EQ(batch["N7"].size(), 91u);
}

}  // namespace
}  // namespace CapacityPlanner::testing
