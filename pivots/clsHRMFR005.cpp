#include "CrossTabBuilder/EmployeeHoursPivots.h"

namespace CrossTabBuilder {

clsHRMFR005::clsHRMFR005() : PivotClass(*FindPivot("HRMFR005")) {}

std::string clsHRMFR005::BuildInsert(orlan::data::Recordset& criteria) {
    const std::string& view = Definition().view;
    const EmployeeHoursCriteria read = ReadEmployeeHoursCriteria(criteria, CallingObjectID());
    return EmployeeHoursInsert(Definition(), "ForecastWork", view + ".Hours * " + UnitFactorSql(read.unitFactor), "",
                               AvailabilityJoins(view) + PlanTaskJoin(view) + " WHERE " +
                                   AvailabilityConditions(view, read, true));
}

}  // namespace CrossTabBuilder
