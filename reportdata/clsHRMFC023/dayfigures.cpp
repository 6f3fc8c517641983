// The capacity planner's day figures of a pass: read for every employee of
// the pass over the criteria's period when a day first needs them; a day the
// read left out (after a failure it reported) is asked of the single-day
// getters by the caller.
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalysisSupport.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace analysis = timesheetanalysis;

void clsHRMFC023::StartDayFigures(std::vector<std::string> employees) {
    dayFigures_ = std::make_unique<analysis::DayFigures>();
    dayFigures_->employees = std::move(employees);
}

const CapacityPlanner::EmployeeDayHours* clsHRMFC023::DayFiguresOf(bool forecast, const std::string& employeeNumber,
                                                                    orlan::Date day) {
    if (!dayFigures_ || !mobjUtilisation) return nullptr;
    std::optional<CapacityPlanner::EmployeeDays>& figures = forecast ? dayFigures_->forecast : dayFigures_->actual;
    if (!figures) {
        const analysis::AnalysisCriteria& criteria = ReportCriteria();
        const orlan::Date begin = orlan::CDate(criteria.beginDate);
        const orlan::Date end = orlan::CDate(criteria.endDate);
        figures.emplace();
        const bool read =
            forecast ? mobjUtilisation->pGetForecastHoursForEmployeesByDay(CapacityPlanner::ByFORECASTTIMESHEETDETAIL,
                                                                           dayFigures_->employees, begin, end, *figures)
                     : mobjUtilisation->pGetHoursForEmployeesByDay(CapacityPlanner::ByDAYSHEETDETAIL,
                                                                   dayFigures_->employees, begin, end, *figures);
        // Part of a failed read is no answer: every day goes to the getters.
        if (!read) figures->clear();
    }
    const auto employee = figures->find(employeeNumber);
    if (employee == figures->end()) return nullptr;
    const auto found = employee->second.find(day.DatePart().Serial());
    return found == employee->second.end() ? nullptr : &found->second;
}

}  // namespace AnalyticsBuilder
