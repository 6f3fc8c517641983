#include "EmployeeWorkfile.h"

#include <cctype>

#include <fmt/core.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::utilisationwork {

using OrlanShared::Component;
using orlan::Variant;
namespace support = OrlanShared::support;

namespace {

// The menu's markers for every profit centre and every employee.
constexpr const char* kEveryProfitCentre = "!!";
constexpr const char* kEveryEmployee = "!!!!!!!!";

bool CriteriaFlagSet(const Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

std::optional<std::string> CriteriaCode(const Variant& value, const char* everyMarker) {
    if (value.IsNull() || value.IsEmpty()) return std::nullopt;
    const std::string code = orlan::CStr(value);
    if (code == everyMarker) return std::nullopt;
    return code;
}

std::string AnalysisRangeText(const Variant& range) {
    if (range.IsEmpty()) orlan::Raise(5, "The analysis range of the selection could not be read.");
    return orlan::CStr(range);
}

// The digits of a year or period text as a number; raises for anything else.
long long PeriodKeyNumber(const std::string& digits) {
    if (digits.empty() || digits.size() > 12 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        orlan::Raise(13, "\"" + digits + "\" is no financial year and period.");
    return std::stoll(digits);
}

std::string TrimmedText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

EmployeeCriteria ReadEmployeeCriteria(orlan::data::Recordset& mainMenu) {
    EmployeeCriteria criteria;
    criteria.companyAnalysis = CriteriaFlagSet(mainMenu["EmployeeCompanyAnalysis"].Value());
    const Variant company = mainMenu["FromSCOId"].Value();
    criteria.companyID = company.IsNull() ? 0 : orlan::CLng(company);
    criteria.profitCentre = CriteriaCode(mainMenu["FromProfitCentre"].Value(), kEveryProfitCentre);
    criteria.employeeAnalysis = CriteriaFlagSet(mainMenu["EmployeeAnalysis"].Value());
    criteria.employeeNumber = CriteriaCode(mainMenu["FromEmployeeCode"].Value(), kEveryEmployee);
    criteria.fromYear = mainMenu["FromFinancialYear"].Value();
    criteria.fromPeriod = mainMenu["FromPeriod"].Value();
    criteria.toYear = mainMenu["ToFinancialYear"].Value();
    criteria.toPeriod = mainMenu["ToPeriod"].Value();
    criteria.weekEndFrom = mainMenu["ManagementWeekEndFrom"].Value();
    criteria.weekEndTo = mainMenu["ManagementWeekEndTo"].Value();
    criteria.trainingService = mainMenu["FromServiceCode"].Value();
    return criteria;
}

EmployeeConditions BuildEmployeeConditions(Component& component, const std::string& objectID,
                                           const EmployeeCriteria& criteria) {
    namespace modReport = OrlanShared::modReport;
    EmployeeConditions conditions;
    if (criteria.companyAnalysis) {
        conditions.companyFilter = AnalysisRangeText(
            modReport::GetEmployeeCompanyAnalysisRange(component, objectID, Variant(std::string()), "Company", ""));
        conditions.company.sql = conditions.companyFilter;
    } else if (criteria.companyID != 0) {
        conditions.company = {"(Company.CompanyID = ?)", {criteria.companyID}};
        conditions.companyFilter = CompanyFilterText(component, criteria.companyID);
    }
    if (criteria.profitCentre) conditions.profitCentre = {"(EMPLOYEE.ProfitCentre = ?)", {*criteria.profitCentre}};
    if (criteria.employeeAnalysis)
        conditions.employee.sql = AnalysisRangeText(
            modReport::GetEmployeeAnalysisRange(component, objectID, Variant(std::string()), "EMPLOYEE", ""));
    else if (criteria.employeeNumber)
        conditions.employee = {"(EMPLOYEE.\"Employee Number\" = ?)", {*criteria.employeeNumber}};
    return conditions;
}

orlan::data::Statement AvailabilityOverlap(orlan::Date spanStart, orlan::Date spanEnd) {
    const std::string hire = std::string(kAvailabilityView) + ".HireDate";
    const std::string termination = std::string(kAvailabilityView) + ".TerminationDate";
    // The span's ends are days, as their literals wrote them.
    const Variant start = spanStart.DatePart();
    const Variant end = spanEnd.DatePart();
    return {"((" + hire + " <= ? AND " + termination + " >= ?) OR (" + hire + " <= ? AND " + termination +
                " >= ?) OR (" + hire + " >= ? AND " + termination + " <= ?))",
            {start, start, end, end, start, end}};
}

orlan::data::Statement JoinConditions(const std::vector<orlan::data::Statement>& parts) {
    orlan::data::Statement joined;
    for (const orlan::data::Statement& part : parts) {
        if (part.sql.empty()) continue;
        if (!joined.sql.empty()) joined.Add(" AND ");
        joined.Add(part);
    }
    return joined;
}

std::optional<orlan::data::Statement> RebuildProfitCentreList(const std::string& text) {
    const std::string list = TrimmedText(text);
    if (list.size() < 2 || list.front() != '(' || list.back() != ')') return std::nullopt;
    std::vector<std::string> codes;
    std::size_t at = 1;
    const std::size_t end = list.size() - 1;
    auto skipBlanks = [&] {
        while (at < end && std::isspace(static_cast<unsigned char>(list[at]))) ++at;
    };
    for (;;) {
        skipBlanks();
        if (at >= end || list[at] != '\'') return std::nullopt;
        std::string code;
        for (++at;; ++at) {
            if (at >= end) return std::nullopt;  // the quote is never closed
            if (list[at] != '\'') {
                code += list[at];
                continue;
            }
            if (at + 1 < end && list[at + 1] == '\'') {
                code += '\'';
                ++at;
                continue;
            }
            ++at;
            break;
        }
        codes.push_back(std::move(code));
        skipBlanks();
        if (at == end) break;
        if (list[at] != ',') return std::nullopt;
        ++at;
    }
    orlan::data::Statement rebuilt{"(", {}};
    for (std::size_t i = 0; i < codes.size(); ++i) rebuilt.Add(i ? ", ?" : "?", {codes[i]});
    return rebuilt.Add(")");
}

std::string TwoDigitPeriod(const std::string& period) {
    return fmt::format("{:02d}", PeriodKeyNumber(TrimmedText(period)));
}

std::vector<std::string> FinancialPeriodKeys(const std::string& fromYear, const std::string& fromPeriod,
                                             const std::string& toYear, const std::string& toPeriod,
                                             const std::function<int(const std::string& year)>& periodsInYear,
                                             int candidates) {
    const long long lastKey = PeriodKeyNumber(TrimmedText(toYear) + TwoDigitPeriod(toPeriod));
    std::string year = TrimmedText(fromYear);
    long long period = PeriodKeyNumber(TrimmedText(fromPeriod));
    std::vector<std::string> keys;
    for (int i = 0; i < candidates; ++i) {
        const std::string key = year + fmt::format("{:02d}", period);
        if (PeriodKeyNumber(key) > lastKey) break;
        keys.push_back(key);
        const int periods = periodsInYear(year);
        if (periods > 0 && period >= periods) {
            year = std::to_string(PeriodKeyNumber(year) + 1);
            period = 1;
        } else {
            ++period;
        }
    }
    return keys;
}

std::vector<orlan::Date> WeekEndDates(orlan::Date from, orlan::Date to) {
    std::vector<orlan::Date> weeks;
    for (orlan::Date week = from; week <= to; week = orlan::Date(week.Serial() + 7)) weeks.push_back(week);
    return weeks;
}

int ReadPeriodsInYear(Component& component, const std::string& year, orlan::data::Statement& sql) {
    sql = {"SELECT MAX(CAST(FinancialCalendar.FinancialPeriod AS INTEGER)) FROM FinancialCalendar "
           "WHERE FinancialCalendar.FinancialYear = ? AND FinancialCalendar.CalendarType = ?",
           {year, OrlanShared::modCalendarHandling::GetDefaultFinancialCalendarType(component)}};
    support::ScopedRecordset rows(component);
    rows.OpenReadOnly(sql);
    return rows.Empty() ? 0 : static_cast<int>(OrlanShared::modStringHandler::NzLong(rows->Fields(0L).Value()));
}

bool ReadWeekDays(Component& component, orlan::Date weekEndDate, orlan::Date& firstDay, orlan::Date& lastDay,
                  orlan::data::Statement& sql) {
    sql = {"SELECT MIN(WEEKENDDAYS.Days) AS FirstDay, MAX(WEEKENDDAYS.Days) AS LastDay FROM WEEKENDDAYS "
           "WHERE WEEKENDDAYS.\"Week End Date\" = ?",
           {weekEndDate.DatePart()}};
    support::ScopedRecordset days(component);
    days.OpenReadOnly(sql);
    if (days.Empty() || (*days)["FirstDay"].Value().IsNull()) return false;
    firstDay = orlan::CDate((*days)["FirstDay"].Value());
    lastDay = orlan::CDate((*days)["LastDay"].Value());
    return true;
}

OrlanShared::CallerContext CapacityServiceContext(bool withConnection) {
    return ComponentContext(withConnection || ThisComponent().dataSourceName.empty());
}

bool ClearLogonRows(Component& component, const std::string& objectID) {
    return OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(
        component,
        std::string("DELETE FROM ") + kWorkTable + " WHERE wkugSystemUserID = ? AND wkugSystemPID = ? AND wkugObjectID = ?",
        {component.vstrSystemUserID, component.vlngPID, objectID});
}

}  // namespace AnalyticsBuilder::utilisationwork
