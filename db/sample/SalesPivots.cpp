// What the sales pivots read beyond the posted sales and the timesheet days:
// the sales persons' shares of the projects' sales, and the change requests
// of the SCO ids the days are booked to.
#include <fmt/core.h>

#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"

namespace orlan::sample {
namespace {

// Shares of 50/50, 50/30, of three sales persons, and none, in turn.
void AddSalesPersonShares(const SampleBuilder& builder) {
    const int employees = builder.size.employees;
    if (employees < 3) return;
    const std::vector<std::vector<std::pair<int, double>>> patterns = {
        {{0, 50}, {1, 50}}, {{0, 50}, {2, 30}}, {{0, 40}, {1, 35}, {2, 25}}, {}};
    for (int project = 0; project < builder.size.projects; ++project) {
        const auto& shares = patterns[static_cast<std::size_t>(project) % patterns.size()];
        for (const auto& [person, percentage] : shares)
            InsertRow(builder.connection, "ProjectEmployeeRevenueCostAllocationSplits",
                      {"prcsProjectCode", "prcsEmployeeNumber", "prcsPercentageSplit"},
                      {SampleProjectCode(project), SampleEmployeeNumber((project + person) % employees), percentage});
    }
}

// The first project's non-billable days (invoices group the billable ones by
// their work item) are booked by employee, in turn, to SCO id 101 (one
// request), 102 (two requests), 103 (none) and a service request.
void AddWorkItems(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    const std::string project = SampleProjectCode(0);
    InsertRow(connection, "ProjectSCORequests", {"ProjectCode", "SCOId", "RequestNumber"}, {project, 101, "CR-101"});
    for (const char* request : {"CR-102A", "CR-102B"})
        InsertRow(connection, "ProjectSCORequests", {"ProjectCode", "SCOId", "RequestNumber"}, {project, 102, request});
    data::Recordset staff;
    staff.Open("SELECT DISTINCT \"Employee Number\" FROM DAYSHEETDETAIL WHERE \"Project Code\" = ? AND Billable = 0 "
               "ORDER BY \"Employee Number\"",
               {Variant(project)}, connection.shared_from_this());
    const std::pair<const char*, const char*> items[] = {{"1", "101"}, {"1", "102"}, {"1", "103"}, {"3", "SR-1"}};
    for (std::size_t turn = 0; !staff.IsEOF(); staff.MoveNext(), ++turn) {
        const auto& [type, id] = items[turn % std::size(items)];
        connection.Execute("UPDATE DAYSHEETDETAIL SET \"Work Type\" = ?, \"Work Id\" = ? WHERE \"Project Code\" = ? "
                           "AND Billable = 0 AND \"Employee Number\" = ?",
                           {Variant(type), Variant(id), Variant(project), staff.Fields(0L).Value()});
    }
}

}  // namespace

void AddSalesPivotDetails(const SampleBuilder& builder) {
    AddSalesPersonShares(builder);
    AddWorkItems(builder);
}

}  // namespace orlan::sample
