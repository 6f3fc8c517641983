// The employees whose master calendars are rebuilt: those of the calling
// object's menu criteria, those with a period on a base calendar, one
// employee, or a list of employees each with a window.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "Trapped.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace availability;
using namespace OrlanShared;
using orlan::Variant;

namespace {

// The join gives one row for each period, so without DISTINCT an employee with three periods would
// be rebuilt three times. Employees without a period drop out. The text ends in a space because
// callers append their WHERE clause directly.
constexpr const char* kEmployeesWithPeriods =
    "SELECT DISTINCT EMPLOYEE.\"Employee Number\", EMPLOYEE.\"First Name\", EMPLOYEE.Surname "
    "FROM EMPLOYEE "
    "INNER JOIN EmployeeAvailability "
    "ON EMPLOYEE.\"Employee Number\" = EmployeeAvailability.EmployeeNumber ";

// A window date as the rules take it: the day of the date passed, today when
// none is; raises for a value that is no date.
orlan::Date WindowDay(const Variant& date) {
    // The time of day is dropped, so 3 March 14:30 becomes 3 March.
    return date.IsMissing() ? orlan::Today() : orlan::CDate(date).DatePart();
}

// Two conditions a and b give "a AND b", one stands alone, and an empty list gives an empty text,
// which would leave a bare WHERE in the statement.
std::string Joined(const std::vector<std::string>& conditions) {
    std::string joined;
    for (const std::string& condition : conditions) joined += (joined.empty() ? "" : " AND ") + condition;
    return joined;
}

}  // namespace

bool clsAvailability::pReconcileEmployeeMasterCalendarByMainMenu() {
    auto claim = ClaimMasterCalendars(messages::kClaimRebuildingMenuEmployees, "-008");
    if (!claim) return false;
    return claim->Released(Trapped("-003", messages::kErrorReconcilingByMainMenu, false, [&] {
        bool allRebuilt = true;
        // With both dates missing, each rebuild clears the employee's whole calendar and writes
        // every period again. No change date is passed, so a changed base calendar is not logged
        // on this path.
        const bool selected = ReconcileSelectedEmployees(MenuSelectionStatement(), Variant::Missing(),
                                                         Variant::Missing(), std::nullopt, true, allRebuilt);
        return selected && allRebuilt;
    }));
}

// The calendar only picks the employees. Each one's rebuild then takes all their periods that the
// dates select, including those on other calendars. Here a change of calendar is also written to
// the maintenance log.
bool clsAvailability::pReconcileEmployeeMasterCalendarByCalendar(std::int32_t vintCalendarID,
                                                                 const Variant& vdteStartDate,
                                                                 const Variant& vdteFinishDate) {
    auto claim =
        ClaimMasterCalendars(messages::kClaimRebuildingCalendar + std::to_string(vintCalendarID), "-009");
    if (!claim) return false;
    return claim->Released(Trapped("-013", messages::kErrorReconcilingByCalendar, false, [&] {
        // This day is only the effective date of the log rows. The rebuild gets the dates as they
        // were passed, because it treats a missing date differently from a given one.
        const orlan::Date startDay = WindowDay(vdteStartDate);
        // Called only for its check: a finish that is no date raises here, before the first
        // employee's calendar is touched.
        WindowDay(vdteFinishDate);
        bool allRebuilt = true;
        const orlan::data::Statement selection{
            std::string(kEmployeesWithPeriods) + "WHERE (((EmployeeAvailability.CalendarID)= ?));", {vintCalendarID}};
        const bool selected =
            ReconcileSelectedEmployees(selection, vdteStartDate, vdteFinishDate, startDay, true, allRebuilt);
        return selected && allRebuilt;
    }));
}

