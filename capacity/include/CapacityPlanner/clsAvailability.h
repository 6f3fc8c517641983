#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CapacityPlanner {

// An employee's availability periods, read once, for the look-ups of many
// days: the base calendar of the day is that of the first period (by hire
// date) holding it, 0 when none does, as pGetEmployeeCalendarID gives it.
class EmployeeCalendarPeriods {
public:
    std::int32_t CalendarIDOn(orlan::Date day) const;

private:
    friend class clsAvailability;
    struct Period {
        std::int32_t calendarID = 0;
        double hireDate = 0;
        // Null for a period without an end, which holds no day.
        std::optional<double> terminationDate;
    };
    std::vector<Period> periods_;  // by hire date
};

namespace testing {
class MaintenanceLogAccess;
}

// One employee's availability by the day, and the employees' master
// calendars. An employee's master calendar is a work calendar of its own,
// named after the employee, holding for each day of each availability period
// the day of the period's base calendar with the employee's own override of
// that day laid over it; every day look-up reads it. The reconcile members
// rebuild master calendars for a menu selection, a base calendar, one
// employee or a list, each employee in one transaction: a rebuild that fails
// leaves the employee's calendar as it was. Calendar ids are 32-bit.
class clsAvailability {
public:
    clsAvailability() = default;
    // Drops the progress bar and releases the component's statement executor.
    ~clsAvailability();
    clsAvailability(const clsAvailability&) = delete;
    clsAvailability& operator=(const clsAvailability&) = delete;

    // Takes the caller's connection (or opens the component's) and stores the context.
    void pInitializeAvailability(const OrlanShared::CallerContext& context);
    // Keeps the bar the reconcile members report through, replacing any earlier one.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);

    // ---- Day look-ups. Each reports its own failure and answers its failure value.
    // The employee's hours on the day's master calendar row; 0 without one.
    double pGetEmployeeAvailableHoursForADay(const std::string& vstrEmployeeNumber, orlan::Date vdatTodaysDate);
    // True when no availability period of the employee holds the day. Raises what it meets.
    bool pEmployeeWasTerminated(const std::string& vstrEmployeeNumber, orlan::Date vdatTodaysDate);
    // The base calendar of a period holding the day; 0 when none does.
    std::int32_t pGetEmployeeCalendarID(const std::string& strEmployee, orlan::Date datTodaysDate);
    // The employee's periods in one read, for pGetEmployeeCalendarID's answer
    // of many days. A failure is reported as that member's and leaves no
    // period (calendar 0 every day).
    EmployeeCalendarPeriods EmployeeCalendarPeriodsOf(const std::string& vstrEmployeeNumber);
    // True with the id when the employee has a master calendar; the output is
    // left as it was otherwise.
    bool pGetEmployeeMasterCalendarID(const std::string& vstrEmployeeNumber,
                                      std::int32_t& rintEmployeeMasterCalendarID);
    bool pCheckWorkingCalendarExistsForDay(std::int32_t vintCalendarID, orlan::Date vdatTodaysDate);
    // The base calendar of the employee's latest period (by hire date), its
    // dates and the number of periods; empty, 0, zero dates and 0 without one.
    // The employee's hours of each day of the span that his or her master
    // calendar holds, keyed by the day's serial: the figures
    // pGetEmployeeAvailableHoursForADay gives day by day, read in two
    // statements. A day the calendar lacks is missing (0 hours). A failure is
    // reported as that member's and leaves the days read so far.
    std::map<double, double> EmployeeAvailableHoursOfDays(const std::string& vstrEmployeeNumber, orlan::Date first,
                                                          orlan::Date last);
    // How many failures the members have reported: a holder that must tell a
    // figure read whole from one read past a failure compares it.
    long FailuresReported() const { return mlngFailuresReported; }
    bool pGetEmployeeBaseCalendar_From_EmployeeAvailability(const std::string& vstrEmployeeNumber,
                                                            std::string& rstrBaseCalendarName,
                                                            std::int32_t& rintBaseCalendarID,
                                                            orlan::Date& rdteBaseCalendarStartDate,
                                                            orlan::Date& rdteBaseCalendarEndDate,
                                                            std::int32_t& rintBaseCalendarRecordCount);

