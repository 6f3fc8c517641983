#include "orlan/sample/SampleFirm.h"

#include <algorithm>
#include <cctype>

#include "SampleBuilder.h"
#include "orlan/schema/Schema.h"

namespace orlan::sample {
namespace {

// ANALYZE of the schema's tables only: a bare one would also ask for the
// server's own catalogues, which a role that is no superuser may not analyse.
std::string AnalyzeTheFirmsTables() {
    std::string tables;
    for (const std::string& table : schema::Tables()) {
        const bool plain = std::all_of(table.begin(), table.end(),
                                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        tables += (tables.empty() ? "" : ", ") + (plain ? table : "\"" + table + "\"");
    }
    return "ANALYZE " + tables;
}

}  // namespace

Date SampleEarliestToday() { return DateSerial(1984, 10, 29); }
Date SampleLatestToday() { return DateSerial(2049, 8, 31); }

void BuildSampleFirm(data::Connection& connection, const SampleFirmSize& size, const SampleProgress& progress,
                     const std::filesystem::path& filesFolder) {
    const SampleBuilder builder{connection, size, progress, filesFolder};
    const long level = connection.BeginTrans();
    try {
        AddFinance(builder);
        AddTimeZonesAndUsers(builder);
        AddPermissions(builder);
        AddStaff(builder);
        AddSales(builder);
        AddTimesheetApproval(builder);
        AddAvailability(builder);
        AddTimesheetEntry(builder);
        AddForecastEntry(builder);
        AddInvoiceRuns(builder);
        AddPlanRuns(builder);
        AddPeriodEnd(builder);
        AddTimesheetPosting(builder);
        AddProFormaSettings(builder);
        AddInvoiceDelivery(builder);
        AddPlanResourceDetails(builder);
        AddPrintedInvoiceSettings(builder);
        AddUtilisation(builder);
        AddDebtorPosting(builder);
        AddPrintedQuoteSettings(builder);
        AddFormGridStatements(builder);
        AddResourcePoolDetails(builder);
        AddGridPreferences(builder);
        AddProjectAnalysis(builder);
        // Plan actual work.
        AddPlanTaskTime(builder);
        AddPivotStatements(builder);
        AddCreditorPosting(builder);
        AddPeriodAdjustments(builder);
        AddOrderSalesHistory(builder);
        AddUtilisationForecasts(builder);
        AddOrderReportFigures(builder);
        AddBillingValueFigures(builder);
        AddTimesheetAnalysis(builder);
        AddSalesPivotDetails(builder);
        AddEmployeeHoursPivots(builder);
        AddBudgetPivotFigures(builder);
        AddForecastPivotFigures(builder);
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
    // A server plans a bulk-loaded table as empty until autovacuum comes by;
    // the firm is analysed at once, as after any bulk load.
    if (connection.Dialect() == data::SqlDialect::PostgreSql) connection.Execute(AnalyzeTheFirmsTables());
}

}  // namespace orlan::sample
