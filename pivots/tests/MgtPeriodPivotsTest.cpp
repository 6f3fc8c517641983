#include <gtest/gtest.h>

#include <algorithm>

#include "CrossTabBuilder/clsPRJFR009.h"
#include "CrossTabBuilder/clsPRJFR010.h"
#include "PivotFixture.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;
using orlan::testkit::InsertTestRow;
using orlan::testkit::TestRow;

constexpr long kAwaitingApproval = 10;
constexpr long kCompleted = 99;  // posted

// Charge days of two employees on two projects in January 2024, in a charge
// process whose stage ids a cost process shares.
class MgtPeriodPivotTest : public PivotTest {
protected:
    void SetUp() override {
        PivotTest::SetUp();
        auto& connection = *db.Connection();
        InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant("E1")}, {"First Name", Variant("Ann")},
                                               {"Surname", Variant("Lee")}, {"CompanyID", Variant(1L)},
                                               {"Supervisor", Variant("S1")}});
        InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant("E2")}, {"First Name", Variant("Bo")},
                                               {"Surname", Variant("Ng")}, {"CompanyID", Variant(2L)}});
        InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant("S1")}, {"First Name", Variant("Sue")},
                                               {"Surname", Variant("O'Hara")}, {"CompanyID", Variant(1L)}});
        InsertTestRow(connection, "SERVICES", {{"ServiceID", Variant("CONS")}, {"Description", Variant("Consulting")}});
        InsertTestRow(connection, "CUSTOMER", {{"CompanyID", Variant(1L)}, {"Customer Code", Variant("C1")},
                                               {"Customer Name", Variant("Acme")}});
        InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(1L)}, {"Project Code", Variant("P1")},
                                              {"Project Title", Variant("Rollout")}, {"Customer Code", Variant("C1")}});
        InsertTestRow(connection, "PROJECT", {{"CompanyID", Variant(2L)}, {"Project Code", Variant("P2")},
                                              {"Project Title", Variant("Support")}});
        for (int day : {7, 14, 21})
            InsertTestRow(connection, "WEEKS", {{"Week End Date", Variant(orlan::DateSerial(2024, 1, day))},
                                                {"Year", Variant("2024")}, {"Period", Variant("01")}});
        for (const char* type : {"CHG", "CST"})
            InsertTestRow(connection, "TimesheetAppPro", {{"tiapProcessType", Variant(type)}, {"tiapProcessID", Variant(1L)},
                                                          {"tiapProcessName", Variant(std::string(type) + " process")}});
        for (const char* type : {"CHG", "CST"})
            for (long stage : {kAwaitingApproval, kCompleted})
                InsertTestRow(connection, "TimesheetAppProStages",
                              {{"tiasProcessType", Variant(type)}, {"tiasProcessID", Variant(1L)},
                               {"tiasProcessStageID", Variant(stage)}, {"tiasProcessStageSequence", Variant(stage)},
                               {"tiasProcessStageDescription", Variant(stage == kCompleted ? "Completed" : "Awaiting")},
                               {"tiasProcessIsPosted", Variant(stage == kCompleted)}});
        InsertTestRow(connection, "ProjectTimesheetAppProStages",
                      {{"ptasProjectCode", Variant("P1")}, {"ptasProcessType", Variant("CHG")},
                       {"ptasProcessID", Variant(1L)}, {"ptasProcessStageID", Variant(kAwaitingApproval)},
                       {"ptasApproverType", Variant("EMPLOYEE")}, {"ptasApproverEmployeeNumber", Variant("S1")}});
    }

    // A charge day in January; its week ends on the next Sunday.
    void Day(const char* employee, const char* project, int day, double hours, bool billable, long stage,
             const TestRow& changes = {}) {
        const int weekEnd = day <= 7 ? 7 : day <= 14 ? 14 : day <= 21 ? 21 : 28;
        const bool first = std::string(employee) == "E1";
        TestRow row = {{"Week End Date", Variant(orlan::DateSerial(2024, 1, weekEnd))},
                       {"Employee Number", Variant(employee)},
                       {"Item Number", Variant(++item_)},
                       {"Todays Date", Variant(orlan::DateSerial(2024, 1, day))},
                       {"Project Code", Variant(project)},
                       {"ServiceID", Variant("CONS")},
                       {"EmployeeCompanyID", Variant(first ? 1L : 2L)},
                       {"ProjectCompanyID", Variant(std::string(project) == "P1" ? 1L : 2L)},
                       {"Hours", Variant(hours)},
                       {"Billable", Variant(billable)},
                       {"TimeApprovalChargeProcessID", Variant(1L)},
                       {"TimeApprovalChargeStageID", Variant(stage)}};
        InsertTestRow(*db.Connection(), "DAYSHEETDETAIL", orlan::testkit::WithChanges(row, changes));
    }

    // The usual days: before, on and inside the range's bounds (2 to 20 January).
    void RangeDays() {
        Day("E1", "P1", 1, 1, true, kCompleted);
        Day("E1", "P1", 2, 4, true, kCompleted);
        Day("E1", "P1", 10, 3, false, kAwaitingApproval);
        Day("E1", "P1", 20, 2, true, kCompleted);
        Day("E1", "P1", 21, 1, true, kCompleted);
        Day("E2", "P2", 10, 5, true, kCompleted);
    }

    void Criteria(const std::string& objectId, const TestRow& values) {
        db.Connection()->Execute("DELETE FROM \"Main Menu\" WHERE symmObjectID = '" + objectId + "'");
        TestRow criteria = {{"FromServiceOrWeekEndDate", Variant(orlan::DateSerial(2024, 1, 2))},
                            {"ToServiceOrWeekEndDate", Variant(orlan::DateSerial(2024, 1, 20))}};
        SaveCriteria(objectId, orlan::testkit::WithChanges(criteria, values));
    }

    std::vector<orlan::testkit::ReadRow> Rows(long pid = 4242) const {
        return orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM wkMgtPeriodSalesAnalysis WHERE wkmpSystemPID = " +
                                                             std::to_string(pid) + " ORDER BY wkmpUniqueID");
    }

    // Employee and day of each row, sorted.
    std::vector<std::string> Days() const {
        std::vector<std::string> days;
        for (const auto& row : Rows())
            days.push_back(row.at("EmployeeNumber").AsString() + " " + std::to_string(orlan::Day(row.at("Day").AsDate())));
        std::sort(days.begin(), days.end());
        return days;
    }

    long item_ = 0;
};