    // ---- Reconcile. A window is given when both dates are passed: only the
    // periods it overlaps are rebuilt, each whole; without one every day of
    // the master calendar is rebuilt. Each member first claims the employees'
    // master calendars (of every company): while another logon rebuilds,
    // it answers False, the refusal naming the holder, and changes nothing.
    // The selecting members answer False when their selection is empty, when
    // a step of their own fails, or when an employee's rebuild failed (the
    // others are rebuilt all the same).
    // Every employee of the calling object's menu criteria, with no window.
    bool pReconcileEmployeeMasterCalendarByMainMenu();
    // Every employee with a period on the base calendar. One whose calendar
    // changed gets an "SYSFM005" maintenance-log row and the stamp of his or
    // her last planning update.
    bool pReconcileEmployeeMasterCalendarByCalendar(std::int32_t vintCalendarID,
                                                    const orlan::Variant& vdteStartDate = orlan::Variant::Missing(),
                                                    const orlan::Variant& vdteFinishDate = orlan::Variant::Missing());
    // The employee, when he or she has a period.
    bool pReconcileEmployeeMasterCalendarByEmployee(const std::string& vstrEmployeeNumber,
                                                    const orlan::Variant& vdteStartDate = orlan::Variant::Missing(),
                                                    const orlan::Variant& vdteFinishDate = orlan::Variant::Missing());
    // Entries "employee|start|finish", up to the first without an employee.
    bool pReconcileEmployeeMasterCalendarByEmployeeArray(const std::vector<std::string>& vstrEmployeeArray);
    // Rebuilds one employee's master calendar (creating its name row when
    // missing). True when it was rebuilt and the first period selected is on
    // another calendar than the employee's latest period; False otherwise,
    // and after a failure, which it reports.
    bool pReconcileMasterCalendar(const std::string& vstrEmployeeNumber, const std::string& vstrEmployeeName,
                                  const orlan::Variant& vdteStartDate = orlan::Variant::Missing(),
                                  const orlan::Variant& vdteFinishDate = orlan::Variant::Missing());

    // ---- Master calendar maintenance. Each is one statement (the name row,
    // one saved row), reports its own failure and answers whether it went
    // through; a span that holds nothing changes nothing and answers True.
    // Adds the name row "<name> Master Calendar-<number>"; no existing row is looked for.
    bool pCreateEmployeeMasterCalendarName(const std::string& vstrEmployeeNumber, const std::string& vstrEmployeeName);
    // One non-working day of 0 hours for every date of DAYS; False when DAYS is empty.
    bool pCreateEMPTYEmployeeMasterCalendar(std::int32_t vintEmployeeMasterCalendarID);
    // Copies the base calendar's days of the span.
    bool pCreateEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID, std::int32_t vintCalendarID,
                                           orlan::Date vdteHireDate, orlan::Date vdteTerminationDate);
    // Deletes the days of the span; an omitted date stands for 1984-01-01 or 2049-12-31.
    bool pDeleteEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID,
                                           const orlan::Variant& vdteHireDate = orlan::Variant::Missing(),
                                           const orlan::Variant& vdteTerminationDate = orlan::Variant::Missing());
    // Adds the days of the employee's overrides of the base calendar in the
    // span that the master calendar lacks. Its failures are logged, never shown.
    bool pCreateEmployeeOverrideEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID,
                                                           std::int32_t vintCalendarID, orlan::Date vdteHireDate,
                                                           orlan::Date vdteTerminationDate,
                                                           const std::string& vstrEmployeeNumber);
    // Lays those overrides over their days.
    bool pUpdateEmployeeOverrideEmployeeMasterCalendarDays(std::int32_t vintEmployeeMasterCalendarID,
                                                           std::int32_t vintCalendarID, orlan::Date vdteHireDate,
                                                           orlan::Date vdteTerminationDate,
                                                           const std::string& vstrEmployeeNumber);

