// Many employees day by day: the single-day getters' figures for each
// employee and day of a span, from a few statements a set of employees at a
// time. Each day follows the walks: a day of DAYS takes its option from the
// latest availability period holding it (else the employee's own value), its
// available hours from the master calendar (calendar 0 without one), and its
// worked and excluded hours from the source's lines dated at its midnight.
#include <algorithm>
#include <cmath>
#include <set>

#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "UtilisationSupport.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace utilisation;
using OrlanShared::support::ScopedRecordset;

struct clsUtilisation::EmployeeDayRows {
    struct Period {
        std::int16_t option = 0;
        double hire = 0, termination = 0;
    };
    std::vector<Period> periods;
    std::int16_t ownOption = 0;
    long masterCalendars = 0;
    // By the day's serial.
    std::map<double, double> available, worked, excluded;
    // The getters would report a failure here, or settle it by the order of
    // rows: they answer for this employee.
    bool unsettled = false;
};

namespace {

// Employees per statement at most: a planner without fresh statistics of
// the lines may scan them all for each statement, so there are few. A
// shorter list repeats its last number up to a power of two, so that the
// statements of a kind keep a few shapes.
constexpr std::size_t kEmployeesPerStatement = 512;
constexpr std::size_t kShortestList = 8;

// Numbers compare without regard to case on every back end; for plain ASCII
// that is a comparison of the lower-case forms.
std::string Folded(const std::string& number) { return orlan::LCase(number); }

// The marks of an IN list of the numbers from `first`, their values added to `values`.
std::string NumberList(const std::vector<std::string>& numbers, std::size_t first, std::vector<orlan::Variant>& values) {
    const std::size_t count = std::min(kEmployeesPerStatement, numbers.size() - first);
    std::size_t length = kShortestList;
    while (length < count) length *= 2;
    std::string list;
    for (std::size_t i = 0; i < length; ++i) {
        list += i ? ", ?" : "?";
        values.push_back(numbers[first + std::min(i, count - 1)]);
    }
    return list;
}

bool AtMidnight(orlan::Date day) { return day.DatePart().Serial() == day.Serial(); }

double HoursOn(const std::map<double, double>& hours, double day) {
    const auto found = hours.find(day);
    return found == hours.end() ? 0.0 : found->second;
}

// The lines a source sums by employee and day: worked hours and the hours
// excluded from capacity, as the single-day sums read them.
struct DaySumSource {
    const char* employee;
    const char* day;
    std::string worked;
    std::string excluded;
    std::string from;
    std::string conditions;
    // "AND (the weeks of the span) ", where the lines carry their week.
    orlan::data::Statement weeks;
};

}  // namespace

bool clsUtilisation::pGetHoursForEmployeesByDay(std::int32_t vintDataAccessMethod,
                                                const std::vector<std::string>& vstrEmployees,
                                                orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                                EmployeeDays& rFigures) {
    rFigures.clear();
    return Trapped("-120", messages::kErrorGettingEmployeesHoursByDay, [&] {
        EmployeesByDay(false, vintDataAccessMethod, vstrEmployees, vdatStartDate, vdatEndDate, rFigures);
    });
}

bool clsUtilisation::pGetForecastHoursForEmployeesByDay(std::int32_t vintForecastDataAccessMethod,
                                                        const std::vector<std::string>& vstrEmployees,
                                                        orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                                        EmployeeDays& rFigures) {
    rFigures.clear();
    return Trapped("-320", messages::kErrorGettingEmployeesForecastHoursByDay, [&] {
        EmployeesByDay(true, vintForecastDataAccessMethod, vstrEmployees, vdatStartDate, vdatEndDate, rFigures);
    });
}

