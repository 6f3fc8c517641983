#pragma once

// What the road benchmarks of invoicing share: the road firm on a fresh
// database, the biller's caller context, N approved lines awaiting invoice
// generation, agreed-charge orders of N items with the biller's saved
// filters, and the sizes to run.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchSql.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "OrlanShared/CallerContext.h"
#include "RoadFirm.h"
#include "orlan/data/Connection.h"

namespace orlan::bench::invoicing {

using Clock = std::chrono::steady_clock;

inline constexpr const char* kRunObjectID = "COMFM008";
inline constexpr const char* kRunForm = "frmInvoiceRunMaintenance";
inline constexpr const char* kUser = "biller";
inline constexpr long kFilterID = 1;
inline constexpr int kDays = 7;
inline constexpr int kItemsPerOrder = 10;
inline constexpr double kItemCharge = 250;
// Lines fill about half the day cells of an employee's weeks, whatever N.
inline constexpr double kFill = 0.5;
inline constexpr std::int32_t kCompany = static_cast<std::int32_t>(RoadFirm::kCompanyID);

using bench::FreshDatabase;
using bench::RemoveSqliteFile;
using bench::Target;
using bench::Scalar;
using bench::Targets;

// The biller's caller context.
OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection);
double Since(Clock::time_point start);
// N distinct approved lines awaiting invoice generation; answers their charge.
double AddApprovedTime(data::Connection& connection, const RoadFirm& firm, int lines);
void AddAgreedChargesAndFilters(data::Connection& connection, int items);
// The biller's saved filter of time (kFilterID): every line awaiting invoice generation.
void AddTimeRunFilter(data::Connection& connection);
// The project, customer, run and document numbers set up for generating the run's invoices.
void PrepareForInvoicing(data::Connection& connection, std::int32_t run);
void PriceInCompanyCurrency(data::Connection& connection);
std::int32_t AddRun(BillingEngine::clsInvoiceRunControls& runs, BillingEngine::RunType type);
// Lets the components go of the last run's database.
void ForgetConnections();
// The road firm for N lines, on a fresh database, with its time and agreed charges.
RoadFirm BuildFirmFor(const data::ConnectionPtr& connection, int lines, double& expectedCharge);
// 1,000, 10,000 and 50,000, or the list in ORLAN_BENCH_ROAD_LINES ("1000,10000").
std::vector<int> Sizes();

}  // namespace orlan::bench::invoicing
