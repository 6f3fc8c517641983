#include "TimesheetAnalysisFixture.h"

#include "OrlanShared/PlanTimeUsage.h"

namespace AnalyticsBuilder::testing {

using orlan::Variant;

namespace {

orlan::Date SundayEnding(orlan::Date day) {
    return orlan::Date(day.Serial() + (7 - orlan::Weekday(day, orlan::vbMonday)));
}

// Writes the fixture's plan usage rows for the logon it was initialised with.
class PlanTimeStandIn final : public OrlanShared::PlanTimeUsage {
public:
    void pInitializeMSPPlanTime(const OrlanShared::CallerContext& context) override {
        context_ = context;
        TimesheetAnalysisTest::planContext = context;
    }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar>) override {}
    bool pBuildTimeUsagePlanAnalysisWorkfile(orlan::Date from, orlan::Date to, bool) override {
        TimesheetAnalysisTest::planBuilds.emplace_back(from, to);
        auto& connection = *context_.vadoDBConnection;
        connection.Execute("DELETE FROM wkProjectPlanAnalysisDetail WHERE wkfuMode = 'USAGE'");
        for (const PlanUsage& usage : TimesheetAnalysisTest::planUsage)
            orlan::testkit::InsertTestRow(
                connection, "wkProjectPlanAnalysisDetail",
                {{"wkfuMode", "USAGE"}, {"wkfuSystemUserID", context_.vstrSystemUserID},
                 {"wkfuSystemPID", context_.vlngPID}, {"wkfuWeekEndDate", usage.weekEndDate},
                 {"wkfuEmployeeNumber", usage.employee}, {"wkfuEmployeeName", "Ann Able"},
                 {"wkfuProjectCode", usage.project}, {"wkfuProjectTitle", "Alpha"}, {"wkfuCustomerCode", "C1"},
                 {"wkfuCustomerName", "Acme"}, {"wkfuTask_UID", usage.taskUID}, {"wkfuTaskName", usage.taskName},
                 {"wkfuDate", usage.day}, {"wkfuPlanWorkHours", usage.hours}});
        return !TimesheetAnalysisTest::planUsage.empty();
    }

private:
    OrlanShared::CallerContext context_;
};

}  // namespace

void InstallPlanTimeStandIn() {
    OrlanShared::SetPlanTimeUsageFactory([] { return std::make_unique<PlanTimeStandIn>(); });
}

TimesheetAnalysisTest::TimesheetAnalysisTest() {
    context.vstrCallingObjectID = "HRMFC023";
    planUsage.clear();
    planContext.reset();
    planBuilds.clear();
    InstallPlanTimeStandIn();
    bar->SetEvents(progress);

    Insert("WorkCalendarNames", {{"wcnmCompanyID", 1}, {"wcnmCalendarName", "Ann Able Master Calendar-E1"}});
    Insert("WorkCalendarNames", {{"wcnmCompanyID", 1}, {"wcnmCalendarName", "Cy Cole Master Calendar-E3"}});
    const auto calendars = orlan::testkit::ReadRows(
        db.Connection(), "SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName LIKE '%Master Calendar-E%'");
    for (orlan::Date day = Day(2024, 1, 1); day <= Day(2024, 3, 31); day = orlan::Date(day.Serial() + 1)) {
        const bool weekday = orlan::Weekday(day, orlan::vbMonday) <= 5;
        for (const auto& calendar : calendars)
            Insert("WorkCalendars", {{"wcalCalendarID", calendar.at("wcnmCalendarID")}, {"wcalDay", day},
                                     {"wcalWorkingDay", weekday}, {"wcalHours", weekday ? 8.0 : 0.0}});
        if (SundayEnding(day) == day) Insert("WEEKS", {{"Week End Date", day}});
    }
    db.Connection()->Execute(
        "UPDATE EmployeeAvailability SET CapacityCalculationOptionID = 3 WHERE EmployeeNumber IN ('E1', 'E3')");
    db.Connection()->Execute("UPDATE EMPLOYEE SET CapacityCalculationOptionID = 3 WHERE \"Employee Number\" IN ('E1', 'E3')");

    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Acme"}});
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"Project Title", "Alpha"}, {"Customer Code", "C1"}});
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P2"}, {"Project Title", "Beta"}, {"Customer Code", "C1"}});
    Insert("SERVICES", {{"ServiceID", "WORK"}, {"Description", "Consulting"}});
    Insert("WORKTYPES", {{"Work Type", "01"}, {"Work Type Description", "Normal"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 20},
                                     {"tiasProcessStageSequence", 20}, {"tiasProcessIsPosted", true}});
    Insert("TimesheetAppPro", {{"tiapProcessType", "EXP"}, {"tiapProcessID", 2}, {"tiapProcessName", "Expenses"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "EXP"}, {"tiasProcessID", 2}, {"tiasProcessStageID", 10},
                                     {"tiasProcessStageSequence", 10}, {"tiasProcessIsPosted", true}});
    Insert("Supplier", {{"CompanyID", 2}, {"SupplierCode", "S1"}, {"SupplierName", "Agency"},
                        {"ConsolidatedAnalysisCode1", "AGENCY"}});
}

