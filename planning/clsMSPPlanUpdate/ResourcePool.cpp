// The resources of the plan active now kept in step with the employees: an
// employee made a resource with its details, calendars and cost rates, or
// a resource deleted. Resources are found by name, asking the plan afresh.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "CalendarRange.h"
#include "orlan/data/SqlText.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// The employee the work of no known employee goes to, its resource and that resource's calendar.
constexpr const char* kUnallocatedEmployee = "~~~~~~~~";
// ReconcileEmployeesToResourcePool adds the resource under this name and pUPDATE_MPP_Resources
// finds it again by it, so both have to use this constant.
constexpr const char* kUnallocatedResource = "Unallocated";
constexpr const char* kUnallocatedCalendar = "Unallocated Master Calendar";

// Builds one of two statements. The short one reads number and name alone, which is enough because
// the detail steps are skipped for the unallocated employee. The full one uses inner joins, so an
// employee lacking a match in any joined table, such as a current availability or a supplier,
// yields no row at all.
orlan::data::Statement PoolEmployeeStatement(const std::string& employeeNumber, bool unallocated) {
    const std::string name =
        orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) + " AS \"Employee Name\"";
    const std::string where = "WHERE EMPLOYEE.\"Employee Number\" = ?";
    if (unallocated)
        return {"SELECT EMPLOYEE.\"Employee Number\", " + name + " FROM EMPLOYEE " + where, {employeeNumber}};
    std::string codes;
    // Gives "EMPLOYEE.ConsolidatedAnalysisCode1, EMPLOYEE.ConsolidatedAnalysisCode2" and so on up
    // to 9, with the comma placed before all but the first.
    for (int code = 1; code <= 9; ++code)
        codes += (code == 1 ? "" : ", ") + std::string("EMPLOYEE.ConsolidatedAnalysisCode") + std::to_string(code);
    return {
        "SELECT EMPLOYEE.\"Employee Number\", " + name +
            ", "
            "EMPLOYEE.Email, \"PROFIT CENTRE\".\"Profit Centre Description\", EmployeePosition.EmployeePositionDescription, "
            "EMPLOYEE.Active, Countries.CountryName, EmploymentBasis.EmploymentBasisDescription, Supplier.SupplierName, "
            "EMPLOYEE.Supervisor, EMPLOYEE.IsRoleBasedEmployee, " +
            codes +
            " "
            "FROM (((((EMPLOYEE "
            "INNER JOIN \"PROFIT CENTRE\" ON EMPLOYEE.ProfitCentre = \"PROFIT CENTRE\".\"Profit Centre\") "
            "INNER JOIN EmployeePosition ON EMPLOYEE.EmployeePositionCode = EmployeePosition.EmployeePositionCode) "
            "INNER JOIN EmploymentBasis ON EMPLOYEE.EmploymentBasisCode = EmploymentBasis.EmploymentBasisCode) "
            "INNER JOIN Countries ON EMPLOYEE.CountryCode = Countries.CountryCode) "
            "INNER JOIN vwORLAN_EmployeeAvailability_Current "
            "ON EMPLOYEE.\"Employee Number\" = vwORLAN_EmployeeAvailability_Current.EmployeeNumber) "
            "INNER JOIN Supplier ON vwORLAN_EmployeeAvailability_Current.SupplierCode = Supplier.SupplierCode "
            "AND vwORLAN_EmployeeAvailability_Current.CompanyID = Supplier.CompanyID " +
            where,
        {employeeNumber}};
}

// The resources of the sheet by position; a blank line holds none. The visit
// answers whether the walk goes on.
template <typename Visit>
void WalkResources(const project::ResourceList& resources, Visit visit) {
    for (int position = 1; position <= resources.Count(); ++position) {
        const project::Resource resource = resources.Item(position);
        // The blank line is tested first, so the visit can ask for a name or an id without
        // checking for itself.
        if (!resource.IsNothing() && !visit(resource)) return;
    }
}

}  // namespace

