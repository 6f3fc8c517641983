#include "CrossTabBuilder/EmployeeHoursPivots.h"

#include "CrossTabBuilder/CriteriaConditions.h"

namespace CrossTabBuilder {

clsHRMFR005::clsHRMFR005() : PivotClass(*FindPivot("HRMFR005")) {}

orlan::data::Statement clsHRMFR005::BuildInsert(orlan::data::Recordset& criteria) {
    const std::string& view = Definition().view;
    const EmployeeHoursCriteria read = ReadEmployeeHoursCriteria(criteria, CallingObjectID());
    orlan::data::Statement conditions{AvailabilityJoins(view) + PlanTaskJoin(view) + " WHERE ", {}};
    AppendStatement(conditions, AvailabilityConditions(view, read, true));
    EmployeeHoursStatements statements = EmployeeHoursInsert(
        Definition(), "ForecastWork", view + ".Hours * " + UnitFactorSql(read.unitFactor), "", conditions);
    KeepRowCount(std::move(statements.rowCount), LinesOfDaysCount("ForecastTimesheetDetail", read.from, read.to));
    return std::move(statements.insert);
}

}  // namespace CrossTabBuilder
