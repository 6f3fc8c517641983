#include <fmt/core.h>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/modPrice.h"
#include "orlan/data/Command.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's timesheet approval form.
// An employee without rates of his own.
constexpr const char* kRateEmployee = "E0004";

void ShowServiceChargeRates(DemoContext& demo) {
    fmt::print("  charge rates of the services ({}, {} on a line without a quote):\n", sample::kSampleCurrencyCode,
               kRateEmployee);
    data::Recordset services;
    services.Open("SELECT ServiceID, Description, ServiceUnit FROM SERVICES ORDER BY ServiceID", demo.connection);
    for (; !services.IsEOF(); services.MoveNext()) {
        const std::string service = CStr(services["ServiceID"]);
        OrlanShared::modPrice::ServiceRates rates;
        try {
            OrlanShared::modPrice::GetServiceChargeRates(HoursCapture::ThisComponent(), sample::kSampleCompanyID,
                                                         sample::kSampleCurrencyCode, "", kRateEmployee, service, 1,
                                                         Today(), 0, rates);
            fmt::print("    {:<8} {:<12} {:>8.2f} a {:<4} {} {:g} % {:>9.2f} with tax\n", service,
                       CStr(services["Description"]), rates.Rate, CStr(services["ServiceUnit"]), rates.TaxCode,
                       rates.TaxPercentage, rates.RateIncludingTax);
        } catch (const RuntimeError& e) {
            fmt::print("    {:<8} no rate: {}\n", service, e.Description());
        }
    }
}

void ShowReview(DemoContext& demo, const HoursCapture::clsTimesheetApproval& approval) {
    data::Recordset weeks;
    weeks.Open("SELECT wktaWeekEndDate, COUNT(*) AS Employees FROM wkTimesheetApproval GROUP BY wktaWeekEndDate "
               "ORDER BY wktaWeekEndDate",
               demo.connection);
    for (; !weeks.IsEOF(); weeks.MoveNext())
        fmt::print("  week ending {}: {} employee week(s) waiting\n", IsoDate(CDate(weeks["wktaWeekEndDate"])),
                   CLng(weeks["Employees"]));
    fmt::print("  review totals: {:g} hours ({:g} billable, {:g} not), {:g} charge hours, charge {}\n",
               approval.pTotalTotalHours(), approval.pTotalBillable(), approval.pTotalNonBillable(),
               approval.pTotalChargeHours(), Money(approval.pTotalChargeAmount(), sample::kSampleCurrencyCode));
}

void ShowStagesReached(DemoContext& demo) {
    data::Recordset stages;
    stages.Open(
        "SELECT TimesheetAppProStages.tiasProcessStageSequence, TimesheetAppProStages.tiasProcessStageDescription, "
        "COUNT(*) AS DayRows, SUM(DAYSHEETDETAIL.Hours) AS Hours FROM wkTimesheetApprovalDetail "
        "INNER JOIN DAYSHEETDETAIL ON DAYSHEETDETAIL.\"Week End Date\" = wkTimesheetApprovalDetail.wktdWeekEndDate "
        "AND DAYSHEETDETAIL.\"Employee Number\" = wkTimesheetApprovalDetail.wktdEmployeeNumber "
        "AND DAYSHEETDETAIL.\"Item Number\" = wkTimesheetApprovalDetail.wktdItemNumber "
        "AND DAYSHEETDETAIL.\"Todays Date\" = wkTimesheetApprovalDetail.wktdTodaysDate "
        "INNER JOIN TimesheetAppProStages ON TimesheetAppProStages.tiasProcessType = 'CHG' "
        "AND TimesheetAppProStages.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID "
        "AND TimesheetAppProStages.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID "
        "GROUP BY TimesheetAppProStages.tiasProcessStageSequence, TimesheetAppProStages.tiasProcessStageDescription "
        "ORDER BY TimesheetAppProStages.tiasProcessStageSequence",
        demo.connection);
    for (; !stages.IsEOF(); stages.MoveNext())
        fmt::print("  stage reached: {} ({}): {} day rows, {:g} hours\n", CStr(stages["tiasProcessStageDescription"]),
                   CLng(stages["tiasProcessStageSequence"]), CLng(stages["DayRows"]), CDbl(stages["Hours"]));
}

}  // namespace

void ApproveTimesheets(DemoContext& demo) {
    fmt::print("Timesheet approval\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kApprovalObjectID);
    HoursCapture::clsTimesheetApproval approval;
    approval.pInitializeTimesheetApproval(context);
    ShowServiceChargeRates(demo);

    AcceptReview(demo, approval, context, std::nullopt, [&] { ShowReview(demo, approval); });
    ShowStagesReached(demo);
    approval.pClearTimsheetApprovalWorkfile();
}

void AcceptReview(DemoContext& demo, HoursCapture::clsTimesheetApproval& approval,
                  const OrlanShared::CallerContext& context, std::optional<Date> weekEndDate,
                  const std::function<void()>& showReview) {
    std::vector<std::string> selected, rejected;
    if (!approval.pBuildTimesheetApprovalWorkfile(sample::kSampleApprovalFilterID, selected, rejected))
        fmt::print("  the review was not built whole\n");
    if (showReview) showReview();

    // What the approver does on the review screen: every row (of the week) ticked as accepted.
    std::string tick = "UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1 WHERE wktdSystemUserID = ? "
                       "AND wktdSystemPID = ?";
    std::vector<Variant> values = {context.vstrSystemUserID, static_cast<std::int32_t>(context.vlngPID)};
    if (weekEndDate) {
        tick += " AND wktdWeekEndDate = ?";
        values.emplace_back(*weekEndDate);
    }
    demo.connection->Execute(tick, values);
    approval.pSetupAcceptRejectFlags();
    approval.pAcceptRejectTimesheets();
    fmt::print("  accepted{}\n", approval.pSomeTimesheetsNotAccepted() ? "; some rows had moved on and were left" : "");
}

}  // namespace orlan::host::demo