TEST_F(MgtPeriodPivotTest, TheRowFilterTakesTheChargeDaysOfTheRangeCompaniesAndPostingAskedFor) {
    RangeDays();
    struct Case {
        const char* name;
        TestRow criteria;
        const char* codes;  // the consolidated codes chosen, or none
        std::vector<std::string> days009, days010;
    };
    const std::vector<std::string> all = {"E1 10", "E1 2", "E1 20", "E2 10"};
    const Case cases[] = {
        {"all hours, bounds inclusive", {}, nullptr, all, all},
        {"posted only", {{"PostedOrAllHours", Variant("Posted")}}, nullptr, {"E1 2", "E1 20", "E2 10"},
         {"E1 2", "E1 20", "E2 10"}},
        {"another letter case asks for all", {{"PostedOrAllHours", Variant("posted")}}, nullptr, all, all},
        {"one employee company", {{"FromSCOId", Variant(2L)}}, nullptr, {"E2 10"}, {"E2 10"}},
        {"one project company (PRJFR009 only)", {{"PunNumberFrom", Variant(1L)}}, nullptr,
         {"E1 10", "E1 2", "E1 20"}, all},
        {"employee company range over FromSCOId",
         {{"EmployeeCompanyAnalysis", Variant(true)}, {"FromSCOId", Variant(1L)}}, "NZ", {"E2 10"}, {"E2 10"}},
        {"range flag without codes: no filter", {{"EmployeeCompanyAnalysis", Variant(true)}, {"FromSCOId", Variant(1L)}},
         "", all, all},
        {"project company range", {{"ProjectCompanyAnalysis", Variant(true)}, {"PunNumberFrom", Variant(2L)}}, "AU",
         {"E1 10", "E1 2", "E1 20"}, all},
    };
    clsPRJFR009 sales;
    sales.pInitializePRJFR009(ContextFor("PRJFR009"));
    clsPRJFR010 ratio;
    ratio.pInitializePRJFR010(ContextFor("PRJFR010"));
    for (const Case& c : cases) {
        db.Connection()->Execute("DELETE FROM MainMenuExtended");
        for (const char* id : {"PRJFR009", "PRJFR010"}) {
            Criteria(id, c.criteria);
            if (c.codes)
                SaveExtendedCriteria(id, {{"ConsolidatedEmployeeCompanyAnalysis1",
                                           std::string(c.codes) == "NZ" ? Variant("NZ") : Variant::Null()},
                                          {"ConsolidatedProjectCompanyAnalysis1",
                                           std::string(c.codes) == "AU" ? Variant("AU") : Variant::Null()}});
        }
        ASSERT_TRUE(sales.pGeneratePRJFR009()) << c.name;
        EXPECT_EQ(Days(), c.days009) << c.name;
        ASSERT_TRUE(ratio.pGeneratePRJFR010()) << c.name;
        EXPECT_EQ(Days(), c.days010) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(MgtPeriodPivotTest, TheTwoPivotsShareOneSetOfRowsPerLogon) {
    RangeDays();
    Criteria("PRJFR009", {});
    Criteria("PRJFR010", {});
    clsPRJFR009 sales;
    sales.pInitializePRJFR009(ContextFor("PRJFR009"));
    clsPRJFR010 ratio;
    ratio.pInitializePRJFR010(ContextFor("PRJFR010"));
    // Another logon's rows are never touched.
    InsertTestRow(*db.Connection(), "wkMgtPeriodSalesAnalysis",
                  {{"wkmpSystemUserID", Variant(context.vstrSystemUserID)}, {"wkmpSystemPID", Variant(7L)}});

    ASSERT_TRUE(ratio.pGeneratePRJFR010());
    EXPECT_TRUE(sales.pCheckPRJFR009RecordsGenerated()) << "the other pivot sees the rows";
    ASSERT_TRUE(sales.pGeneratePRJFR009());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u) << "the ratio pivot's rows are gone";
    EXPECT_TRUE(rows[0].at("wkmpTotalHours").IsNull());
    EXPECT_FALSE(rows[0].at("Hours").IsNull());

    EXPECT_FALSE(ratio.pDeletePRJFR010Workfile());
    EXPECT_FALSE(sales.pCheckPRJFR009RecordsGenerated());
    EXPECT_EQ(Rows(7).size(), 1u);

    // Criteria that give no insert leave the rows as they were.
    ASSERT_TRUE(ratio.pGeneratePRJFR010());
    db.Connection()->Execute("UPDATE \"Main Menu\" SET ToServiceOrWeekEndDate = NULL");
    EXPECT_FALSE(ratio.pGeneratePRJFR010());
    EXPECT_FALSE(sales.pGeneratePRJFR009());
    EXPECT_EQ(Rows().size(), 4u);
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].point, "COMCL076-001");
    EXPECT_EQ(log[1].point, "COMCL051-001");
}

