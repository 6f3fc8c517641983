/*
 * Builds the database content that the employee hours pivots are tested against, and gives tests
 * short ways to add time lines, set criteria and read results. SetUp inserts the fixed calendar,
 * employees, projects, units and approval stages. AddForecast and AddActual turn a Line into a row
 * through the same two helpers, which derive week end, companies and plan, so a test states only
 * what it varies. Criteria replaces what is stored for one object, while AvailableRows and
 * ErrorText read back what a run wrote and logged.
 */
#include "EmployeeHoursFixture.h"

namespace CrossTabBuilder::testing {

using orlan::Variant;
using orlan::testkit::InsertTestRow;
using orlan::testkit::TestRow;

namespace {
// The distance to the next Sunday is taken modulo 7. For the 8th, 7 - 8 is -1, and since % keeps
// the sign in C++, 7 is added before the second % 7: the offset is 6 and the week ends on the
// 14th. A Sunday gives 0 and is its own week end.
Variant WeekEndOf(orlan::Date day) {
    // Weeks end on Sundays; 7 January 2024 is one.
    const double offset = static_cast<double>((static_cast<long>(Jan(7).Serial() - day.Serial()) % 7 + 7) % 7);
    return Variant(orlan::Date(day.Serial() + offset));
}
}  // namespace

void EmployeeHoursTest::SetUp() {
    PivotTest::SetUp();
    auto& connection = *db.Connection();
    // Day 35 is 4 February, so the fifth week belongs to period 02. The last days of January, from
    // Monday the 29th, fall in that week and thus in period 02 as well.
    for (int weekEnd : {7, 14, 21, 28, 35})
        InsertTestRow(connection, "WEEKS", {{"Week End Date", Variant(Jan(weekEnd))}, {"Year", Variant("2024")},
                                            {"Period", Variant(weekEnd > 31 ? "02" : "01")}});
    // Each day is mapped to a week end that has a row in WEEKS: day 29 goes to day 35, the last
    // one inserted above.
    for (int day = 1; day <= 35; ++day)
        InsertTestRow(connection, "WEEKENDDAYS", {{"Days", Variant(Jan(day))}, {"Week End Date", WeekEndOf(Jan(day))}});
    InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant("E1")}, {"First Name", Variant("Ann")},
                                           {"Surname", Variant("Lee")}, {"CompanyID", Variant(1L)},
                                           {"Supervisor", Variant("E2")}, {"ProfitCentre", Variant("PC1")},
                                           {"LineOfBusinessCode", Variant("LOB1")}, {"EmploymentBasisCode", Variant("FT")}});
    // Unlike E1, E2 has no supervisor, profit centre or line of business, so a run also meets an
    // employee with those columns unfilled.
    InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant("E2")}, {"First Name", Variant("Bo")},
                                           {"Surname", Variant("Ng")}, {"CompanyID", Variant(2L)},
                                           {"EmploymentBasisCode", Variant("CT")}});
    InsertTestRow(connection, "EmploymentBasis", {{"EmploymentBasisCode", Variant("FT")},
                                                  {"EmploymentBasisDescription", Variant("Full time")}});
    InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant("E3")}, {"First Name", Variant("Cy")},
                                           {"Surname", Variant("Old")}, {"CompanyID", Variant(1L)}});
    InsertTestRow(connection, "EmployeeAvailability", {{"EmployeeNumber", Variant("E1")}, {"HireDate", Variant(Jan(1))},
                                                       {"TerminationDate", Variant(Jan(10))}, {"CalendarID", Variant(11L)},
                                                       {"CompanyID", Variant(1L)}});
    // This period runs on through a far end date, while E2's below has no end date at all, so both
    // forms of a continuing employment are present.
    InsertTestRow(connection, "EmployeeAvailability", {{"EmployeeNumber", Variant("E1")}, {"HireDate", Variant(Jan(20))},
                                                       {"TerminationDate", Variant(orlan::DateSerial(2049, 12, 31))},
                                                       {"CalendarID", Variant(12L)}, {"CompanyID", Variant(1L)}});
    InsertTestRow(connection, "EmployeeAvailability", {{"EmployeeNumber", Variant("E2")}, {"HireDate", Variant(Jan(1))},
                                                       {"CalendarID", Variant(11L)}, {"CompanyID", Variant(2L)},
                                                       {"SupplierCode", Variant("SUP1")}});
    InsertTestRow(connection, "EmployeeAvailability", {{"EmployeeNumber", Variant("E3")},
                                                       {"HireDate", Variant(orlan::DateSerial(2023, 1, 1))},
                                                       {"TerminationDate", Variant(orlan::DateSerial(2023, 12, 31))},
                                                       {"CalendarID", Variant(11L)}, {"CompanyID", Variant(1L)}});
    InsertTestRow(connection, "CUSTOMER", {{"CompanyID", Variant(1L)}, {"Customer Code", Variant("C1")},
                                           {"Customer Name", Variant("Acme")}});
    InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(1L)}, {"Project Code", Variant("P1")},
                                          {"Project Title", Variant("Rollout")}, {"Customer Code", Variant("C1")},
                                          {"Category", Variant("FIX")}});
    // P2 has neither customer nor category, in contrast to P1.
    InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(2L)}, {"Project Code", Variant("P2")},
                                          {"Project Title", Variant("Support")}});
    // Plan 7 and task 1 have to match what WithPlan and the tests put on a line, or the task name
    // is not found.
    InsertTestRow(connection, "MSP_TASKS_Lite", {{"PROJ_ID", Variant(7L)}, {"TASK_UID", Variant(1L)},
                                                 {"TASK_NAME", Variant("Design")}});
    // Hours convert as hours * 60 / minutes, so 7.5 hours are 0.9375 of DAY. ZERO is there to
    // present a divisor of 0, for which the tests expect the hours unchanged.
    for (const auto& [unit, minutes] : std::vector<std::pair<const char*, double>>{{"HR", 60}, {"DAY", 480}, {"QTR", 15}, {"ZERO", 0}})
        InsertTestRow(connection, "ServiceUnits", {{"ServiceUnit", Variant(unit)}, {"Minutes", Variant(minutes)}});
    // A stage is identified by process type, process id and stage id together; stage 1 also exists
    // for process 5 below, where it is posted.
    InsertTestRow(connection, "TimesheetAppProStages", {{"tiasProcessType", Variant("CHG")}, {"tiasProcessID", Variant(1L)},
                                                        {"tiasProcessStageID", Variant(1L)}, {"tiasProcessStageSequence", Variant(1L)},
                                                        {"tiasProcessIsPosted", Variant(false)}});
    InsertTestRow(connection, "TimesheetAppProStages", {{"tiasProcessType", Variant("CHG")}, {"tiasProcessID", Variant(1L)},
                                                        {"tiasProcessStageID", Variant(2L)}, {"tiasProcessStageSequence", Variant(2L)},
                                                        {"tiasProcessIsPosted", Variant(true)}});
    InsertTestRow(connection, "TimesheetAppProStages", {{"tiasProcessType", Variant("APP")}, {"tiasProcessID", Variant(5L)},
                                                        {"tiasProcessStageID", Variant(1L)}, {"tiasProcessStageSequence", Variant(1L)},
                                                        {"tiasProcessIsPosted", Variant(true)}});
}

