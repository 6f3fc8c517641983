/*
 * Checks the weekly hours report clsHRMFC031, which works in two steps: it inserts rows holding
 * each week's hours by kind, then completes them with utilisation, capacity and percentage. The
 * tests add timesheet lines, save a week range with the training service, generate and read the
 * rows back. Some cancel the run, take days out of the calendar or put in an executor that refuses
 * chosen statements, to show which rows remain and which error points are logged. The last test
 * reads the availability view directly.
 */
#include <gtest/gtest.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsHRMFC031.h"
#include "CommonKit/CommonKit.h"
#include "CommonKit/clsDataAccessViaSP.h"
#include "OrlanShared/StatementExecutor.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/ShownStatement.h"
#include "UtilisationWorkfileFixture.h"
#include "orlan/value/Text.h"

namespace AnalyticsBuilder::testing {
namespace {

using orlan::Variant;

class WeeklyHoursTest : public UtilisationWorkfileTest {
protected:
    WeeklyHoursTest() { context.vstrCallingObjectID = "HRMFC031"; }
    void SaveWeeks(orlan::Date from, orlan::Date to, const WorkRow& changes = {}) {
        WorkRow row{{"ManagementWeekEndFrom", from}, {"ManagementWeekEndTo", to}, {"FromServiceCode", "TRAIN"}};
        row.insert(row.end(), changes.begin(), changes.end());
        SaveCriteria("HRMFC031", row);
    }
    bool Generate() {
        report.pInitializeHRMFC031(context);
        return report.pGenerateUtilisationWorkfile();
    }
    std::vector<orlan::testkit::ReadRow> Rows() const {
        return WorkRows("HRMFC031",
                        "wkugWeekEndDate, wkugEmployeeNumber, wkugEmployeeName, wkugEmployeeProfitCentreDescription, "
                        "wkugActualHours, wkugBillableHours, wkugLeaveHours, wkugTrainingHours, wkugNonBillableHours, "
                        "wkugUtilisation, wkugCapacity, wkugUtilisationPercent, wkugReportCriteria");
    }
    // For figures that have been filled in. The capacity of a row not yet completed is Null, which
    // the cancelling test checks with IsNull instead.
    static double Figure(const orlan::testkit::ReadRow& row, const char* column) { return orlan::CDbl(row.at(column)); }
    clsHRMFC031 report;
};

TEST_F(WeeklyHoursTest, SumsTheWeeksHoursByKindAndCompletesThemWithUtilisationAndCapacity) {
    // The week ending 14 January, company 1; "TRAIN" is the training service.
    AddLine("E1", Day(2024, 1, 8), 8, {{"Billable", true}});
    AddLine("E1", Day(2024, 1, 9), 2, {{"Billable", true}, {"ExcludeFromCapacity", true}});
    AddLine("E1", Day(2024, 1, 10), 3, {{"ServiceID", "TRAIN"}});
    AddLine("E1", Day(2024, 1, 10), 1, {{"ServiceID", "TRAIN"}, {"ExcludeFromCapacity", true}});
    AddLine("E1", Day(2024, 1, 11), 4, {{"ServiceID", "LEAVE"}, {"ExcludeFromCapacity", true}});
    AddLine("E1", Day(2024, 1, 12), 5);
    // A Null service must not make the line drop out of the sums: its hour belongs to the actual
    // and the non-billable hours.
    AddLine("E1", Day(2024, 1, 12), 1, {{"ServiceID", Variant::Null()}});
    // The week before the first reported one gives no row, nor does another company.
    AddLine("E1", Day(2024, 1, 5), 7);
    // E1 has no employment in company 2, so these 9 hours give no row, yet they count towards the
    // capacity below.
    AddLine("E1", Day(2024, 1, 12), 9, {{"EmployeeCompanyID", 2}});
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 21), {{"FromEmployeeCode", "E1"}});
    report.pReportHrsExcludedFromCapacityAs("Leave");
    ASSERT_TRUE(Generate());
    const auto rows = Rows();
    // The range also takes in the week ending 21 January. E1 is employed then but has no lines, so
    // that week gets no row.
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(orlan::CDate(row.at("wkugWeekEndDate")), Day(2024, 1, 14));
    EXPECT_EQ(orlan::CStr(row.at("wkugEmployeeName")), "Ann Able");
    EXPECT_EQ(orlan::CStr(row.at("wkugEmployeeProfitCentreDescription")), "Consulting");
    // 8 + 2 + 3 + 1 + 4 + 5 + 1 = 24. The kinds overlap, because the excluded billable and
    // training lines count as leave too: 10 + 7 + 4 + 6 = 27, which is 3 more than the actual
    // hours.
    EXPECT_DOUBLE_EQ(Figure(row, "wkugActualHours"), 24);
    EXPECT_DOUBLE_EQ(Figure(row, "wkugBillableHours"), 10);   // the excluded billable line too
    EXPECT_DOUBLE_EQ(Figure(row, "wkugLeaveHours"), 7);       // billable, training and leave lines
    EXPECT_DOUBLE_EQ(Figure(row, "wkugTrainingHours"), 4);
    EXPECT_DOUBLE_EQ(Figure(row, "wkugNonBillableHours"), 6); // a line without a service is no training
    // Every line of the week at a charge stage, the other company's too,
    // less the excluded hours; utilisation from the billable lines.
    EXPECT_DOUBLE_EQ(Figure(row, "wkugUtilisation"), 10);
    // 24 + 9 - 7 = 26, and 10 / 26 is expected rounded to six places; the unrounded quotient would
    // fail the comparison below.
    EXPECT_DOUBLE_EQ(Figure(row, "wkugCapacity"), 26);
    EXPECT_DOUBLE_EQ(Figure(row, "wkugUtilisationPercent"), 0.384615);
    EXPECT_EQ(orlan::CStr(row.at("wkugReportCriteria")), "Leave");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(WeeklyHoursTest, WritesARowPerCompanyOfTheEmployeesEmploymentsInTheWeek) {
    // E3 moved from company 1 to company 2 on 1 February, in the week ending 4 February.
    AddLine("E3", Day(2024, 1, 30), 3);
    AddLine("E3", Day(2024, 2, 2), 5, {{"EmployeeCompanyID", 2}});
    SaveWeeks(Day(2024, 2, 4), Day(2024, 2, 4));
    ASSERT_TRUE(Generate());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    std::vector<double> actual;
    for (const auto& row : rows) {
        EXPECT_EQ(orlan::CStr(row.at("wkugEmployeeNumber")), "E3");
        actual.push_back(Figure(row, "wkugActualHours"));
        // The week's figures are the employee's, whatever the company.
        EXPECT_DOUBLE_EQ(Figure(row, "wkugCapacity"), 8);
        // Both rows carry the full 3 + 5 = 8 hours of capacity, so adding it up over an employee's
        // rows would count the week twice.
        EXPECT_DOUBLE_EQ(Figure(row, "wkugUtilisationPercent"), 0);
    }
    // The order of the two company rows is left open, so the figures are sorted before they are
    // compared.
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, (std::vector<double>{3, 5}));

