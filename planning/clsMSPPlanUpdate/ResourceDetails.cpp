// What a resource shows of its employee: e-mail address, profit centre and
// position in built-in fields, and the flags, names, skills and analysis
// code names in the custom resource fields the plans reserve for them.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// These numbers select the field in SetField, where the built-in fields are selected by their
// names. They must match the fields the plans use, or a value lands in another field.
constexpr long kActiveEmployeeField = 205521091;
constexpr long kRoleEmployeeField = 205521092;
constexpr long kCountryField = 205521121;
constexpr long kSupervisorField = 205521122;
constexpr long kEmploymentBasisField = 205521123;
constexpr long kSupplierField = 205521124;
constexpr long kSkillsField = 205521125;
// The nine fields must be numbered without a break, because SetResourceCustomDetails computes the
// others from this one: code 3 goes to 205521130 + 3 - 1 = 205521132, code 9 to 205521138.
constexpr long kFirstAnalysisCodeField = 205521130;  // "Anal. 1"; codes 2 to 9 follow

orlan::Variant EmployeeColumn(orlan::data::Recordset& employee, const std::string& column) {
    return employee[column].Value();
}

// A missing value of a field written always is written as an empty one.
orlan::Variant DetailText(const orlan::Variant& value) {
    return orlan::Variant(modStringHandler::NzString(value));
}
// Keeps null apart from False: a null flag is written as an empty Variant, while any other value
// becomes a Boolean.
orlan::Variant DetailFlag(const orlan::Variant& value) {
    return value.IsNull() ? orlan::Variant() : orlan::Variant(orlan::CBool(value));
}

}  // namespace

// Reads the row the recordset stands on and writes to the resource that bears the employee's name,
// so the resource must have been added first. ReconcileEmployeesToResourcePool sees to that order.
void clsMSPPlanUpdate::SetResourceGeneralDetails(orlan::data::Recordset& employee) {
    try {
        const std::string name = modStringHandler::NzString(EmployeeColumn(employee, "Employee Name"));
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.ApplyView("Resource Sheet", true); });
        // Each field is retried by itself, with the resource looked up again by name. If one write
        // finally fails, the fields before it keep their new values and the ones after it are not
        // reached.
        const auto write = [&](const char* field, const orlan::Variant& value) {
            Retrying([&] { app.ActivePlan().Resources().Item(name).SetField(field, value); });
        };
        // A blank source leaves what the resource has.
        const auto writeGiven = [&](const char* field, const char* column) {
            const orlan::Variant value = EmployeeColumn(employee, column);
            // Null and empty both count as blank. An employee whose e-mail address was removed
            // therefore keeps the old address on the resource.
            if (!modStringHandler::IsNullOrEmpty(value)) write(field, orlan::Variant(orlan::CStr(value)));
        };
        writeGiven("Email Address", "Email");
        writeGiven("Group", "Profit Centre Description");
        writeGiven("Code", "EmployeePositionDescription");
        // Does not depend on the employee: the same value is written at each run, over whatever
        // was there.
        write("Workgroup", orlan::Variant(0L));
    } catch (...) {
        ReportFailure("-R05", messages::kResourceGeneralDetailsError);
    }
}

// Uses the same row as SetResourceGeneralDetails, but most of these fields are written even when
// the source is missing, so an old value is overwritten instead of kept.
void clsMSPPlanUpdate::SetResourceCustomDetails(orlan::data::Recordset& employee) {
    Component& component = ThisComponent();
    try {
        const std::string name = modStringHandler::NzString(EmployeeColumn(employee, "Employee Name"));
        // The name finds the resource in the plan, while the number is the key for the skills and
        // analysis code lookups in the database.
        const std::string number = modStringHandler::NzString(EmployeeColumn(employee, "Employee Number"));
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.ApplyView("Resource Sheet", true); });
        const auto write = [&](long field, const orlan::Variant& value) {
            Retrying([&] { app.ActivePlan().Resources().Item(name).SetField(field, value); });
        };
        write(kActiveEmployeeField, DetailFlag(EmployeeColumn(employee, "Active")));
        write(kRoleEmployeeField, DetailFlag(EmployeeColumn(employee, "IsRoleBasedEmployee")));
        write(kCountryField, DetailText(EmployeeColumn(employee, "CountryName")));
        // The column identifies the supervisor, and the field shows the name looked up from it. A
        // null is handed to the lookup as an empty string.
        const std::string supervisor = modStringHandler::NzString(EmployeeColumn(employee, "Supervisor"));
        write(kSupervisorField, orlan::Variant(plan::GetEmployeeSupervisorName(component, supervisor)));
        write(kEmploymentBasisField, DetailText(EmployeeColumn(employee, "EmploymentBasisDescription")));
        write(kSupplierField, DetailText(EmployeeColumn(employee, "SupplierName")));
        write(kSkillsField, orlan::Variant(plan::GetEmployeeSkills(component, number)));
        // A blank analysis code leaves its field as it was.
        for (int code = 1; code <= 9; ++code) {
            const std::string digit = std::to_string(code);
            // The column name is put together from the digit, so the statement behind the
            // recordset must select ConsolidatedAnalysisCode1 to ConsolidatedAnalysisCode9 under
            // exactly these names.
            if (modStringHandler::IsNullOrEmpty(EmployeeColumn(employee, "ConsolidatedAnalysisCode" + digit))) continue;
            // The row's code serves just for the blank test; the text written is the name found by
            // employee number and digit.
            write(kFirstAnalysisCodeField + code - 1,
                  orlan::Variant(plan::GetEmployeeAnalysisCodeName(component, number, digit)));
        }
    } catch (...) {
        ReportFailure("-R06", messages::kResourceCustomDetailsError);
    }
}

}  // namespace ProjectScheduler
