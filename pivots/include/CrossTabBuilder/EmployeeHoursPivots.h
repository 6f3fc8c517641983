#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CapacityPlanner/clsAvailability.h"
#include "CrossTabBuilder/EmployeeHoursCriteria.h"
#include "CrossTabBuilder/PivotClass.h"
#include "OrlanShared/RowInserts.h"

namespace CrossTabBuilder {

// The employee hours pivots select the employees with an availability
// period that overlaps the criteria's days (FromServiceOrWeekEndDate to
// ToServiceOrWeekEndDate, both inclusive), in the companies of the criteria
// (the employee company analysis range when EmployeeCompanyAnalysis is set,
// else FromSCOId when it names one), and give hours in the criteria's
// ServiceUnitOfMeasure.

// Forecast hours by employee, day, project, service and plan task, with the
// task's name, in one set-based insert into wkGenericPivotMapping.
class clsHRMFR005 : public PivotClass {
public:
    clsHRMFR005();
    void pInitializeHRMFR005(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGenerateHRMFR005() { return Generate(); }
    bool pCheckHRMFR005RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeleteHRMFR005wkGenericPivotMapping() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

protected:
    orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria) override;
};

// Actual hours of the charge process beside forecast hours, by project,
// employee, service, week, day, billable flag, work item and plan task, in
// wkGenericPivotMapping. The actual step inserts the actual rows in one
// statement; the forecast step then adds each forecast row's hours to the
// row of the logon with its key, or adds a row of its own. Neither step
// deletes: the caller clears the logon's rows with the delete first.
class clsHRMFR006 : public PivotClass {
public:
    clsHRMFR006();
    void pInitializeHRMFR006(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGenerateHRMFR006_Actual();
    // False when the forecast selection is empty, or on a failure (reported).
    bool pGenerateHRMFR006_Forecast();
    bool pCheckHRMFR006RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeleteHRMFR006wkGenericPivotMapping() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

    // The front-end's calling order: delete, actual, forecast. True when
    // both steps ran, the forecast finding nothing included.
    bool Generate() override;

protected:
    orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria) override;

private:
    bool mbooActualRead = false;
    EmployeeHoursCriteria mCriteria;
    bool mbooForecastFailed = false;
};

// The rows of wkEmployeeAvailablePivot of the logon: the forecast pivot's
// carry a project code, the available-hours pivot's none. Each class checks
// every row of the logon and deletes only its own kind.
class EmployeeAvailablePivot : public PivotClass {
public:
    EmployeeAvailablePivot(const PivotDefinition& pivot, bool forecastRows);
    ~EmployeeAvailablePivot() override;
    void Initialize(const OrlanShared::CallerContext& context) override;
    bool CheckRecordsGenerated() override;
    bool DeleteWorkfile() override;
    PivotRowsSource RowsSource() const override;

protected:
    orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria) override;
    // The logon's condition on wkEmployeeAvailablePivot, with the project
    // code condition of the class's kind when asked.
    orlan::data::Statement AvailableLogonCondition(bool ownRowsOnly) const;
    // Reads the logon's criteria row; raises without one.
    EmployeeHoursCriteria ReadCriteria();
    // Deletes the logon's rows of the class's kind; True when that succeeded.
    bool ClearOwnRows();
    CapacityPlanner::clsAvailability& Availability() { return *mobjAvailability; }
    // Shows the caption and sizes the held bar for the source rows (one
    // step taken); nothing without a bar.
    void StartRowsProgress(orlan::data::Recordset& rows, const char* caption);
    // The rows added to the work table, each setting the columns in this
    // order after the logon's two; written many to a statement, as a
    // statement a row would wait on the database once for every row.
    OrlanShared::support::RowInserts WorkRows(const std::vector<std::string>& columns);

private:
    bool mbooForecastRows;
    std::unique_ptr<CapacityPlanner::clsAvailability> mobjAvailability;
};

// Available hours per employee, company and day, in the rows of
// wkEmployeeAvailablePivot without a project code.
class clsHRMFR007 : public EmployeeAvailablePivot {
public:
    clsHRMFR007();
    void pInitializeHRMFR007(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGenerateHRMFR007() { return Generate(); }
    bool pCheckHRMFR007RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeleteHRMFR007Workfile() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }
    bool Generate() override;

private:
    // Writes the employee's days in the company, adding them to the rows
    // written; the number of days read.
    long WriteEmployeeDays(orlan::data::Recordset& employee, const EmployeeHoursCriteria& criteria,
                           OrlanShared::support::RowInserts& work, long& rows);
};

// Forecast hours by employee, day, project, service and plan task, with the
// employee's calendar of the day, in the rows of wkEmployeeAvailablePivot
// with a project code.
class clsHRMFR008 : public EmployeeAvailablePivot {
public:
    clsHRMFR008();
    void pInitializeHRMFR008(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGenerateHRMFR008() { return Generate(); }
    bool pCheckHRMFR008RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeleteHRMFR008Workfile() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }
    bool Generate() override;
};

// The definitions of the four pivots, for the component's list.
PivotDefinition EmployeeTaskForecastPivot();
PivotDefinition EmployeeActualForecastPivot();
PivotDefinition EmployeeAvailableHoursPivot();
PivotDefinition EmployeeForecastHoursPivot();

// "INSERT INTO wkGenericPivotMapping (...) SELECT DISTINCT columns, user,
// PID, pivot id FROM view <joinsAndConditions>": a
// column named TASK_NAME is the plan task's name, the column named
// hoursColumn is hoursExpression and the one named otherHoursColumn is 0;
// with the count of the distinct rows it writes.
struct EmployeeHoursStatements {
    orlan::data::Statement insert, rowCount;
};
EmployeeHoursStatements EmployeeHoursInsert(const PivotDefinition& pivot, const std::string& hoursColumn,
                                            const std::string& hoursExpression, const std::string& otherHoursColumn,
                                            const orlan::data::Statement& joinsAndConditions);

}  // namespace CrossTabBuilder