// An employee without periods is not found by the selection, so the result is false and the days
// already in the master calendar stay as they are.
bool clsAvailability::pReconcileEmployeeMasterCalendarByEmployee(const std::string& vstrEmployeeNumber,
                                                                 const Variant& vdteStartDate,
                                                                 const Variant& vdteFinishDate) {
    auto claim = ClaimMasterCalendars(messages::kClaimRebuildingEmployee + vstrEmployeeNumber, "-010");
    if (!claim) return false;
    return claim->Released(Trapped("-014", messages::kErrorReconcilingByEmployee, false, [&] {
        // Both results are dropped; the calls make a value that is no date raise before anything
        // is selected.
        WindowDay(vdteStartDate);
        WindowDay(vdteFinishDate);
        bool allRebuilt = true;
        const bool selected = ReconcileSelectedEmployees(EmployeeWithPeriodsStatement(vstrEmployeeNumber),
                                                         vdteStartDate, vdteFinishDate, std::nullopt, true, allRebuilt);
        return selected && allRebuilt;
    }));
}

// Each entry reads number|start|finish, for instance "E7|2024-03-01|2024-03-31", so every employee
// has a window of their own. An empty list rebuilds nothing and returns true.
bool clsAvailability::pReconcileEmployeeMasterCalendarByEmployeeArray(const std::vector<std::string>& vstrEmployeeArray) {
    auto claim = ClaimMasterCalendars(messages::kClaimRebuildingEmployeeList, "-011");
    if (!claim) return false;
    return claim->Released(Trapped("-303", messages::kErrorReconcilingByEmployeeArray, false, [&] {
        // The size is made signed before the subtraction, so an empty list gives -1 and not a huge
        // number. Three entries give an upper bound of 2 and a progress range of 4: one opening
        // step and one for each entry.
        const long upperBound = static_cast<long>(vstrEmployeeArray.size()) - 1;
        InitialiseProgress(upperBound + 2);
        IncrementProgress();
        orlan::ui::DoEvents();
        bool allRebuilt = true;
        for (const std::string& entry : vstrEmployeeArray) {
            const std::string employeeNumber = modStringHandler::GetDelimitedField(entry, 1, "|");
            // The first entry without an employee number ends the list. Entries after it are not
            // rebuilt, and the result rests on those before it.
            if (modStringHandler::IsNullOrEmpty(Variant(employeeNumber))) break;
            // Dates are converted entry by entry, so one that is no date stops the list here while
            // the employees before it keep their committed rebuilds.
            const orlan::Date startDate = orlan::CDate(Variant(modStringHandler::GetDelimitedField(entry, 2, "|")));
            const orlan::Date finishDate = orlan::CDate(Variant(modStringHandler::GetDelimitedField(entry, 3, "|")));
            // The return value is ignored, so an employee without periods is passed over and does
            // not count as a failure. Progress is off because this loop counts entries itself.
            ReconcileSelectedEmployees(EmployeeWithPeriodsStatement(employeeNumber), startDate, finishDate,
                                       std::nullopt, false, allRebuilt);
            IncrementProgress();
            orlan::ui::DoEvents();
        }
        return allRebuilt;
    }));
}

// Returns whether the selection held anyone, not whether the rebuilds worked. That goes into
// allRebuilt, which is only ever lowered to false, so the caller must start it as true and may
// share it between calls.
bool clsAvailability::ReconcileSelectedEmployees(const orlan::data::Statement& selection, const Variant& startDate,
                                                 const Variant& finishDate,
                                                 const std::optional<orlan::Date>& changeDate, bool reportProgress,
                                                 bool& allRebuilt) {
    support::ScopedRecordset employees(ThisComponent());
    // The members hold this statement only until the recordset is open; the rebuilds in the loop
    // put their own statements there.
    SetSQL(selection);
    employees.OpenReadOnly(mstrSQL, mvarSQLValues);
    if (employees.Empty()) return false;
    if (reportProgress) {
        // Going to the last row lets RecordCount give the full count. Without the move back to the
        // first, the loop would rebuild only the last employee.
        employees->MoveLast();
        const long count = employees->RecordCount();
        employees->MoveFirst();
        InitialiseProgress(count + 1);
        IncrementProgress();
        orlan::ui::DoEvents();
    }
    for (; !employees->IsEOF(); employees->MoveNext()) {
        const std::string employeeNumber = orlan::CStr((*employees)["Employee Number"].Value());
        const std::string employeeName = modStringHandler::NzString((*employees)["First Name"].Value()) + " " +
                                         modStringHandler::NzString((*employees)["Surname"].Value());
        bool rebuilt = false;
        // Each employee has a transaction of their own and errors are caught inside, so one
        // failure does not stop the rest. A change is returned only after the commit, so an undone
        // rebuild is never logged as one.
        const bool changed = RebuildMasterCalendar(employeeNumber, employeeName, startDate, finishDate, rebuilt);
        if (!rebuilt) allRebuilt = false;
        if (changed && changeDate) RecordCalendarChange(employeeNumber, *changeDate);
        if (reportProgress) {
            IncrementProgress();
            orlan::ui::DoEvents();
        }
    }
    return true;
}

