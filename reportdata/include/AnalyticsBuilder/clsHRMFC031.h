#pragma once

#include <memory>
#include <string>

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
}

// The work file of weekly hours by kind: for every employee the logon's
// criteria select and every company the employee worked for in the weeks of
// the range, one "HRMFC031" row of wkGenericEmployeeMapping per week with
// timesheet lines: actual, billable, leave (excluded from capacity),
// training and other non-billable hours, then the week's utilisation,
// capacity and their ratio from the capacity service.
class clsHRMFC031 {
public:
    clsHRMFC031() = default;
    // Releases the capacity service and the component's statement executor.
    ~clsHRMFC031();
    clsHRMFC031(const clsHRMFC031&) = delete;
    clsHRMFC031& operator=(const clsHRMFC031&) = delete;

    // Opens (or takes over) the component connection, keeps the context,
    // creates the capacity service (on a connection of its own when the
    // component kept a data-source name, else on the component's) and
    // deletes the logon's earlier rows.
    void pInitializeHRMFC031(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    // Written into every row completed.
    void pReportHrsExcludedFromCapacityAs(const std::string& value);
    // Stops a running generation after the row in hand; kept until set False.
    void pbooCancelProcessing(bool value);
    // Inserts the weeks' hours, then completes every row of the logon. True
    // when all was written; False when cancelled or when anything failed
    // (the rows of the other employees are still written).
    bool pGenerateUtilisationWorkfile();

private:
    bool GenerateRows();
    enum class InsertOutcome { AllInserted, SomeFailed, SelectionFailed };
    InsertOutcome InsertWeeklyHoursRows(const utilisationwork::EmployeeCriteria& criteria);
    // The insert of the weeks' hours of the lines the join and conditions
    // leave, a row per week and employee (and selected company when given).
    orlan::data::Statement WeeklyHoursInsert(const orlan::data::Statement& selectedJoin,
                                             const orlan::data::Statement& lineConditions,
                                             const std::string& selectedCompany);
    // Completes the row the work recordset stands on; False when its week has no days.
    bool CompleteRow(orlan::data::Recordset& row);
    double GetEmployeeWeekEndUtilisation(const std::string& employee, orlan::Date firstDay, orlan::Date lastDay);
    double GetEmployeeWeekEndCapacity(const std::string& employee, orlan::Date firstDay, orlan::Date lastDay);
    void ReportFailure(const char* step, const char* text, bool logDuplicates = false);
    void ReportCondition(const char* step, const char* text, const std::string& description);
    void IncrementProgress();

    std::string mstrCallingObjectID;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<CapacityPlanner::clsUtilisation> mobjUtilisation;
    std::string mstrReportLabel;
    bool mbooCancelProcessing = false;
    bool mbooWorkfileCleared = false;
    bool mbooFiguresFailed = false;
    orlan::Date mdteWeekEndFrom, mdteWeekEndTo;
    orlan::Date mdteSpanStart, mdteSpanEnd;
    std::string mstrTrainingService;
    std::string mstrCompanyFilter;
    // The week whose days were looked up last, and those days.
    orlan::Date mdteLastWeekEndDate, mdteFirstDay, mdteLastDay;
    bool mbooLastWeekHasDays = false;
    // The statement in hand, shown with its values when it fails.
    orlan::data::Statement mStatement;
};

}  // namespace AnalyticsBuilder
