#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CapacityPlanner/clsUtilisation.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace orlan::data {
class Recordset;
}

namespace AnalyticsBuilder {
namespace utilisationwork {
struct EmployeeCriteria;
struct EmployeeConditions;
}  // namespace utilisationwork

// The work file of utilisation against capacity: for every employee the
// logon's criteria select, one "HRMFC030" row of wkGenericEmployeeMapping
// per financial period (or week) of the range with the utilisation hours,
// the capacity hours and their ratio as the capacity service computes them.
// A period or week whose figures are both 0 gets no row.
class clsHRMFC030 {
public:
    clsHRMFC030() = default;
    // Releases the capacity service and the component's statement executor.
    ~clsHRMFC030();
    clsHRMFC030(const clsHRMFC030&) = delete;
    clsHRMFC030& operator=(const clsHRMFC030&) = delete;

    // Opens (or takes over) the component connection, keeps the context,
    // creates the capacity service on the same connection and deletes the
    // logon's earlier rows.
    void pInitializeHRMFC030(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    // True: one row per financial period; False (the default): one per week.
    void pReportingByFinancialPeriod(bool value);
    // "('PC1', 'PC2')": only employees of these profit centres; empty for all.
    void pEmployeeProfitCentreINClause(const std::string& value);
    // Stored unchanged in every row.
    void pReportData(const std::string& value);
    // Stops a running generation after the employee in hand; kept until set False.
    void pbooCancelProcessing(bool value);
    // Appends the rows. True when every selected employee was written (or
    // none was selected); False when cancelled or when anything failed.
    bool pGenerateUtilisationWorkfile();

private:
    struct ReportEntry {
        std::string financialYear, financialPeriod;  // period mode
        orlan::Date weekEndDate, firstDay, lastDay;  // week mode
    };
    struct GenerationRange;

    bool GenerateRows();
    void WriteEmployeeRows(orlan::data::Recordset& employee, const GenerationRange& range);
    GenerationRange BuildReportPeriods(const utilisationwork::EmployeeCriteria& criteria);
    GenerationRange BuildReportWeeks(const utilisationwork::EmployeeCriteria& criteria);
    int DetermineNoOfPeriodsToReportOn(const std::string& fromKey, const std::string& toKey);
    int DeterminePeriodsInYear(const std::string& year);
    // False, reported, when the calendar holds no days for the week.
    bool GetWeekEndDates(orlan::Date weekEndDate, orlan::Date& firstDay, orlan::Date& lastDay);
    orlan::data::Statement BuildEmployeeSelectionSQL(const utilisationwork::EmployeeConditions& conditions,
                                                     const orlan::data::Statement& profitCentreList,
                                                     const GenerationRange& range);
    double GetEmployeePeriodUtilisation(const std::string& employee, const ReportEntry& entry);
    double GetEmployeeWeekEndUtilisation(const std::string& employee, const ReportEntry& entry);
    double GetEmployeePeriodCapacity(const std::string& employee, const ReportEntry& entry);
    double GetEmployeeWeekEndCapacity(const std::string& employee, const ReportEntry& entry);
    void ReportFailure(const char* step, const char* text);
    void ReportCondition(const char* step, const char* text, const std::string& description);
    void IncrementProgress();

    std::string mstrCallingObjectID;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<CapacityPlanner::clsUtilisation> mobjUtilisation;
    bool mbooReportingByFinancialPeriod = false;
    std::string mstrEmployeeProfitCentreINClause;
    std::string mstrReportData;
    bool mbooCancelProcessing = false;
    bool mbooWorkfileCleared = false;
    // A figure the capacity service could not read: the generation then fails.
    bool mbooFiguresFailed = false;
    // A week of the range the calendar holds no days for: the generation then fails.
    bool mbooWeekLeftOut = false;
    std::string mstrCompanyFilter;
    // The statement in hand, shown with its values when it fails.
    orlan::data::Statement mStatement;
};

}  // namespace AnalyticsBuilder
