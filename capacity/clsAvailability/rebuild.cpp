// One employee's master calendar rebuilt from the availability periods, their
// base calendars and the employee's overrides, in one transaction that takes
// the employee: a rebuild that fails anywhere leaves the calendar as it was.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace availability;
using namespace OrlanShared;
using orlan::Variant;

namespace {

// The classic error of an object that is not there: a class not initialised has no connection.
constexpr long kObjectNotSet = 91;

// While an employee's calendar is rebuilt, every report names the employee.
class EmployeeNamedInReports {
public:
    explicit EmployeeNamedInReports(const std::string& employeeNumber) : before_(ThisComponent().reportSubject) {
        ThisComponent().reportSubject = messages::kEmployeeSubject + employeeNumber;
    }
    ~EmployeeNamedInReports() { ThisComponent().reportSubject = before_; }
    EmployeeNamedInReports(const EmployeeNamedInReports&) = delete;
    EmployeeNamedInReports& operator=(const EmployeeNamedInReports&) = delete;

private:
    std::string before_;
};

// Takes the employee's row for the transaction, so that two rebuilds of one
// employee take turns (and create the name row once). On SQLite the
// transaction began IMMEDIATE and holds the database's write lock already.
void LockEmployee(orlan::data::Connection& connection, const std::string& employeeNumber) {
    switch (connection.Dialect()) {
        case orlan::data::SqlDialect::Sqlite: return;
        case orlan::data::SqlDialect::PostgreSql:
            connection.Execute("SELECT \"Employee Number\" FROM EMPLOYEE WHERE \"Employee Number\" = ? FOR UPDATE",
                               {employeeNumber});
            return;
        case orlan::data::SqlDialect::SqlServer:
            connection.Execute("UPDATE EMPLOYEE SET \"Employee Number\" = \"Employee Number\" "
                               "WHERE \"Employee Number\" = ?",
                               {employeeNumber});
            return;
    }
}

bool WindowGiven(const Variant& startDate, const Variant& finishDate) {
    return !startDate.IsMissing() && !finishDate.IsMissing();
}

}  // namespace

bool clsAvailability::pReconcileMasterCalendar(const std::string& vstrEmployeeNumber,
                                               const std::string& vstrEmployeeName, const Variant& vdteStartDate,
                                               const Variant& vdteFinishDate) {
    auto claim = ClaimMasterCalendars(messages::kClaimRebuildingEmployee + vstrEmployeeNumber, "-012");
    if (!claim) return false;
    bool rebuilt = false;
    return claim->Released(
        RebuildMasterCalendar(vstrEmployeeNumber, vstrEmployeeName, vdteStartDate, vdteFinishDate, rebuilt));
}

bool clsAvailability::RebuildMasterCalendar(const std::string& employeeNumber, const std::string& employeeName,
                                            const Variant& startDate, const Variant& finishDate, bool& rebuilt) {
    Component& component = ThisComponent();
    const EmployeeNamedInReports named(employeeNumber);
    rebuilt = false;
    bool calendarChanged = false;
    long level = 0;
    try {
        if (!component.connection) orlan::Raise(kObjectNotSet);
        orlan::data::Connection& connection = *component.connection;
        // Any failure undoes the whole rebuild: no statement needs undoing alone.
        level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        LockEmployee(connection, employeeNumber);
        if (RebuildSteps(employeeNumber, employeeName, startDate, finishDate, calendarChanged)) {
            connection.CommitTrans();
            rebuilt = true;
            return calendarChanged;
        }
        // The step that failed has reported itself, unless it was a refused duplicate.
        orlan::Raise(messages::kErrRebuildUndone, messages::kRebuildUndone);
    } catch (...) {
        ReportFailure("-005", messages::kErrorReconcilingMasterCalendar);
    }
    try {
        if (component.connection) component.connection->RollbackTransFrom(level);
    } catch (...) {
        ReportFailure("-016", messages::kErrorReconcilingMasterCalendar);
    }
    return false;
}