    // Restricted to company 2: its row alone.
    SaveWeeks(Day(2024, 2, 4), Day(2024, 2, 4), {{"FromSCOId", 2}});
    ASSERT_TRUE(Generate());
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_DOUBLE_EQ(Figure(Rows()[0], "wkugActualHours"), 5);
}

TEST_F(WeeklyHoursTest, SelectsAnEmploymentWhollyWithinTheFirstReportedWeek) {
    Insert("EMPLOYEE", {{"Employee Number", "E5"}, {"First Name", "Ed"}, {"Surname", "Eve"}, {"ProfitCentre", "PC2"},
                        {"CapacityCalculationOptionID", 2}});
    // 9 to 11 January lies inside the week of 8 to 14 January and touches neither end, so a
    // selection that asked for an employment on the week's first or last day would miss E5. No
    // WeekEndTimeControl row is added for E5, so its row cannot depend on one.
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E5"}, {"HireDate", Day(2024, 1, 9)},
                                    {"TerminationDate", Day(2024, 1, 11)}, {"CalendarID", 1}, {"CompanyID", 1}});
    AddLine("E5", Day(2024, 1, 10), 4);
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14));
    ASSERT_TRUE(Generate());
    EXPECT_EQ(EmployeesWritten("HRMFC031"), std::vector<std::string>{"E5"});
}

