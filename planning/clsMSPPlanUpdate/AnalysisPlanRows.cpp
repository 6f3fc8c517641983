// The grouped analysis rows the analysis plan is built from.
#include "ProjectScheduler/AnalysisPlanRows.h"

#include "../AnalysisWorkRows.h"
#include "OrlanShared/ModuleSupport.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {

// The row's project details, grouped along with its key.
constexpr const char* kAnalysisPlanDetailColumns[] = {
    "wkfuProjectTitle",          "wkfuCustomerCode",          "wkfuCustomerName",
    "wkfuProjectCategoryCode",   "wkfuProjectCategoryName",   "wkfuProjectProfitCentre",
    "wkfuProjectProfitCentreDescription", "wkfuProjectStatus", "wkfuProjectStatusDescription",
    "wkfuLineOfBusinessCode",    "wkfuLineOfBusinessDescription", "wkfuIsProjectOpen",
    "wkfuIsProjectOngoing",      "wkfuProjectAnalysisCode1",  "wkfuProjectAnalysisCode2",
    "wkfuProjectAnalysisCode3",  "wkfuProjectAnalysisCode4",  "wkfuProjectAnalysisCode5",
    "wkfuProjectAnalysisCode6",  "wkfuProjectAnalysisCode7",  "wkfuProjectAnalysisCode8",
    "wkfuProjectAnalysisCode9",  "wkfuBudgetHours"};

}  // namespace

// Builds one grouped query whose result has the same column names for daily and weekly plans. Only
// the exact text "Weekly" selects weeks; anything else groups by day. Rows without an employee
// number are left out.
orlan::data::Statement AnalysisPlanRowsStatement(std::int32_t analysisID, const std::string& systemUserID,
                                                 long systemPID, const std::string& timescale) {
    const bool weekly = timescale == "Weekly";
    // The weekly column is renamed to wkfuDate in the select list, so
    // UpdateAssignmentTimephasedWork can read one name for both timescales, while grouping and
    // sorting use the real column.
    const std::string date = weekly ? "wkfuWeekEndDate" : "wkfuDate";
    const std::string key = "wkfuForecastHeaderID, wkfuProjectCode, wkfuProjectTaskName, wkfuTask_UID, "
                            "wkfuEmployeeNumber, wkfuEmployeeName, ";
    std::string details;
    for (const char* column : kAnalysisPlanDetailColumns) details += std::string(", ") + column;
    std::string sums;
    // Each sum is named after its column, so wkfuPlanWorkHours is read back as
    // SumOfwkfuPlanWorkHours.
    for (const char* amount : analysisrows::kAmountColumns)
        sums += std::string(", SUM(") + amount + ") AS SumOf" + amount;
    // Select list and grouping share these pieces, so a column added to the details enters both,
    // as SQL requires. Rows that differ in any detail stay separate.
    const std::string groups = key + date + details;
    // The sort keeps the rows of a project, task and employee together in date order. The three
    // values must follow the order of the placeholders.
    return {"SELECT " + key + date + (weekly ? " AS wkfuDate" : "") + details + sums +
                " FROM wkProjectPlanAnalysisDetail WHERE wkfuForecastHeaderID = ? AND wkfuMode = 'UPDATE' "
                "AND wkfuSystemUserID = ? AND wkfuSystemPID = ? "
                "AND wkfuEmployeeNumber IS NOT NULL AND wkfuEmployeeNumber <> '' GROUP BY " +
                groups + " ORDER BY wkfuProjectCode, wkfuProjectTaskName, wkfuEmployeeName, " + date + ", wkfuTask_UID",
            {analysisID, systemUserID, systemPID}};
}

}  // namespace ProjectScheduler