orlan::data::Statement clsAvailability::EmployeeWithPeriodsStatement(const std::string& employeeNumber) {
    return {std::string(kEmployeesWithPeriods) + "WHERE ((EmployeeAvailability.EmployeeNumber = ?));", {employeeNumber}};
}

// Conditions and values grow together: each question mark needs its value at the same position.
// The analysis range comes as a finished condition and adds no value.
orlan::data::Statement clsAvailability::MenuSelectionStatement() {
    Component& component = ThisComponent();
    support::ScopedRecordset menu(component);
    menu.Ptr() = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
    // Without the criteria row there is nothing to select by.
    if (!menu.Ptr()) orlan::Raise(orlan::err::NoCurrentRecord);
    std::vector<std::string> conditions;
    std::vector<Variant> values;
    const Variant employeeAnalysis = (*menu)["EmployeeAnalysis"].Value();
    if (!employeeAnalysis.IsNull() && orlan::CBool(employeeAnalysis)) {
        const Variant range = modReport::GetEmployeeAnalysisRange(component, mstrCallingObjectID, Variant(""),
                                                                  "EMPLOYEE", "");
        if (!modStringHandler::IsNullOrEmpty(range)) conditions.push_back(orlan::CStr(range));
    } else {
        const Variant fromEmployee = (*menu)["FromEmployeeCode"].Value();
        // A Null code or the "none chosen" text adds no condition, which leaves every employee
        // selected but the one excluded below.
        if (!fromEmployee.IsNull() && orlan::CStr(fromEmployee) != messages::kNoEmployeeChosen) {
            conditions.push_back("(EMPLOYEE.\"Employee Number\" = ?)");
            values.push_back(orlan::CStr(fromEmployee));
        }
    }
    // Added in every case, so the list of conditions is never empty.
    conditions.push_back("(EMPLOYEE.\"Employee Number\" <> ? )");
    values.push_back(messages::kNeverSelectedEmployee);
    // No join to the periods here, unlike the other selections: an employee without any is
    // selected too, and the rebuild without dates then clears their master calendar days.
    return {"SELECT EMPLOYEE.\"Employee Number\", EMPLOYEE.\"First Name\", EMPLOYEE.Surname FROM EMPLOYEE  WHERE " +
                Joined(conditions) + ";",
            values};
}

// The day serves as both the effective date and the new value. Since WriteMaintenanceLog does not
// pass on its errors, the last-used update below follows even when no row was written.
void clsAvailability::RecordCalendarChange(const std::string& employeeNumber, orlan::Date startDate) {
    const std::string effectiveDate = orlan::Format(startDate, "Short Date");
    WriteMaintenanceLog(messages::kEmployeeMaintenanceLog, messages::kCalendarChangeObjectID, employeeNumber,
                        effectiveDate, effectiveDate);
    modProjectResourcePlanning::UpdateEmployeeLastUsed(ThisComponent(), employeeNumber);
}

}  // namespace CapacityPlanner
