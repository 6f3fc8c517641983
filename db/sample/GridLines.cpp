#include "SampleRows.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/schema/TimesheetEntryGrid.h"

namespace orlan::sample {

namespace grid = schema::grid;

Fields GridLineRow(const GridLine& line) {
    auto whole = [](long n) { return Variant(static_cast<std::int32_t>(n)); };
    Fields row = {{"wkieSystemUserID", line.systemUserID},
                  {"wkieSystemPID", whole(line.pid)},
                  {"wkieTimeOrForecastID", whole(line.timeOrForecastID)},
                  {"Week End Date", line.weekEndDate},
                  {"Employee Number", line.employeeNumber},
                  {"Item Number", whole(line.itemNumber)},
                  {"Project Code", line.projectCode},
                  {"ServiceID", line.serviceID.empty() ? Variant::Null() : Variant(line.serviceID)},
                  {"EmployeeCompanyID", whole(line.employeeCompanyID)},
                  {"ProjectCompanyID", whole(line.projectCompanyID)},
                  {"IsRecordCopied", false},
                  {"wkieIsRecordNew", true}};
    double total = 0;
    for (int d = 1; d <= grid::kDays; ++d) {
        auto column = [&](grid::Family family) { return grid::DayColumnName(family, d); };
        total += line.hours[d - 1];
        row.insert(row.end(), {{column(grid::kHours), line.hours[d - 1]},
                               {column(grid::kBillable), line.billable},
                               {column(grid::kNotes), ""},
                               {column(grid::kCustomerQuoteNumber), line.quoteNumber},
                               {column(grid::kServiceChargeBasis), line.chargeBasis},
                               {column(grid::kCosted), false},
                               {column(grid::kSupplierPurchaseOrderNumber), ""},
                               {column(grid::kServiceCostBasis), ""},
                               {column(grid::kTimeFrom), Date()},
                               {column(grid::kTimeTo), Date()},
                               {column(grid::kChargeProcessID), whole(line.chargeProcessID)},
                               {column(grid::kChargeStageID), whole(line.chargeStageID)},
                               {column(grid::kChargeStageIsDraft), true},
                               {column(grid::kChargeStageIsSystem), false},
                               {column(grid::kExcludeFromCapacity), false}});
    }
    row.emplace_back("TotalHours", total);
    return row;
}

GridLine WeekGridLine(const WeekGridLineOf& week, const SampleWeekLine& line, long itemNumber, long chargeStageID) {
    GridLine grid;
    grid.systemUserID = week.systemUserID;
    grid.pid = week.pid;
    grid.weekEndDate = week.weekEndDate;
    grid.employeeNumber = week.employeeNumber;
    grid.itemNumber = itemNumber;
    grid.projectCode = line.projectCode;
    grid.serviceID = line.serviceID;
    grid.employeeCompanyID = week.employeeCompanyID;
    grid.projectCompanyID = kSampleCompanyID;
    grid.quoteNumber = line.quoteNumber;
    grid.chargeProcessID = week.chargeProcessID;
    grid.chargeStageID = chargeStageID;
    for (int d = 0; d < week.workingDays && d < static_cast<int>(grid.hours.size()); ++d)
        grid.hours[static_cast<std::size_t>(d)] = line.hoursADay;
    return grid;
}

void EnterGridLine(data::Connection& connection, const GridLine& line) {
    Fields row = GridLineRow(line);
    for (auto& [column, value] : row)
        if (column.find(' ') != std::string::npos) column = "\"" + column + "\"";
    SendRow(connection, "wkTimesheetEntry", row);
}

}  // namespace orlan::sample
