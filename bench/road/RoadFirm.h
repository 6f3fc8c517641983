#pragma once

// The firm of the main road's benchmark: one company (AUD, no tax), one
// customer, one project with ten services and twenty employees (or as many
// as asked for), and one
// time-and-materials order charging every service at 100.00 an hour. Its
// calendar holds the weeks the benchmark's time falls in; every week is open.
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Date.h"

namespace orlan::bench {

struct RoadFirm {
    static constexpr long kCompanyID = 1;
    static constexpr const char* kCurrencyCode = "AUD";
    static constexpr const char* kCustomerCode = "ROAD";
    static constexpr const char* kProjectCode = "ROAD01";
    static constexpr const char* kOrderNumber = "O0000001";
    static constexpr double kHourlyRate = 100;
    static constexpr int kServices = 10;
    static constexpr int kEmployees = 20;
    static constexpr long kChargeProcessID = 1;
    // Charge stages: draft, supervisor, project manager, then the system ones.
    static constexpr long kDraftStage = 105;
    static constexpr long kAwaitingInvoiceGenerationStage = 150;
    // The approver's logon and saved filter: every day row waiting in a user-defined stage.
    static constexpr const char* kApproverUserID = "approver";
    static constexpr long kApprovalFilterID = 1;

    std::vector<std::string> services;   // S01 to S10
    std::vector<std::string> employees;  // E01 to E20 (E0001 on, past 99); the first supervises the others,
                                         // the second manages the project
    Date firstWeekEndDate;               // the Sunday ending the first week
    int weeks = 0;

    Date WeekEndDate(int week) const { return Date(firstWeekEndDate.Serial() + 7.0 * week); }
};

// Builds the firm on an empty database (schema loaded) for the weeks from
// the one ending on the first Sunday on.
RoadFirm BuildRoadFirm(data::Connection& connection, Date firstWeekEndDate, int weeks,
                       int employees = RoadFirm::kEmployees);

// About `lines` lines of last year's finished time (sample::AddFinishedHistory)
// of the firm's first `employeesWithTime` employees (0: every one), in the
// 52 weeks before its first; tells how long the writing took.
void AddRoadHistory(data::Connection& connection, const RoadFirm& firm, long lines, int employeesWithTime);

}  // namespace orlan::bench