TEST_F(WeeklyHoursTest, ASecondGenerationAddsTheWeeksAgainAndCancellingStopsAfterTheRowInHand) {
    AddLine("E1", Day(2024, 1, 8), 8, {{"Billable", true}});
    AddLine("E1", Day(2024, 1, 15), 8);
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 21));
    ASSERT_TRUE(Generate());
    ASSERT_TRUE(report.pGenerateUtilisationWorkfile());
    EXPECT_EQ(Rows().size(), 4u);

    report.pInitializeHRMFC031(context);
    EXPECT_TRUE(Rows().empty());
    // Set after the initialisation and before the run, so the request already stands when the work
    // begins. The insert still covers both weeks; it is the completion that stops after one row.
    report.pbooCancelProcessing(true);
    EXPECT_FALSE(report.pGenerateUtilisationWorkfile());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);  // every week inserted, the first completed
    EXPECT_DOUBLE_EQ(Figure(rows[0], "wkugCapacity"), 8);
    // Null tells a row that was not completed from one whose capacity came out as 0.
    EXPECT_TRUE(rows[1].at("wkugCapacity").IsNull());
}

TEST_F(WeeklyHoursTest, AWeekWithoutDaysIsReportedAndLeftOut) {
    // The timesheet line of that week stays, so there are hours for a week whose days cannot be
    // found. The result is false, but the row of the other week remains.
    db.Connection()->Execute("DELETE FROM WEEKENDDAYS WHERE \"Week End Date\" = '2024-01-21'");
    AddLine("E1", Day(2024, 1, 8), 8);
    AddLine("E1", Day(2024, 1, 15), 8);
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 21));
    EXPECT_FALSE(Generate());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CDate(rows[0].at("wkugWeekEndDate")), Day(2024, 1, 14));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL058-007"});
}

TEST_F(WeeklyHoursTest, WithoutADataSourceNameTheCapacityServiceGetsTheOpenConnection) {
    AddLine("E1", Day(2024, 1, 8), 8, {{"Billable", true}});
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14));
    // The test covers its case just as long as no name is set, so this premise is checked before
    // the report runs.
    ASSERT_TRUE(ThisComponent().dataSourceName.empty());
    ASSERT_TRUE(Generate());
    EXPECT_DOUBLE_EQ(Figure(Rows()[0], "wkugCapacity"), 8);
    EXPECT_DOUBLE_EQ(Figure(Rows()[0], "wkugUtilisationPercent"), 1);
}

// The real executor, refusing the statements that hold any of the texts given.
class RefusingExecutor : public OrlanShared::StatementExecutor {
public:
    explicit RefusingExecutor(std::vector<std::string> refused) : refused_(std::move(refused)) {}
    void pInitializeDataAccessViaSP(std::string& connectionText, const std::string& systemUserID, long pid,
                                    const std::string& dbType, const std::string& dateFormat,
                                    const std::string& callingObjectID, bool displayErrors,
                                    const std::string& buildNumber, const std::string& buildDate,
                                    const orlan::data::ConnectionPtr& connection) override {
        real_.pInitializeDataAccessViaSP(connectionText, systemUserID, pid, dbType, dateFormat, callingObjectID,
                                         displayErrors, buildNumber, buildDate, connection);
    }
    bool pExecuteGenericDMLViaSP(std::string& sql) override {
        // A refusal returns before real_ is reached, so the statement changes nothing in the
        // database and looks to the caller like one that failed.
        for (const std::string& text : refused_)
            if (sql.find(text) != std::string::npos) return false;
        return real_.pExecuteGenericDMLViaSP(sql);
    }
    bool pExecuteGenericDMLViaSP(const std::string& sql, const std::vector<orlan::Variant>& values) override {
        // The values are written into the text before the search. With marks in their place, the
        // statement would not contain a code such as 'E3', and the refusal would miss it.
        const std::string shown = orlan::data::ShownStatement(sql, values);
        for (const std::string& text : refused_)
            if (shown.find(text) != std::string::npos) return false;
        return real_.pExecuteGenericDMLViaSP(sql, values);
    }

private:
    std::vector<std::string> refused_;
    CommonKit::clsDataAccessViaSP real_;
};