namespace {
// Builds the columns that forecast and actual lines have in common. The caller supplies the item
// number, because a Line has none.
TestRow HourLineRow(const EmployeeHoursTest::Line& line, long item) {
    TestRow row;
    row.emplace_back("Week End Date", WeekEndOf(line.day));
    row.emplace_back("Employee Number", Variant(line.employee));
    row.emplace_back("Item Number", Variant(item));
    row.emplace_back("Todays Date", Variant(line.day));
    // The companies follow from the codes: E2 and P2 belong to company 2, and any other text gives
    // 1, including a blank employee number.
    row.emplace_back("EmployeeCompanyID", Variant(line.employee == "E2" ? 2L : 1L));
    row.emplace_back("Project Code", Variant(line.project));
    row.emplace_back("ProjectCompanyID", Variant(line.project == "P2" ? 2L : 1L));
    row.emplace_back("Hours", line.hours);
    row.emplace_back("ServiceID", line.service);
    row.emplace_back("MSP_TASK_UID", line.task);
    row.emplace_back("Work Type", line.workType);
    row.emplace_back("Work Id", line.workId);
    row.emplace_back("Billable", Variant(line.billable));
    return row;
}

// A line with a task is on the plan 7.
TestRow WithPlan(TestRow row, const EmployeeHoursTest::Line& line) {
    // Without a task the column is left out of the insert altogether.
    if (!line.task.IsNull()) row.push_back({"MSP_PROJ_ID", Variant(7L)});
    return row;
}
}  // namespace