bool clsAvailability::RebuildSteps(const std::string& employeeNumber, const std::string& employeeName,
                                   const Variant& startDate, const Variant& finishDate, bool& calendarChanged) {
    std::string baseCalendarName;
    std::int32_t baseCalendarID = 0, periodCount = 0;
    orlan::Date baseStart, baseEnd;
    if (!modProjectResourcePlanning::FindResourceBaseCalendar(ThisComponent(), employeeNumber, baseCalendarName,
                                                              baseCalendarID, baseStart, baseEnd, periodCount))
        return false;
    std::int32_t master = 0;
    if (!FindOrCreateMasterCalendar(employeeNumber, employeeName, master)) return false;

    // With one date alone every period is written back without a delete before.
    const bool window = WindowGiven(startDate, finishDate);
    const bool noDates = startDate.IsMissing() && finishDate.IsMissing();
    const std::vector<Period> periods = SelectPeriods(employeeNumber, startDate, finishDate);
    if (periods.empty()) return !noDates || pDeleteEmployeeMasterCalendarDays(master);

    calendarChanged = periods.front().calendarID != baseCalendarID;
    if (noDates && !pDeleteEmployeeMasterCalendarDays(master)) return false;
    for (const Period& period : periods) {
        if (window && !pDeleteEmployeeMasterCalendarDays(master, period.hireDate, period.terminationDate))
            return false;
        if (!pCreateEmployeeMasterCalendarDays(master, period.calendarID, period.hireDate, period.terminationDate) ||
            !pCreateEmployeeOverrideEmployeeMasterCalendarDays(master, period.calendarID, period.hireDate,
                                                               period.terminationDate, employeeNumber) ||
            !pUpdateEmployeeOverrideEmployeeMasterCalendarDays(master, period.calendarID, period.hireDate,
                                                               period.terminationDate, employeeNumber))
            return false;
    }
    return true;
}

bool clsAvailability::FindOrCreateMasterCalendar(const std::string& employeeNumber, const std::string& employeeName,
                                                 std::int32_t& masterCalendarID) {
    for (bool created = false;; created = true) {
        switch (FindMasterCalendarID(employeeNumber, masterCalendarID)) {
            case Lookup::Found: return true;
            case Lookup::Failed: return false;
            case Lookup::NotFound: break;
        }
        // Created once: a name the employee's name does not find would be created for ever.
        if (created)
            orlan::Raise(messages::kErrMasterCalendarNotFound,
                         messages::kMasterCalendarNotFound + MasterCalendarName(employeeNumber, employeeName));
        if (!pCreateEmployeeMasterCalendarName(employeeNumber, employeeName)) return false;
    }
}

std::vector<clsAvailability::Period> clsAvailability::SelectPeriods(const std::string& employeeNumber,
                                                                    const Variant& startDate,
                                                                    const Variant& finishDate) {
    const std::string employee = "((EmployeeAvailability.EmployeeNumber)=?)";
    if (WindowGiven(startDate, finishDate)) {
        const Variant start = orlan::CDate(startDate).DatePart();
        const Variant finish = orlan::CDate(finishDate).DatePart();
        // The periods holding the start, those holding the finish, and those within the window.
        SetSQL({"SELECT * FROM EmployeeAvailability "
                "WHERE ((" + employee + " "
                "AND ((EmployeeAvailability.HireDate)<= ?) "
                "AND ((EmployeeAvailability.TerminationDate)>=?)) "
                "OR (" + employee + " "
                "AND ((EmployeeAvailability.HireDate)<=?) "
                "AND ((EmployeeAvailability.TerminationDate)>=?)) "
                "OR (" + employee + " "
                "AND ((EmployeeAvailability.HireDate)>=?) "
                "AND ((EmployeeAvailability.TerminationDate)<=?))) "
                // In hire date order, so that whether the calendar changed does not depend on the plan.
                "ORDER BY EmployeeAvailability.HireDate ASC;",
                {employeeNumber, start, start, employeeNumber, finish, finish, employeeNumber, start, finish}});
    } else {
        SetSQL({"SELECT * FROM EmployeeAvailability WHERE " + employee + " ORDER BY EmployeeAvailability.HireDate ASC;",
                {employeeNumber}});
    }
    support::ScopedRecordset selection(ThisComponent());
    selection.OpenReadOnly(mstrSQL, mvarSQLValues);
    std::vector<Period> periods;
    for (; !selection->IsEOF(); selection->MoveNext())
        periods.push_back({orlan::CLng((*selection)["CalendarID"].Value()),
                           orlan::CDate((*selection)["HireDate"].Value()),
                           orlan::CDate((*selection)["TerminationDate"].Value())});
    return periods;
}

}  // namespace CapacityPlanner