// Days counted before any is copied: more than the caller takes (a
// workbook's sheet) leave the rows as they were and say why.
TEST_F(MgtPeriodPivotTest, MoreDaysThanTheCallerTakesAreRefusedBeforeAnyIsCopied) {
    RangeDays();
    Criteria("PRJFR009", {{"FromSCOId", Variant(2L)}});
    clsPRJFR009 sales;
    sales.pInitializePRJFR009(ContextFor("PRJFR009"));
    ASSERT_TRUE(sales.pGeneratePRJFR009());
    sales.SetMostRows(3);

    Criteria("PRJFR009", {});
    EXPECT_FALSE(sales.pGeneratePRJFR009());
    EXPECT_EQ(Days(), (std::vector<std::string>{"E2 10"})) << "the earlier rows, as they were";
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_NE(ErrorLog()[0].description.find("The pivot PRJFR009 has 4 rows; a sheet holds at most 3"),
              std::string::npos)
        << ErrorLog()[0].description;

    Criteria("PRJFR009", {{"PostedOrAllHours", Variant("Posted")}});
    EXPECT_TRUE(sales.pGeneratePRJFR009());
    EXPECT_EQ(Days(), (std::vector<std::string>{"E1 2", "E1 20", "E2 10"}));
}

TEST_F(MgtPeriodPivotTest, TheRatioPivotNamesSupervisorServiceAndApprover) {
    Day("E1", "P1", 10, 3, false, kAwaitingApproval);
    Day("E2", "P2", 11, 5, true, kCompleted, {{"ServiceID", Variant("GONE")}});
    Criteria("PRJFR010", {});
    clsPRJFR010 ratio;
    ratio.pInitializePRJFR010(ContextFor("PRJFR010"));
    ASSERT_TRUE(ratio.pGeneratePRJFR010());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    const auto& ann = rows[0].at("EmployeeNumber").AsString() == "E1" ? rows[0] : rows[1];
    const auto& bo = rows[0].at("EmployeeNumber").AsString() == "E1" ? rows[1] : rows[0];
    EXPECT_EQ(ann.at("Year").AsString(), "2024");
    EXPECT_EQ(ann.at("Period").AsString(), "01");
    EXPECT_EQ(orlan::Day(ann.at("WeekEndDate").AsDate()), 14);
    EXPECT_EQ(ann.at("wkmpCustomerName").AsString(), "Acme");
    EXPECT_EQ(ann.at("wkmpProjectTitle").AsString(), "Rollout");
    EXPECT_EQ(ann.at("wkmpEmployeeName").AsString(), "Ann Lee");
    EXPECT_EQ(ann.at("wkmpSupervisorName").AsString(), "Sue O'Hara");
    EXPECT_EQ(ann.at("wkmpServiceDescription").AsString(), "Consulting");
    EXPECT_EQ(ann.at("wkmpChargeApproverName").AsString(), "Sue O'Hara");
    EXPECT_EQ(ann.at("ChargeProcessDescription").AsString(), "CHG process");
    EXPECT_EQ(ann.at("ChargeProcessStageDescription").AsString(), "Awaiting");
    EXPECT_EQ(orlan::CLng(ann.at("Billable")), 0);
    EXPECT_DOUBLE_EQ(orlan::CDbl(ann.at("wkmpBillableHours")), 0);
    EXPECT_DOUBLE_EQ(orlan::CDbl(ann.at("wkmpTotalHours")), 3);
    EXPECT_EQ(ann.at("wkmpEmployeeCompanyName").AsString(), "Orlan North");
    EXPECT_TRUE(ann.at("SPRReferenceNumber").IsNull()) << "not written by this pivot";

    EXPECT_TRUE(bo.at("wkmpSupervisorName").IsNull());
    EXPECT_TRUE(bo.at("wkmpServiceDescription").IsNull());
    EXPECT_TRUE(bo.at("wkmpChargeApproverName").IsNull());
    EXPECT_DOUBLE_EQ(orlan::CDbl(bo.at("wkmpBillableHours")), 5);
    EXPECT_EQ(orlan::CLng(bo.at("wkmpProjectCompanyID")), 2);
    EXPECT_EQ(bo.at("wkmpProjectCompanyName").AsString(), "Orlan South");
}

