// One week of a sample employee, as the story goes: the employee opens this
// week's empty grid, enters a line of quoted consulting and a line of design,
// and saves; changes a day of each and saves again; submits the week, which
// goes to the supervisor; the supervisor's review accepts it, then the project
// manager's, and the week waits for invoice generation.
#include <gtest/gtest.h>

#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace HoursCapture {
namespace {

using orlan::CDbl;
using orlan::CLng;
using orlan::CStr;

constexpr const char* kEmployee = "E0004";

class EntryScenarioTest : public orlan::testkit::ComponentTest {
protected:
    EntryScenarioTest() {
        orlan::sample::SampleFirmSize size;
        size.employees = 6;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        context.vadoDBConnection = db.Connection();
        week = orlan::Date(orlan::Today().Serial() + (8 - orlan::Weekday(orlan::Today())) % 7);
        for (int d = 6; d >= 0; --d) days.push_back(orlan::Date(week.Serial() - d));
    }
    std::string WeekRows() const {
        return "DAYSHEETDETAIL WHERE \"Employee Number\" = 'E0004' AND \"Week End Date\" = '" + orlan::IsoDate(week) +
               "'";
    }
    long DaysAt(long stage) const {
        return CLng(
            Scalar("SELECT COUNT(*) FROM " + WeekRows() + " AND TimeApprovalChargeStageID = " + std::to_string(stage)));
    }
    // The approver's review of the employee's week, every row accepted.
    void AcceptTheWeek(clsTimesheetApproval& approval) {
        std::vector<std::string> selected, rejected;
        ASSERT_TRUE(
            approval.pBuildTimesheetApprovalWorkfile(orlan::sample::kSampleApprovalFilterID, selected, rejected));
        db.Connection()->Execute(
            "UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1 WHERE wktdEmployeeNumber = ? "
            "AND wktdWeekEndDate = ?",
            {kEmployee, week});
        approval.pSetupAcceptRejectFlags();
        approval.pAcceptRejectTimesheets();
        EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
    }

    orlan::Date week;
    std::vector<orlan::Date> days;
};

TEST_F(EntryScenarioTest, AWeekIsEnteredSavedChangedSubmittedAndApprovedToAwaitInvoiceGeneration) {
    context.vstrSystemUserID = kEmployee;
    context.vstrCallingObjectID = "TIMFM010";
    clsTimesheetEntry entry;
    entry.pInitializeTimesheetEntry(context);

    // This week's grid is empty; the employee enters Monday to Friday.
    ASSERT_FALSE(entry.pBuildTimesheetEntryWorkfile(kEmployee, week, days, false));
    clsTimesheetApproval stages;
    stages.pInitializeTimesheetApproval(context);
    const std::vector<orlan::sample::SampleWeekLine> lines = orlan::sample::SampleWeekLines(*db.Connection());
    ASSERT_EQ(lines.size(), 2u);
    long item = 0;
    for (const auto& line : lines) {
        orlan::sample::GridLine grid{kEmployee,
                                     context.vlngPID,
                                     week,
                                     kEmployee,
                                     ++item,
                                     line.projectCode,
                                     line.serviceID,
                                     1,
                                     1,
                                     line.quoteNumber,
                                     "TM",
                                     true,
                                     1,
                                     0,
                                     {}};
        grid.chargeStageID = stages.pGetFirstTimesheetStage(line.projectCode, "CHG", 1);
        for (int d = 0; d < 5; ++d) grid.hours[d] = line.hoursADay;
        orlan::sample::EnterGridLine(*db.Connection(), grid);
    }
    std::vector<std::string> deleted = {"Empty"};
    ASSERT_TRUE(entry.pSaveTimesheetEntryWorkfile(kEmployee, week, days, "Client workshop", deleted));
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM " + WeekRows())), 10);
    EXPECT_EQ(CDbl(Scalar("SELECT SUM(Hours) FROM " + WeekRows())), 40);
    // The quoted consulting is charged at the quote's rate.
    EXPECT_EQ(CDbl(Scalar("SELECT MAX(DefaultBillableRate) FROM " + WeekRows() + " AND \"Item Number\" = 1")), 150);

    // The next day: Wednesday's consulting was longer, and Friday's design did not happen.
    ASSERT_TRUE(entry.pBuildTimesheetEntryWorkfile(kEmployee, week, days, false));
    db.Connection()->Execute("UPDATE wkTimesheetEntry SET Date3Hours = 8 WHERE \"Item Number\" = 1");
    db.Connection()->Execute("UPDATE wkTimesheetEntry SET Date5Hours = 0 WHERE \"Item Number\" = 2");
    ASSERT_TRUE(entry.pSaveTimesheetEntryWorkfile(kEmployee, week, days, "Client workshop", deleted));
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM " + WeekRows())), 9);
    EXPECT_EQ(CDbl(Scalar("SELECT SUM(Hours) FROM " + WeekRows())), 40);

    // Submitted, the week waits for the supervisor, whom the grid now shows.
    ASSERT_TRUE(entry.pPostTimesheetEntryWorkfile(kEmployee, week, days));
    EXPECT_EQ(DaysAt(111), 9);
    EXPECT_EQ(CStr(Scalar("SELECT TAPStageApproverName1 FROM wkTimesheetEntry WHERE \"Item Number\" = 1")),
              CStr(Scalar("SELECT S.\"First Name\" FROM EMPLOYEE E INNER JOIN EMPLOYEE S ON S.\"Employee Number\" = "
                          "E.Supervisor WHERE E.\"Employee Number\" = 'E0004'")) +
                  " " +
                  CStr(Scalar("SELECT S.Surname FROM EMPLOYEE E INNER JOIN EMPLOYEE S ON S.\"Employee Number\" = "
                              "E.Supervisor WHERE E.\"Employee Number\" = 'E0004'")));
    EXPECT_NE(CLng(Scalar("SELECT COUNT(*) FROM DAYSHEETHEADER WHERE DatePosted > '2000-01-01'")), 0);

    // The supervisor accepts it, then the project manager.
    context.vstrSystemUserID = orlan::sample::kSampleApproverUserID;
    context.vstrCallingObjectID = "TIMFM020";
    clsTimesheetApproval approval;
    approval.pInitializeTimesheetApproval(context);
    AcceptTheWeek(approval);
    EXPECT_EQ(DaysAt(112), 9);
    AcceptTheWeek(approval);
    EXPECT_EQ(DaysAt(150), 9);
    EXPECT_EQ(CLng(Scalar("SELECT tiasProcessStageSequence FROM TimesheetAppProStages WHERE tiasProcessType = 'CHG' "
                          "AND tiasProcessStageID = 150")),
              50);
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM " + WeekRows() + " AND CostingCurrencyRateLockedFlag <> 0")), 9);
    for (const auto& row : ErrorLog())
        ADD_FAILURE() << row.point << ": " << row.description << " [" << row.detail << "]";
}

}  // namespace
}  // namespace HoursCapture
