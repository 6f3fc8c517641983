// Section 1 "Available": each selected employee's available hours per day
// of every week it has a time-control record for in the report period.
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "AnalysisSupport.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace analysis = timesheetanalysis;
using OrlanShared::Component;
using orlan::Variant;

bool clsHRMFC023::pGenerateWorkfileAvailable() {
    loadedWeekEnd_.reset();
    weekDayLists_.clear();
    bool result = false;
    try {
        result = GenerateAvailable();
    } catch (...) {
        ReportFailure("-V01", messages::kErrorGeneratingAvailable);
        result = false;
    }
    dayFigures_.reset();
    weekDayLists_.clear();
    return ReleaseWorkfile() && result;
}

bool clsHRMFC023::GenerateAvailable() {
    Component& component = ThisComponent();
    const analysis::AnalysisCriteria& criteria = ReportCriteria();
    mStatement = BuildAvailableEmployeeSQL(criteria);
    support::ScopedRecordset employees(component);
    employees.OpenReadOnly(mStatement);
    if (employees.Empty()) return true;
    employees->MoveLast();
    InitialiseProgress(static_cast<std::int32_t>(employees->RecordCount() + 1));
    employees->MoveFirst();
    IncrementProgress();
    std::vector<std::string> numbers;
    for (; !employees->IsEOF(); employees->MoveNext())
        numbers.push_back(OrlanShared::modStringHandler::NzString((*employees)["Employee Number"].Value()));
    employees->MoveFirst();
    StartDayFigures(std::move(numbers));

    support::CommittedStep step(*component.connection);
    OpenWorkfile();
    for (; !employees->IsEOF(); employees->MoveNext()) {
        const std::string number = orlan::CStr((*employees)["Employee Number"].Value());
        const std::string name = OrlanShared::modStringHandler::NzString((*employees)["EmployeeName"].Value());
        mStatement = BuildAvailableWeeksSQL(criteria, *employees);
        support::ScopedRecordset weeks(component);
        weeks.OpenReadOnly(mStatement);
        for (; !weeks->IsEOF(); weeks->MoveNext()) {
            const orlan::Date weekEndDate = orlan::CDate((*weeks)["Week End Date"].Value());
            mdblAvailableDayHours.fill(0);
            LoadAvailableDayHours(weekEndDate, number);
            AddAvailableHoursRow(weekEndDate, number, name);
        }
        IncrementProgress();
        // A cancelled pass keeps the rows it finished.
        if (mbooCancelProcessing) {
            step.Commit();
            return false;
        }
    }
    WriteWorkRows();
    step.Commit();
    orlan::ui::DoEvents();
    return true;
}

orlan::data::Statement clsHRMFC023::BuildAvailableEmployeeSQL(const analysis::AnalysisCriteria& criteria) {
    const std::string view = utilisationwork::kAvailabilityView;
    std::string sql = "SELECT DISTINCT EMPLOYEE.\"Employee Number\", " + analysis::EmployeeNameExpression() +
                      " AS EmployeeName, " + view + ".CompanyID, " + view + ".SupplierCode "
                      "FROM EMPLOYEE INNER JOIN " + view + " ON EMPLOYEE.\"Employee Number\" = " + view +
                      ".EmployeeNumber LEFT JOIN Supplier ON " + view + ".SupplierCode = Supplier.SupplierCode AND " +
                      view + ".CompanyID = Supplier.CompanyID INNER JOIN Company ON " + view +
                      ".CompanyID = Company.CompanyID WHERE ";
    std::vector<orlan::data::Statement> conditions = CompanyEmployeeConditions(criteria);
    if (criteria.consolidatedSupplierAnalysis)
        conditions.push_back({SupplierAnalysisCondition(), {}});
    else if (!criteria.supplierCode.empty())
        conditions.push_back({"(" + view + ".SupplierCode = ? AND " + view + ".CompanyID = ?)",
                              {criteria.supplierCode, criteria.supplierCodeCompanyID}});
    conditions.push_back(
        utilisationwork::AvailabilityOverlap(orlan::CDate(criteria.beginDate), orlan::CDate(criteria.endDate)));
    orlan::data::Statement statement{sql, {}};
    return statement.Add(utilisationwork::JoinConditions(conditions))
        .Add(" ORDER BY EMPLOYEE.\"Employee Number\", " + view + ".CompanyID");
}