// The counter is raised before use, so items start at 1. It is shared with AddActual, which keeps
// item numbers distinct within a test even for lines of the same employee and day.
void EmployeeHoursTest::AddForecast(const Line& line) {
    InsertTestRow(*db.Connection(), "ForecastTimesheetDetail", WithPlan(HourLineRow(line, ++line_), line));
}

void EmployeeHoursTest::AddActual(const Line& line) {
    TestRow row = WithPlan(HourLineRow(line, ++line_), line);
    // Only actual lines carry an approval process and stage. The defaults of Line, process 1 and
    // stage 2, make a line posted.
    row.push_back({"TimeApprovalChargeProcessID", Variant(line.process)});
    row.push_back({"TimeApprovalChargeStageID", Variant(line.stage)});
    InsertTestRow(*db.Connection(), "DAYSHEETDETAIL", row);
}

// Deletes the object's old criteria first, so repeated calls in a test leave one set, and other
// objects keep theirs. Each call starts again from the defaults, so nothing carries over from the
// call before.
void EmployeeHoursTest::Criteria(const std::string& objectId, const TestRow& changes) {
    Execute("DELETE FROM \"Main Menu\" WHERE symmObjectID = '" + objectId + "'");
    TestRow row = {{"FromServiceOrWeekEndDate", Variant(Jan(1))}, {"ToServiceOrWeekEndDate", Variant(Jan(31))},
                   {"ServiceUnitOfMeasure", Variant("HR")}};
    // A change to a column already in the row replaces its value; any other is appended, so no
    // column is named twice. With an end date of the 14th and FromSCOId 2, the 31st is overwritten
    // and FromSCOId added. If changes name a column twice, the later value wins.
    for (const auto& change : changes) {
        bool replaced = false;
        for (auto& value : row)
            if (value.first == change.first) value.second = change.second, replaced = true;
        if (!replaced) row.push_back(change);
    }
    SaveCriteria(objectId, row);
}

// The project code alone tells the two kinds of row apart, which works because a forecast without
// a project is stored with a placeholder instead of Null. Sorting by wkeaUniqueID makes the order
// repeatable.
std::vector<orlan::testkit::ReadRow> EmployeeHoursTest::AvailableRows(bool forecastRows) const {
    return orlan::testkit::ReadRows(db.Connection(),
                                    std::string("SELECT * FROM wkEmployeeAvailablePivot WHERE wkeaProjectCode IS ") +
                                        (forecastRows ? "NOT NULL" : "NULL") + " ORDER BY wkeaUniqueID");
}

// Gives an empty text when nothing was logged, so it can be appended to any assertion message.
std::string EmployeeHoursTest::ErrorText() const {
    std::string text;
    for (const auto& row : ErrorLog()) text += row.point + ": " + row.description + "\n" + row.detail + "\n";
    return text;
}

}  // namespace CrossTabBuilder::testing
