// Last week's time of the sample firm, approved as the story goes: each
// employee's week waits for the supervisor; the administrator reviews all
// of it and accepts it, and it moves on to the project managers; a manager
// reviews what is his and sends one day back.
#include <gtest/gtest.h>

#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/modPrice.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace HoursCapture {
namespace {

class SampleFirmApprovalTest : public orlan::testkit::ComponentTest {
protected:
    SampleFirmApprovalTest() {
        orlan::sample::SampleFirmSize size;
        size.employees = 6;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        context.vstrSystemUserID = orlan::sample::kSampleApproverUserID;
        context.vadoDBConnection = db.Connection();
        approval.pInitializeTimesheetApproval(context);
    }
    long CountAtStage(long stage) const {
        orlan::data::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE TimeApprovalChargeStageID = " + std::to_string(stage),
                db.Connection());
        return orlan::CLng(rs.Fields(0L).Value());
    }
    void TickAll(const char* column) {
        db.Connection()->Execute(std::string("UPDATE wkTimesheetApprovalDetail SET ") + column + " = 1");
    }

    clsTimesheetApproval approval;
    std::vector<std::string> selected, rejected;
};

TEST_F(SampleFirmApprovalTest, TheServicesArePricedAtTheirStandardRatesAndTheQuotesItems) {
    OrlanShared::modPrice::ServiceRates rates;
    const orlan::Date today = orlan::Today();
    const std::pair<const char*, double> standard[] = {{"CONSULT", 180}, {"DESIGN", 165}, {"TRAIN", 1400}, {"SUPPORT", 45}};
    for (const auto& [service, rate] : standard) {
        OrlanShared::modPrice::GetServiceChargeRates(ThisComponent(), 1, "AUD", "", "E0004", service, 1, today, 0, rates);
        EXPECT_EQ(rates.Rate, rate) << service;
        EXPECT_DOUBLE_EQ(rates.RateIncludingTax, rate * 1.1) << service;
    }
    OrlanShared::modPrice::GetServiceChargeRates(ThisComponent(), 1, "AUD", "", "E0001", "CONSULT", 1, today, 0, rates);
    EXPECT_EQ(rates.Rate, 220) << "the practice lead's own rate";
    OrlanShared::modPrice::GetServiceChargeRates(ThisComponent(), 1, "AUD", "Q000004", "E0004", "CONSULT", 1, today, 0,
                                                 rates);
    EXPECT_EQ(rates.Rate, 150) << "the quote's item";
    OrlanShared::modPrice::GetServiceCostRates(ThisComponent(), 1, "AUD", "", "E0002", "CONSULT", 1, today, 0, rates);
    EXPECT_EQ(rates.Rate, 60) << "the loaded cost rate";
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SampleFirmApprovalTest, TheWeekPassesTheSupervisorThenTheProjectManager) {
    const long waiting = CountAtStage(111);
    ASSERT_EQ(waiting, 6 * 2 * 5) << "two lines a day, Monday to Friday, for each employee";

    EXPECT_TRUE(approval.pBuildTimesheetApprovalWorkfile(orlan::sample::kSampleApprovalFilterID, selected, rejected));
    EXPECT_EQ(approval.pTotalTotalHours(), 6 * 40);
    EXPECT_EQ(approval.pTotalBillable(), 6 * 40);
    // Only the quoted line is charged in the review: 6 hours a day at 150.
    EXPECT_EQ(approval.pTotalChargeAmount(), 6 * 5 * 6 * 150);
    TickAll("wktdAccept");
    approval.pSetupAcceptRejectFlags();
    approval.pAcceptRejectTimesheets();
    EXPECT_FALSE(approval.pSomeTimesheetsNotAccepted());
    EXPECT_EQ(CountAtStage(111), 0);
    EXPECT_EQ(CountAtStage(112), waiting);

    // The manager of the first project sees the time on it, and sends it back.
    db.Connection()->Execute("INSERT INTO TimesheetAppProFilter (tacpCompanyID, tacpSystemUserID, tacpProcessType, "
                             "tacpUniqueID, PricesIncludeTax, tacpApproverType, tacpApproverEmployeeNumber) "
                             "VALUES (0, 'admin', 'CHG', 2, 1, 'EMPLOYEE', 'E0001')");
    EXPECT_TRUE(approval.pBuildTimesheetApprovalWorkfile(2, selected, rejected));
    EXPECT_EQ(approval.pFilterPricesIncludeTax(), -1);
    const long managed = static_cast<long>(approval.pTotalTotalHours());
    EXPECT_GT(managed, 0);
    TickAll("wktdReject");
    approval.pSetupAcceptRejectFlags();
    approval.pAcceptRejectTimesheets();
    EXPECT_FALSE(approval.pSomeTimesheetsNotRejected());
    EXPECT_GT(CountAtStage(111), 0);
    EXPECT_EQ(CountAtStage(111) + CountAtStage(112), waiting);
    approval.pClearTimsheetApprovalWorkfile();
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace HoursCapture