// A day whose employee or project has no row of its own still gets its
// line: names empty or Null as the view forms them, a contractor known only
// by a supplier on the availability, a supervisor approver named only when
// the employee has a supervisor on file.
TEST_F(MgtPeriodPivotTest, TheRatioPivotKeepsDaysOfPeopleAndProjectsWithoutRows) {
    auto& connection = *db.Connection();
    InsertTestRow(connection, "EmployeeAvailability", {{"EmployeeNumber", Variant("X9")},
                                                       {"HireDate", Variant(orlan::DateSerial(2023, 1, 1))},
                                                       {"SupplierCode", Variant("SUP1")}});
    for (const char* project : {"P1", "P2", "P9"})
        InsertTestRow(connection, "ProjectTimesheetAppProStages",
                      {{"ptasProjectCode", Variant(project)}, {"ptasProcessType", Variant("CHG")},
                       {"ptasProcessID", Variant(1L)}, {"ptasProcessStageID", Variant(kCompleted)},
                       {"ptasApproverType", Variant("SUPER")}});
    Day("X9", "P9", 3, 2, true, kCompleted);
    Day("E2", "P2", 4, 1, true, kCompleted);
    Day("e1", "p1", 5, 1, true, kCompleted);  // codes compare without regard to case
    Criteria("PRJFR010", {});
    clsPRJFR010 ratio;
    ratio.pInitializePRJFR010(ContextFor("PRJFR010"));
    ASSERT_TRUE(ratio.pGeneratePRJFR010());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const auto rowOf = [&rows](int day) -> const orlan::testkit::ReadRow& {
        return *std::find_if(rows.begin(), rows.end(),
                             [day](const auto& row) { return orlan::Day(row.at("Day").AsDate()) == day; });
    };
    const auto& stranger = rowOf(3);
    EXPECT_EQ(stranger.at("wkmpEmployeeName").AsString(), "");
    EXPECT_EQ(stranger.at("wkmpEmploymentBasisDescription").AsString(), "Contractor");
    EXPECT_EQ(stranger.at("wkmpChargeApproverName").AsString(), "");
    EXPECT_TRUE(stranger.at("wkmpProjectTitle").IsNull());
    EXPECT_TRUE(stranger.at("wkmpCustomerName").IsNull());
    EXPECT_TRUE(stranger.at("wkmpSupervisorName").IsNull());
    const auto& unsupervised = rowOf(4);
    EXPECT_EQ(unsupervised.at("wkmpEmploymentBasisDescription").AsString(), "Employee");
    EXPECT_EQ(unsupervised.at("wkmpChargeApproverName").AsString(), "");
    EXPECT_EQ(unsupervised.at("wkmpProjectTitle").AsString(), "Support");
    const auto& supervised = rowOf(5);
    EXPECT_EQ(supervised.at("wkmpEmployeeName").AsString(), "Ann Lee");
    EXPECT_EQ(supervised.at("wkmpChargeApproverName").AsString(), "Sue O'Hara");
    EXPECT_EQ(supervised.at("wkmpSupervisorName").AsString(), "Sue O'Hara");
    EXPECT_EQ(supervised.at("wkmpCustomerName").AsString(), "Acme");
}