void clsUtilisation::EmployeesByDay(bool forecast, std::int32_t method, const std::vector<std::string>& employees,
                                    orlan::Date start, orlan::Date end, EmployeeDays& figures) {
    if (!mobjAvailability) orlan::Raise(91);
    const WorkedSource source = forecast ? ForecastSource(method) : ActualSource(method);
    std::vector<double> days;
    for (double day = start.DatePart().Serial(); day <= end.DatePart().Serial(); day += 1) days.push_back(day);

    std::vector<std::string> settled;
    for (const std::string& employee : employees)
        if (PlainAscii(employee)) settled.push_back(employee);
    std::map<std::string, EmployeeDayRows> rows;
    std::set<double> daysOfDays;
    if (!settled.empty() && !days.empty()) {
        ReadEmployeeDays(source, settled, start, end, rows);
        SetSQL({"SELECT DAYS.Day FROM DAYS WHERE DAYS.Day >= ? AND DAYS.Day <= ?", {start.DatePart(), end.DatePart()}});
        ScopedRecordset dayList(ThisComponent());
        dayList.OpenReadOnly(mstrSQL, mvarSQLValues);
        for (; !dayList->IsEOF(); dayList->MoveNext())
            daysOfDays.insert(orlan::CDate((*dayList)["Day"].Value()).Serial());
    }

    for (const std::string& employee : employees) {
        std::map<double, EmployeeDayHours>& answer = figures[employee];
        const auto found = PlainAscii(employee) ? rows.find(Folded(employee)) : rows.end();
        if (found == rows.end() || found->second.unsettled) {
            EmployeeByDayOneByOne(forecast, method, employee, start, end, answer, source,
                                  found == rows.end() ? nullptr : &found->second.excluded);
            continue;
        }
        const EmployeeDayRows& of = found->second;
        for (const double day : days) {
            EmployeeDayHours& hours = answer[day];
            hours.excluded = HoursOn(of.excluded, day);
            double base = 0;
            if (daysOfDays.count(day)) {
                const double available = HoursOn(of.available, day);
                const double worked = HoursOn(of.worked, day);
                hours.available = available;
                hours.availableWorked = available == 0 ? worked : 0;
                // Overlapping periods: the latest hired holds the day.
                const EmployeeDayRows::Period* holding = nullptr;
                for (const EmployeeDayRows::Period& period : of.periods)
                    if (period.hire <= day && day <= period.termination && (!holding || period.hire > holding->hire))
                        holding = &period;
                switch (holding ? holding->option : of.ownOption) {
                    case ByAvailableHours:
                        hours.capacityAvailable = base = available;
                        break;
                    case ByActualHours:
                        hours.capacityWorked = base = worked;
                        break;
                    case ByAvailableORActualHours:
                        hours.capacityAvailable = available;
                        if (available == 0) hours.capacityWorked = worked;
                        base = available != 0 ? available : hours.capacityWorked;
                        break;
                    default:  // no capacity
                        break;
                }
            }
            hours.capacity = pCalculateCapacityHours(base, hours.excluded);
        }
    }
}

bool clsUtilisation::TakeExcludedHoursRead(WorkedSource source, orlan::Date start, orlan::Date end,
                                           const std::optional<std::string>& filter, double& excludedHours) const {
    if (!mExcludedHoursRead || mExcludedHoursRead->source != source || filter || start.Serial() != end.Serial() ||
        !AtMidnight(start))
        return false;
    excludedHours = HoursOn(*mExcludedHoursRead->byDay, start.Serial());
    return true;
}

void clsUtilisation::EmployeeByDayOneByOne(bool forecast, std::int32_t method, const std::string& employee,
                                           orlan::Date start, orlan::Date end, std::map<double, EmployeeDayHours>& days,
                                           WorkedSource source, const std::map<double, double>* excludedRead) {
    if (excludedRead) mExcludedHoursRead = ExcludedHoursRead{source, excludedRead};
    struct Forget {
        std::optional<ExcludedHoursRead>& read;
        ~Forget() { read.reset(); }
    } forget{mExcludedHoursRead};
    for (double serial = start.DatePart().Serial(); serial <= end.DatePart().Serial(); serial += 1) {
        const orlan::Date day(serial);
        EmployeeDayHours& hours = days[serial];
        if (forecast) {
            pGetAvailableForecastHoursForEmployeeByDate(method, employee, day, day, hours.available,
                                                        hours.availableWorked);
            pGetCapacityForecastHoursForEmployeeByDate(method, employee, day, day, hours.capacity,
                                                       hours.capacityAvailable, hours.capacityWorked, hours.excluded);
        } else {
            pGetAvailableHoursForEmployeeByDate(method, employee, day, day, hours.available, hours.availableWorked);
            pGetCapacityHoursForEmployeeByDate(method, employee, day, day, hours.capacity, hours.capacityAvailable,
                                               hours.capacityWorked, hours.excluded);
        }
    }
}