// Brings one employee into the active plan: first the resource and its details, then the calendar
// steps, last the cost rates. The steps find the resource by name, so it has to exist before they
// run, and vstrEmployeeName has to match the name the resource was given. True means that the
// reconciling succeeded and nothing was thrown here; a later step that logged its own failure does
// not change it.
bool clsMSPPlanUpdate::pUPDATE_MPP_Resources(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                             const std::string& vstrEmployeeNumber,
                                             const std::string& vstrEmployeeName, const orlan::Variant&,
                                             const orlan::Variant&) {
    Component& component = ThisComponent();
    try {
        RequireOwnPlanActive();
        // False covers both a failure and an employee the statement returns no row for; in either
        // case the calendar and rate steps are left out.
        if (!ReconcileEmployeesToResourcePool(vstrEmployeeNumber)) return false;
        // Every step logs its own failure; the later ones run all the same.
        if (vstrEmployeeNumber == kUnallocatedEmployee) {
            // The calendar is created, reset and then given its 24-hour times before the resource
            // is assigned to it below. The working times come after the reset so that the reset
            // cannot undo them.
            CreateWorkingCalendar(kUnallocatedCalendar);
            ResetBaseCalendarToDefaults(kUnallocatedCalendar);
            ResetWorkingTimesFor24Hours(kUnallocatedCalendar);
            std::string calendar = kUnallocatedCalendar;
            // The analysis title may stand anywhere in the project title. Such a plan gives the
            // resource its own project calendar, though the unallocated calendar has still been
            // prepared above.
            if (vstrProjectTitle.find(messages::kAnalysisPlanTitle) != std::string::npos)
                calendar = ApplicationOf(mobjMSProject).ActivePlan().ProjectCalendar().Name();
            SetResourceBaseCalendar(kUnallocatedResource, calendar);
            return true;
        }
        const std::string planName = plan::PlanName(vstrProjectCode, vstrProjectTitle);
        std::string calendarName;
        std::int32_t calendarID = 0, periods = 0;
        orlan::Date hireDate, terminationDate;
        plan::FindResourceBaseCalendar(component, vstrEmployeeNumber, calendarName, calendarID, hireDate,
                                       terminationDate, periods);
        // With no base calendar to build on, the resource gets the calendar split at the start
        // year, and none of the master, override or termination steps apply.
        if (modStringHandler::IsNullOrEmpty(orlan::Variant(calendarName))) {
            SetResourceCalendar24HourWorkingTimes(planName, vstrEmployeeName);
        } else {
            SetResourceBaseCalendar(vstrEmployeeName, calendarName);
            // Comes before the steps that mark days, so that these are laid over a calendar
            // already reset and are not wiped out by it.
            ResetResourceCalendar(planName, vstrEmployeeName, calendarName);
            std::string masterName;
            std::int32_t masterID = 0;
            plan::FindResourceWorkingCalendar(component, vstrEmployeeNumber, masterName, masterID);
            // Zero is the starting value and stands for no working calendar found; the steps that
            // need a master calendar are then skipped.
            if (masterID != 0) {
                SetResourceCalendarNonWorkingDates(planName, vstrEmployeeName, static_cast<std::int16_t>(masterID));
                // A gap needs two periods to lie between, so a single one skips both steps. The
                // working times from the hire date go in first and the gaps are closed on top of
                // them; the other way round, working times could cover the closed days.
                if (periods > 1) {
                    SetResourceCalendarWorkingTimes(planName, vstrEmployeeName, static_cast<std::int16_t>(masterID),
                                                    hireDate);
                    SetResourceNonWorkingForAvailabilityGaps(planName, vstrEmployeeNumber, vstrEmployeeName);
                }
            }
            // Runs with or without a master calendar, as it takes the id of the base calendar
            // found above.
            SetResourceCalendarOverrideWorkingTimes(planName, vstrEmployeeNumber, vstrEmployeeName,
                                                    static_cast<std::int16_t>(calendarID), hireDate);
            // A termination on the last day of the calendar range leaves no day after it to close.
            if (terminationDate.DatePart() != calendar_range::LastDay())
                SetResourceCalendar24HourNonWorking(planName, vstrEmployeeName, terminationDate);
        }
        // Applies to both calendar branches above. The unallocated employee has returned earlier
        // and gets no rates.
        SetEmployeeCostRates(vstrEmployeeNumber, vstrEmployeeName);
        return true;
    } catch (...) {
        ReportFailure("-R01", messages::kUpdateResourcesError);
        return false;
    }
}