TEST_F(WeeklyHoursTest, WhenTheInsertOfEveryEmployeeFailsEachIsWrittenByItselfAndTheFailuresReported) {
    AddLine("E1", Day(2024, 1, 8), 8, {{"Billable", true}});
    AddLine("E3", Day(2024, 1, 9), 3);
    SaveWeeks(Day(2024, 1, 14), Day(2024, 1, 14));
    // The statement of every employee fails, and so do E3's own.
    OrlanShared::SetStatementExecutorFactory(
        [] { return std::make_unique<RefusingExecutor>(std::vector<std::string>{"Selected", "'E3'"}); });
    // The result is kept and checked after the usual executor is back. An assertion that ended the
    // test before then would leave the refusing one to later tests.
    const bool generated = Generate();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
    CommonKit::InstallStatementExecutor();
    EXPECT_FALSE(generated);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CStr(rows[0].at("wkugEmployeeNumber")), "E1");
    EXPECT_DOUBLE_EQ(Figure(rows[0], "wkugUtilisationPercent"), 1);
    // E1 is written by its own statement and completed as usual, 8 / 8 = 1. One point is logged,
    // although the statement for every employee was refused as well as E3's.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL058-015"});
}

// ---- Every availability period of every employee.

// A column of a view's row, named without regard to case (a server may fold the names).
Variant ViewColumn(const orlan::testkit::ReadRow& row, const std::string& name) {
    // A missing column throws with its name, so a wrong query is not mistaken for a Null value.
    for (const auto& [column, value] : row)
        if (orlan::EqualsNoCase(column, name)) return value;
    throw std::out_of_range(name);
}

TEST_F(UtilisationWorkfileTest, TheAvailabilityViewHoldsEveryPeriodAnOpenOneEndingOnTheLastDate) {
    const auto rows = orlan::testkit::ReadRows(
        db.Connection(), "SELECT EmployeeNumber, CompanyID, HireDate, TerminationDate "
                         "FROM vwORLAN_EmployeeAvailability_All ORDER BY EmployeeNumber, HireDate");
    struct Expected {
        const char* employee;
        long company;
        orlan::Date hired, terminated;
    };
    // In the order of the query, by employee and then hire date, so E3's two periods compare by
    // index. The two periods stored with a Null end show 31 December 9999.
    const Expected expected[] = {{"E1", 1, Day(2024, 1, 1), Day(9999, 12, 31)},
                                 {"E2", 2, Day(2023, 6, 1), Day(2024, 1, 10)},
                                 {"E3", 1, Day(2023, 1, 1), Day(2024, 1, 31)},
                                 {"E3", 2, Day(2024, 2, 1), Day(9999, 12, 31)}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(orlan::CStr(ViewColumn(rows[i], "EmployeeNumber")), expected[i].employee);
        EXPECT_EQ(orlan::CLng(ViewColumn(rows[i], "CompanyID")), expected[i].company);
        EXPECT_EQ(orlan::CDate(ViewColumn(rows[i], "HireDate")), expected[i].hired);
        EXPECT_EQ(orlan::CDate(ViewColumn(rows[i], "TerminationDate")), expected[i].terminated) << i;
    }
    // An open period meets a condition on its end like any other.
    const Variant open = orlan::testkit::ReadScalar(
        db.Connection(), "SELECT COUNT(*) FROM vwORLAN_EmployeeAvailability_All "
                         "WHERE TerminationDate >= '2030-01-01' AND HireDate <= '2024-01-01'");
    // E1 is the one match, open and hired on 1 January 2024. E3's open period starts in February,
    // and the other two have ended. Were the end still Null, the SQL comparison would not hold and
    // the count would be 0.
    EXPECT_EQ(orlan::CLng(open), 1);
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