orlan::data::Statement clsHRMFC023::BuildAvailableWeeksSQL(const analysis::AnalysisCriteria& criteria,
                                                           orlan::data::Recordset& employee) {
    orlan::data::Statement statement{
        "SELECT DISTINCT WEEKENDDAYS.\"Week End Date\" FROM WeekEndTimeControl "
        "INNER JOIN WEEKS ON WeekEndTimeControl.wetcWeekEndDate = WEEKS.\"Week End Date\" "
        "INNER JOIN WEEKENDDAYS ON WEEKS.\"Week End Date\" = WEEKENDDAYS.\"Week End Date\" "
        "INNER JOIN Company ON WeekEndTimeControl.wetcCompanyID = Company.CompanyID WHERE "
        "WeekEndTimeControl.wetcEmployeeNumber = ? AND WeekEndTimeControl.wetcCompanyID = ? "
        "AND WEEKENDDAYS.Days >= ? AND WEEKENDDAYS.Days <= ?",
        {orlan::CStr(employee["Employee Number"].Value()), orlan::CLng(employee["CompanyID"].Value()),
         orlan::CDate(criteria.beginDate).DatePart(), orlan::CDate(criteria.endDate).DatePart()}};
    const Variant supplier = employee["SupplierCode"].Value();
    if (!OrlanShared::modStringHandler::IsNullOrEmpty(supplier))
        statement.Add(" AND WeekEndTimeControl.wetcSupplierCode = ?", {orlan::CStr(supplier)});
    return statement.Add(" ORDER BY WEEKENDDAYS.\"Week End Date\"");
}

void clsHRMFC023::LoadAvailableDayHours(orlan::Date weekEndDate, const std::string& employeeNumber) {
    Component& component = ThisComponent();
    try {
        const analysis::AnalysisCriteria& criteria = ReportCriteria();
        const orlan::Date begin = orlan::CDate(criteria.beginDate);
        const orlan::Date end = orlan::CDate(criteria.endDate);
        mStatement = {"SELECT WEEKENDDAYS.Days FROM WEEKENDDAYS WHERE WEEKENDDAYS.\"Week End Date\" = ? "
                      "ORDER BY WEEKENDDAYS.Days",
                      {weekEndDate.DatePart()}};
        // Every employee has the same weeks: each is read once in the pass.
        auto week = weekDayLists_.find(weekEndDate.Serial());
        if (week == weekDayLists_.end()) {
            std::vector<orlan::Date> read;
            support::ScopedRecordset days(component);
            days.OpenReadOnly(mStatement);
            for (; !days->IsEOF(); days->MoveNext()) read.push_back(orlan::CDate((*days)["Days"].Value()));
            week = weekDayLists_.emplace(weekEndDate.Serial(), std::move(read)).first;
        }
        std::size_t d = 1;
        for (const orlan::Date day : week->second) {
            if (d > 7)
                orlan::Raise(9, messages::kWeekHasMoreDays + orlan::Format(weekEndDate, "yyyy-mm-dd") + ".");
            double available = 0, actual = 0;
            if (begin <= day && day <= end) {
                if (const CapacityPlanner::EmployeeDayHours* figures = DayFiguresOf(false, employeeNumber, day))
                    available = figures->available;
                else
                    mobjUtilisation->pGetAvailableHoursForEmployeeByDate(CapacityPlanner::ByDAYSHEETDETAIL,
                                                                         employeeNumber, day, day, available, actual);
            }
            mdblAvailableDayHours[d++] = available;
        }
    } catch (...) {
        ReportFailure("-V02", messages::kErrorLoadingAvailable);
    }
}

void clsHRMFC023::AddAvailableHoursRow(orlan::Date weekEndDate, const std::string& employeeNumber,
                                       const std::string& employeeName) {
    try {
        OrlanShared::support::NamedRow row;
        SetCommonColumns(row, weekEndDate, employeeNumber, 1, analysis::kAvailable, messages::kSectionAvailable);
        double total = 0;
        for (std::size_t d = 1; d <= 7; ++d) total += mdblAvailableDayHours[d];
        SetDayColumns(row, mdblAvailableDayHours, total);
        row["wktrEmployeeName"] = Variant(employeeName);
        AddWorkRow(row, "-V03", messages::kErrorAddingToWorkfile, true);
    } catch (...) {
        ReportFailure("-V03", messages::kErrorAddingToWorkfile, true);
    }
}

}  // namespace AnalyticsBuilder