// Of the four arguments just the employee name counts, as the plan must already be active. False
// also means that no resource of that name was found.
bool clsMSPPlanUpdate::pDELETE_MPP_Resources(const std::string&, const std::string&, const std::string&,
                                             const std::string& vstrEmployeeName) {
    try {
        RequireOwnPlanActive();
        return DeleteResource(vstrEmployeeName);
    } catch (...) {
        ReportFailure("-R02", messages::kDeleteResourcesError);
        return false;
    }
}

// Makes sure the employee has a resource in the active plan and refreshes its details. An existing
// resource is not added again but does get its details rewritten, so the method can be run
// repeatedly for the same employee.
bool clsMSPPlanUpdate::ReconcileEmployeesToResourcePool(const std::string& employeeNumber) {
    Component& component = ThisComponent();
    support::ScopedRecordset employee(component);
    try {
        const bool unallocated = employeeNumber == kUnallocatedEmployee;
        mstatement = PoolEmployeeStatement(employeeNumber, unallocated);
        Retrying([&] { employee.OpenReadOnly(mstatement); });

        // Leaves before anything in the plan is touched, and without a log entry.
        if (employee->IsEOF()) return false;
        const std::string resourceName =
            unallocated ? kUnallocatedResource : modStringHandler::NzString((*employee)["Employee Name"].Value());
        // Zero is GetNextResourceID's sign of failure, which is why the id is tested for being
        // above zero before a line is written.
        const std::int32_t nextID = GetNextResourceID();
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.ApplyView("Resource Sheet", true); });
        // Naming the line of a new id adds the resource there.
        if (!CheckResourceAlreadyAdded(resourceName) && nextID > 0)
            Retrying([&] { app.SetResourceField("Name", orlan::Variant(resourceName), nextID); });
        if (!unallocated) {
            // Both methods read the row that is current in this recordset, so it must stay open
            // and must not be moved before they are done.
            SetResourceGeneralDetails(*employee);
            SetResourceCustomDetails(*employee);
        }
        return true;
    } catch (...) {
        ReportFailure("-R03", messages::kReconcileEmployeesError, mstatement);
        return false;
    }
}

// Takes the largest id in use plus one, not the number of resources, because ids may have holes:
// with ids 1, 2 and 5 the answer is 6, where counting would give 4. An empty sheet gives 1.
std::int32_t clsMSPPlanUpdate::GetNextResourceID() {
    try {
        std::int32_t largest = 0;
        Retrying([&] {
            // Starts again from zero on a repeated attempt, so the result comes from one complete
            // walk.
            largest = 0;
            WalkResources(ApplicationOf(mobjMSProject).ActivePlan().Resources(), [&](const project::Resource& resource) {
                largest = std::max(largest, static_cast<std::int32_t>(resource.ID()));
                return true;
            });
        });
        return largest + 1;
    } catch (...) {
        ReportFailure("-R10", messages::kNextResourceIDError);
        return 0;
    }
}

// The names must match exactly, including upper and lower case. The walk goes on to the end after
// a match, which changes nothing in the result.
bool clsMSPPlanUpdate::CheckResourceAlreadyAdded(const std::string& resourceName) {
    bool found = false;
    try {
        Retrying([&] {
            WalkResources(ApplicationOf(mobjMSProject).ActivePlan().Resources(), [&](const project::Resource& resource) {
                if (resource.Name() == resourceName) found = true;
                return true;
            });
        });
    } catch (...) {
        ReportFailure("-R11", messages::kResourceAlreadyAddedError);
    }
    return found;
}

// Removes the first resource whose name matches and reports whether there was one; a second
// resource of the same name would stay.
bool clsMSPPlanUpdate::DeleteResource(const std::string& resourceName) {
    try {
        bool deleted = false;
        Retrying([&] {
            const project::ResourceList resources = ApplicationOf(mobjMSProject).ActivePlan().Resources();
            WalkResources(resources, [&](const project::Resource& resource) {
                if (resource.Name() != resourceName) return true;
                resources.Item(resourceName).Delete();
                deleted = true;
                // Ends the walk at once, since a deletion can shift the positions and the count
                // that WalkResources steps through.
                return false;
            });
        });
        return deleted;
    } catch (...) {
        ReportFailure("-R04", messages::kDeleteResourceError);
        return false;
    }
}

}  // namespace ProjectScheduler