TEST_F(MgtPeriodPivotTest, TheSalesPivotSetsEachWorkItemsReference) {
    auto& connection = *db.Connection();
    for (const auto& [sco, request] : std::vector<std::pair<long, const char*>>{{7, "REQ-7"}, {8, "REQ-8A"}, {8, "REQ-8B"}})
        InsertTestRow(connection, "ProjectSCORequests", {{"ProjectCode", Variant("P1")}, {"SCOId", Variant(sco)},
                                                         {"RequestNumber", Variant(request)}});
    // A request of another project under the same SCO id is not the day's.
    InsertTestRow(connection, "ProjectSCORequests", {{"ProjectCode", Variant("P2")}, {"SCOId", Variant(9L)},
                                                     {"RequestNumber", Variant("REQ-OTHER")}});
    struct Case {
        int day;
        const char* workType;
        Variant workId;
        Variant reference;
    };
    const Case cases[] = {
        {3, "1", Variant("7"), Variant("REQ-7")},     {4, "1", Variant("8"), Variant("MULTIPLE")},
        {5, "1", Variant("9"), Variant("")},          {6, "1", Variant::Null(), Variant::Null()},
        {8, "2", Variant("7"), Variant(" ")},         {9, "3", Variant("W-33"), Variant("W-33")},
        {10, "", Variant("7"), Variant(" ")},         {11, "1", Variant("7"), Variant("REQ-7")},
        {12, "1", Variant("007"), Variant("REQ-7")},  {13, "1", Variant("08"), Variant("MULTIPLE")},
        {14, "1", Variant("10"), Variant("REQ-10")},  {15, "1", Variant("70"), Variant("")},
        {16, "1", Variant("+7"), Variant("REQ-7")},   {17, "1", Variant("1234567890"), Variant("")},
        {18, "1", Variant("0"), Variant("")},
    };
    // Booked to "P1", requested under "p1": project codes compare without regard to case.
    InsertTestRow(connection, "ProjectSCORequests", {{"ProjectCode", Variant("p1")}, {"SCOId", Variant(10L)},
                                                     {"RequestNumber", Variant("REQ-10")}});
    for (const Case& c : cases)
        Day("E1", "P1", c.day, 1, true, kCompleted,
            {{"Work Type", c.workType[0] ? Variant(c.workType) : Variant::Null()}, {"Work Id", c.workId}});
    Criteria("PRJFR009", {});
    clsPRJFR009 sales;
    sales.pInitializePRJFR009(ContextFor("PRJFR009"));
    ASSERT_TRUE(sales.pGeneratePRJFR009());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const auto& row : rows) {
        const int day = orlan::Day(row.at("Day").AsDate());
        const Case& c = *std::find_if(std::begin(cases), std::end(cases), [day](const Case& k) { return k.day == day; });
        const Variant& reference = row.at("SPRReferenceNumber");
        if (c.reference.IsNull()) {
            EXPECT_TRUE(reference.IsNull()) << "day " << day;
        } else {
            ASSERT_FALSE(reference.IsNull()) << "day " << day;
            EXPECT_EQ(reference.AsString(), c.reference.AsString()) << "day " << day;
        }
    }
    // The rows come in the order the database selects them.
    const auto first = *std::min_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return orlan::Day(a.at("Day").AsDate()) < orlan::Day(b.at("Day").AsDate());
    });
    EXPECT_EQ(first.at("ChargeProcessName").AsString(), "CHG process");
    EXPECT_EQ(orlan::CLng(first.at("Week")), 1) << "the first week of the period";
    EXPECT_EQ(first.at("wkmpEmployeeSupervisorCode").AsString(), "S1");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(MgtPeriodPivotTest, AnUnreadableWorkIdFailsTheUpdateStepLeavingEveryReferenceAsCopied) {
    InsertTestRow(*db.Connection(), "ProjectSCORequests",
                  {{"ProjectCode", Variant("P1")}, {"SCOId", Variant(7L)}, {"RequestNumber", Variant("REQ-7")}});
    Day("E1", "P1", 3, 1, true, kCompleted, {{"Work Type", Variant("1")}, {"Work Id", Variant("7")}});
    Day("E1", "P1", 4, 1, true, kCompleted, {{"Work Type", Variant("1")}, {"Work Id", Variant("SEVEN")}});
    Day("E1", "P1", 5, 1, true, kCompleted, {{"Work Type", Variant("3")}, {"Work Id", Variant("W")}});
    Criteria("PRJFR009", {});
    clsPRJFR009 sales;
    sales.pInitializePRJFR009(ContextFor("PRJFR009"));
    EXPECT_FALSE(sales.pGeneratePRJFR009());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "the copied rows stay";
    for (const auto& row : rows) EXPECT_EQ(row.at("SPRReferenceNumber").AsString(), " ");
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL051-004");
}

}  // namespace
}  // namespace CrossTabBuilder::testing