void clsUtilisation::ReadEmployeeDays(WorkedSource source, const std::vector<std::string>& employees,
                                      orlan::Date start, orlan::Date end, std::map<std::string, EmployeeDayRows>& rows) {
    std::optional<DaySumSource> sums;
    // The day column's span: " >= ? AND " the column " <= ?", its two values.
    const std::string span = " >= ? AND ";
    const orlan::Variant from = start.DatePart(), to = end.DatePart();
    switch (source) {
        case WorkedSource::None: break;
        case WorkedSource::Timesheets:
            sums = DaySumSource{
                "DAYSHEETDETAIL.\"Employee Number\"", "DAYSHEETDETAIL.\"Todays Date\"", "Sum(DAYSHEETDETAIL.Hours)",
                "Sum(CASE WHEN DAYSHEETDETAIL.ExcludeFromCapacity = 1 THEN DAYSHEETDETAIL.Hours END)",
                "DAYSHEETDETAIL " + std::string(kTimesheetLineStages),
                "AND TimesheetAppProStages.tiasProcessType = 'CHG' " +
                    (mintReportActualHours == 1 ? "AND TimesheetAppProStages.tiasProcessIsPosted = 1 " : std::string()),
                "AND " + TimesheetWeeksOf(start, end) + " "};
            break;
        case WorkedSource::Posted:
            sums = DaySumSource{"EmployeeDailyPerformanceHours.EmployeeNumber",
                                "EmployeeDailyPerformanceHours.TodaysDate",
                                "Sum(EmployeeDailyPerformanceHours.TimesheetTotalHours)",
                                "Sum(EmployeeDailyPerformanceHours.ExcludeFromCapacityHours)",
                                "EmployeeDailyPerformanceHours ", "", {}};
            break;
        case WorkedSource::Forecasts:
            sums = DaySumSource{"ForecastTimesheetDetail.\"Employee Number\"", "ForecastTimesheetDetail.\"Todays Date\"",
                                "Sum(ForecastTimesheetDetail.Hours)",
                                "Sum(CASE WHEN ForecastTimesheetDetail.ExcludeFromCapacity = 1 "
                                "THEN ForecastTimesheetDetail.Hours END)",
                                "ForecastTimesheetDetail ", "", {}};
            break;
    }

    for (const std::string& employee : employees) rows[Folded(employee)];
    bool calendarZero = false;
    for (std::size_t first = 0; first < employees.size(); first += kEmployeesPerStatement) {
        std::vector<orlan::Variant> numbers;
        const std::string list = NumberList(employees, first, numbers);
        // The numbers' values, then the span's days the statement names.
        const auto with = [&](std::initializer_list<orlan::Variant> days) {
            std::vector<orlan::Variant> values = numbers;
            values.insert(values.end(), days);
            return values;
        };
        // A number back from the database that none asked for alike (its case
        // folds beyond ASCII): the getters answer for the whole set.
        bool strangers = false;
        const auto each = [&](orlan::data::Statement statement, const auto& body) {
            SetSQL(std::move(statement));
            ScopedRecordset read(ThisComponent());
            read.OpenReadOnly(mstrSQL, mvarSQLValues);
            for (; !read->IsEOF(); read->MoveNext()) {
                const auto found = rows.find(Folded(orlan::CStr(read->Fields(0L).Value())));
                if (found == rows.end()) {
                    strangers = true;
                    continue;
                }
                body(*read, found->second);
            }
        };
        each({"SELECT EmployeeAvailability.EmployeeNumber, EmployeeAvailability.CapacityCalculationOptionID, "
              "EmployeeAvailability.CalendarID, EmployeeAvailability.HireDate, EmployeeAvailability.TerminationDate "
              "FROM EmployeeAvailability WHERE EmployeeAvailability.EmployeeNumber IN (" + list + ") "
              "AND EmployeeAvailability.HireDate <= ? AND EmployeeAvailability.TerminationDate >= ?",
              with({to, from})},
             [](orlan::data::Recordset& read, EmployeeDayRows& of) {
                 if (read.Fields(2L).Value().IsNull()) of.unsettled = true;
                 of.periods.push_back(
                     {static_cast<std::int16_t>(OrlanShared::modStringHandler::NzLong(read.Fields(1L).Value())),
                      orlan::CDate(read.Fields(3L).Value()).Serial(), orlan::CDate(read.Fields(4L).Value()).Serial()});
             });
        each({"SELECT EMPLOYEE.\"Employee Number\", EMPLOYEE.CapacityCalculationOptionID FROM EMPLOYEE "
              "WHERE EMPLOYEE.\"Employee Number\" IN (" + list + ")",
              numbers},
             [](orlan::data::Recordset& read, EmployeeDayRows& of) {
                 // A Null option is left to the single-day getter, which reports it when a day needs it;
                 // one out of range fails the batch read, which is reported.
                 const orlan::Variant option = read.Fields(1L).Value();
                 if (option.IsNull())
                     of.unsettled = true;
                 else
                     of.ownOption = orlan::CInt(option);
             });
        const std::string masterCalendars =
            "FROM WorkCalendarNames INNER JOIN vwORLANEMPLOYEE "
            "ON WorkCalendarNames.wcnmCalendarName = vwORLANEMPLOYEE.\"Employee Master Calendar Name\" ";
        each({"SELECT vwORLANEMPLOYEE.\"Employee Number\", WorkCalendarNames.wcnmCalendarID " + masterCalendars +
                  "WHERE vwORLANEMPLOYEE.\"Employee Number\" IN (" + list + ")",
              numbers},
             [](orlan::data::Recordset& read, EmployeeDayRows& of) {
                 if (read.Fields(1L).Value().IsNull() || ++of.masterCalendars > 1) of.unsettled = true;
             });
        each({"SELECT vwORLANEMPLOYEE.\"Employee Number\", WorkCalendars.wcalDay, WorkCalendars.wcalHours " +
                  masterCalendars + "INNER JOIN WorkCalendars ON WorkCalendars.wcalCalendarID = WorkCalendarNames.wcnmCalendarID "
                  "WHERE vwORLANEMPLOYEE.\"Employee Number\" IN (" + list + ") "
                  "AND WorkCalendars.wcalDay" + span + "WorkCalendars.wcalDay <= ?",
              with({from, to})},
             [](orlan::data::Recordset& read, EmployeeDayRows& of) {
                 const orlan::Date day = orlan::CDate(read.Fields(1L).Value());
                 if (AtMidnight(day))
                     of.available[day.Serial()] = OrlanShared::modStringHandler::NzDouble(read.Fields(2L).Value());
             });
        if (sums)
            each(orlan::data::Statement{"SELECT " + std::string(sums->employee) + ", " + sums->day + ", " +
                                            sums->worked + ", " + sums->excluded + " FROM " + sums->from +
                                            "WHERE " + sums->employee + " IN (" + list + ") "
                                            "AND " + sums->day + span + sums->day + " <= ? ",
                                        with({from, to})} +
                     sums->weeks + sums->conditions + "GROUP BY " + sums->employee + ", " + sums->day,
                 [](orlan::data::Recordset& read, EmployeeDayRows& of) {
                     const orlan::Date day = orlan::CDate(read.Fields(1L).Value());
                     if (!AtMidnight(day)) return;
                     of.worked[day.Serial()] += OrlanShared::modStringHandler::NzDouble(read.Fields(2L).Value());
                     of.excluded[day.Serial()] += OrlanShared::modStringHandler::NzDouble(read.Fields(3L).Value());
                 });
        const std::size_t last = std::min(first + kEmployeesPerStatement, employees.size());
        for (std::size_t i = first; i < last; ++i) {
            EmployeeDayRows& of = rows[Folded(employees[i])];
            if (strangers) of.unsettled = true;
            if (!of.unsettled && of.masterCalendars == 0) calendarZero = true;
        }
    }

    // Without a master calendar the getters read calendar 0.
    if (!calendarZero) return;
    std::map<double, double> zero;
    SetSQL({"SELECT WorkCalendars.wcalDay, WorkCalendars.wcalHours FROM WorkCalendars "
            "WHERE WorkCalendars.wcalCalendarID = 0 AND WorkCalendars.wcalDay" + span + "WorkCalendars.wcalDay <= ?",
            {from, to}});
    ScopedRecordset read(ThisComponent());
    read.OpenReadOnly(mstrSQL, mvarSQLValues);
    for (; !read->IsEOF(); read->MoveNext()) {
        const orlan::Date day = orlan::CDate(read->Fields(0L).Value());
        if (AtMidnight(day)) zero[day.Serial()] = OrlanShared::modStringHandler::NzDouble(read->Fields(1L).Value());
    }
    for (auto& [number, of] : rows)
        if (of.masterCalendars == 0) of.available = zero;
}

}  // namespace CapacityPlanner