TimesheetAnalysisTest::~TimesheetAnalysisTest() { OrlanShared::SetPlanTimeUsageFactory(nullptr); }

void TimesheetAnalysisTest::SaveReportCriteria(orlan::Date begin, orlan::Date end, const WorkRow& changes) const {
    WorkRow row{{"BeginDate", begin}, {"EndDate", end}, {"SupplierCode", "!!!!!!!!"},
                {"ConsolidatedSupplierAnalysis", false}};
    row.insert(row.end(), changes.begin(), changes.end());
    SaveCriteria("HRMFC023", row);
}

void TimesheetAnalysisTest::AddActual(const std::string& employee, orlan::Date day, double hours, long item,
                                      const WorkRow& changes) {
    const orlan::Date week = SundayEnding(day);
    if (actualWeeks_.emplace(employee, week.Serial()).second)
        Insert("DAYSHEETHEADER", {{"Employee Number", employee}, {"Week End Date", week}, {"EmployeeCompanyID", 1}});
    Insert("DAYSHEETDETAIL",
           {{"Week End Date", week}, {"Employee Number", employee}, {"Item Number", item}, {"Todays Date", day},
            {"Project Code", "P1"}, {"EmployeeCompanyID", 1}, {"ServiceID", "WORK"}, {"Work Type", "01"},
            {"Hours", hours}, {"Billable", false}, {"ServiceChargeBasis", "TM"}, {"ExcludeFromCapacity", false},
            {"TimeApprovalChargeProcessID", 1}, {"TimeApprovalChargeStageID", 10}},
           changes);
}

void TimesheetAnalysisTest::AddForecast(const std::string& employee, orlan::Date day, double hours, long item,
                                        const WorkRow& changes) {
    const orlan::Date week = SundayEnding(day);
    if (forecastWeeks_.emplace(employee, week.Serial()).second)
        Insert("ForecastTimesheetHeader", {{"Employee Number", employee}, {"Week End Date", week}});
    Insert("ForecastTimesheetDetail",
           {{"Week End Date", week}, {"Employee Number", employee}, {"Item Number", item}, {"Todays Date", day},
            {"Project Code", "P1"}, {"EmployeeCompanyID", 1}, {"ServiceID", "WORK"}, {"Work Type", "01"},
            {"Hours", hours}, {"Billable", false}, {"ServiceChargeBasis", "TM"}, {"ExcludeFromCapacity", false}},
           changes);
}

std::vector<orlan::testkit::ReadRow> TimesheetAnalysisTest::Rows(int section, const std::string& columns) const {
    return orlan::testkit::ReadRows(
        db.Connection(), "SELECT " + columns + " FROM wkTimesheetReport WHERE wktrSystemUserID = '" +
                             context.vstrSystemUserID + "' AND wktrSystemPID = " + std::to_string(context.vlngPID) +
                             (section ? " AND wktrSectionID = " + std::to_string(section) : std::string()) +
                             " ORDER BY wktrUniqueID");
}

std::vector<double> TimesheetAnalysisTest::Days(const orlan::testkit::ReadRow& row) {
    std::vector<double> days;
    for (int d = 1; d <= 7; ++d) days.push_back(orlan::CDbl(row.at("wktrDate" + std::to_string(d) + "Hours")));
    days.push_back(orlan::CDbl(row.at("wktrTotalHours")));
    return days;
}

std::string TimesheetAnalysisTest::Text(const orlan::testkit::ReadRow& row, const char* column) {
    const Variant& value = row.at(column);
    return value.IsNull() ? std::string("<null>") : orlan::CStr(value);
}

}  // namespace AnalyticsBuilder::testing
