#include "orlan/testkit/SampleRoad.h"

#include <gtest/gtest.h>

#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleGrid.h"

namespace orlan::testkit {

void EnterSampleWeek(data::Connection& connection, const OrlanShared::CallerContext& entryContext,
                     const std::string& employee, Date week, const std::vector<Date>& days,
                     const std::vector<sample::SampleWeekLine>& lines, int workingDays) {
    HoursCapture::clsTimesheetEntry entry;
    entry.pInitializeTimesheetEntry(entryContext);
    HoursCapture::clsTimesheetApproval stages;
    stages.pInitializeTimesheetApproval(entryContext);
    entry.pBuildTimesheetEntryWorkfile(employee, week, days, false);
    const sample::WeekGridLineOf ofWeek{employee, entryContext.vlngPID, week, employee, sample::kSampleCompanyID, 1,
                                        workingDays};
    long item = 0;
    for (const sample::SampleWeekLine& line : lines)
        sample::EnterGridLine(connection, sample::WeekGridLine(ofWeek, line, ++item,
                                                               stages.pGetFirstTimesheetStage(line.projectCode, "CHG", 1)));
}

void CloseCurrentPeriod(CycleCloser::clsPeriodEndProcessing& periodEnd) {
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    const std::string year = periodEnd.pCurrentFinancialYear(), period = periodEnd.pCurrentFinancialPeriod();
    double invoices = 0, projects = 0;
    ASSERT_TRUE(periodEnd.pUpdateTimesheetOpenFlag(year, period, false));
    ASSERT_TRUE(periodEnd.pPostTimesheets(year, period));
    ASSERT_TRUE(periodEnd.pUpdateDebtorsInvoicingOpenFlag(year, period, false));
    ASSERT_TRUE(periodEnd.pPostDebtors(year, period, false, invoices, projects));
    ASSERT_TRUE(periodEnd.pUpdateCreditorsInvoicingOpenFlag(year, period, false));
    ASSERT_TRUE(periodEnd.pPostCreditors(year, period, false, invoices, projects));
    ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
    ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
    ASSERT_TRUE(periodEnd.pUpdatePeriodAdjustmentsClosedFlag(year, period, false));
    ASSERT_TRUE(periodEnd.pOkToCloseFinancialPeriod(year, period, true));
    ASSERT_TRUE(periodEnd.pCloseFinancialPeriod(year, period, projects));
}

}  // namespace orlan::testkit