private:
    // The tests write log rows of either kind through the private writer.
    friend class testing::MaintenanceLogAccess;

    struct Period {
        std::int32_t calendarID = 0;
        orlan::Date hireDate;
        orlan::Date terminationDate;
    };
    enum class Lookup { Found, NotFound, Failed };

    // ---- Look-up helpers (lookups.cpp).
    // The master calendar id; a failure is reported under the look-up's step.
    Lookup FindMasterCalendarID(const std::string& employeeNumber, std::int32_t& calendarID);
    double GetMasterCalendarWorkingHours(std::int32_t calendarID, orlan::Date day);
    static orlan::data::Statement CalendarDayStatement(std::int32_t calendarID, orlan::Date day);
    static orlan::data::Statement PeriodOnDayStatement(const std::string& employeeNumber, orlan::Date day);

    // ---- One employee's rebuild (rebuild.cpp).
    // True when the employee's calendar changed and it was rebuilt; rebuilt
    // is false after a failure, which is reported and undone.
    bool RebuildMasterCalendar(const std::string& employeeNumber, const std::string& employeeName,
                               const orlan::Variant& startDate, const orlan::Variant& finishDate, bool& rebuilt);
    // The steps, inside the employee's transaction: false when a maintenance
    // step failed (it reported itself); raises on a failure of its own.
    bool RebuildSteps(const std::string& employeeNumber, const std::string& employeeName,
                      const orlan::Variant& startDate, const orlan::Variant& finishDate, bool& calendarChanged);
    // The master calendar, its name row created once when missing; raises
    // when it is still not found.
    bool FindOrCreateMasterCalendar(const std::string& employeeNumber, const std::string& employeeName,
                                    std::int32_t& masterCalendarID);
    std::vector<Period> SelectPeriods(const std::string& employeeNumber, const orlan::Variant& startDate,
                                      const orlan::Variant& finishDate);

    // ---- Selections (selections.cpp).
    // Rebuilds each employee of the selection (number, first name, surname)
    // with the window; a change is logged with the date when one is given.
    // False when the selection is empty; allRebuilt turns false when a rebuild fails.
    bool ReconcileSelectedEmployees(const orlan::data::Statement& selection, const orlan::Variant& startDate,
                                    const orlan::Variant& finishDate, const std::optional<orlan::Date>& changeDate,
                                    bool reportProgress, bool& allRebuilt);
    static orlan::data::Statement EmployeeWithPeriodsStatement(const std::string& employeeNumber);
    orlan::data::Statement MenuSelectionStatement();
    // Writes the "SYSFM005" log row of a calendar change and stamps the employee.
    void RecordCalendarChange(const std::string& employeeNumber, orlan::Date startDate);
    void InitialiseProgress(long steps);
    void IncrementProgress();

    // ---- The maintenance log (maintenancelog.cpp): one "Add" row of
    // "All Fields" to the table named; a duplicate is tried again a second
    // later, at most five times. Reports its failure once and raises nothing.
    void WriteMaintenanceLog(const std::string& vstrTableName, const std::string& vstrObjectID,
                             const std::string& vstrKey, const std::string& vstrEffectiveDate,
                             const std::string& rstrNewValue);
    void AddMaintenanceLogRow(const std::string& tableName, const std::string& objectID, const std::string& key,
                              const std::string& effectiveDate, const std::string& newValue);

    // Runs a member's body; on failure reports it under the step and answers the failure value.
    template <typename T, typename Body>
    T Trapped(const char* step, const char* text, T failure, Body&& body,
              std::optional<bool> displayFlag = std::nullopt);
    // Reports the error in flight under the class code and the step, with the statement text.
    void ReportFailure(const char* step, const char* text, std::optional<bool> displayFlag = std::nullopt);

    // The statement being run, for the report of a failure: its text and its values.
    void SetSQL(orlan::data::Statement statement);
    std::string mstrSQL;
    std::vector<orlan::Variant> mvarSQLValues;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::string mstrCallingObjectID;
    long mlngFailuresReported = 0;
};

}  // namespace CapacityPlanner
