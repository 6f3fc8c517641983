// Sections 13 "Actual" and 2 "Forecast": one row per timesheet (or
// forecast) line of an employee week with the hours of its days, and the
// week's category rows. The two passes differ only in their source rows.
#include <vector>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "AnalysisSupport.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/LineWeeks.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace analysis = timesheetanalysis;
using OrlanShared::Component;
using orlan::Variant;

namespace {

constexpr analysis::DetailSection kActualSection{analysis::kActualLine,      messages::kSectionActual,
                                                     messages::kSectionActual,  "-A01",
                                                     messages::kErrorGeneratingActual, "-A02",
                                                     "DAYSHEETDETAIL"};
constexpr analysis::DetailSection kForecastSection{analysis::kForecastLine,     messages::kSectionForecast,
                                                       messages::kSectionForecast, "-F01",
                                                       messages::kErrorGeneratingForecast, "-F02",
                                                       "ForecastTimesheetDetail"};

// The condition the lines of a pass end with: their week, whose value each read adds last.
std::string OfTheWeek(const std::string& table) { return "(" + table + ".\"Week End Date\" = ?)"; }

// A line without a service.
constexpr const char* kLineWithoutService = "~~~~~~~~";

std::string DetailOrder(const std::string& table) {
    return " ORDER BY " + table + ".\"Week End Date\", " + table + ".\"Employee Number\", " + table +
           ".\"Item Number\", CASE WHEN " + table + ".ServiceChargeBasis IS NULL THEN 0 ELSE 1 END, " + table +
           ".ServiceChargeBasis, " + table + ".\"Todays Date\"";
}

// What the pass takes of a line: its key, what its row shows and the day's figures.
std::string DetailColumns(const std::string& table) {
    std::string columns = "SELECT ";
    for (const char* column : {"\"Week End Date\"", "\"Employee Number\"", "\"Item Number\"", "\"Todays Date\"",
                               "\"Project Code\"", "ServiceID", "ServiceItemNumber", "Activity", "\"Work Type\"",
                               "\"Work Id\"", "Billable", "ServiceChargeBasis", "Hours", "ExcludeFromCapacity"})
        columns += table + "." + column + ", ";
    return columns + analysis::EmployeeNameExpression() +
           " AS EmployeeName, PROJECT.\"Project Title\", CUSTOMER.\"Customer Code\", CUSTOMER.\"Customer Name\", "
           "SERVICES.Description AS ServiceDescription, WORKTYPES.\"Work Type Description\" ";
}

struct AnalysisCategoryRow {
    std::int16_t forecastSection, actualSection;
    const char* name;
    const char* step;
    const char* phrase;
};
constexpr AnalysisCategoryRow kAnalysisCategoryRows[4] = {
    {analysis::kForecastBillableTM, analysis::kActualBillableTM, messages::kSectionBillableTM, "-C02",
     messages::kCategoryBillableTM},
    {analysis::kForecastBillableTM + 1, analysis::kActualBillableTM + 1, messages::kSectionBillableAgreedCharge,
     "-C03", messages::kCategoryBillableAgreedCharge},
    {analysis::kForecastBillableTM + 2, analysis::kActualBillableTM + 2, messages::kSectionNonBillable, "-C04",
     messages::kCategoryNonBillable},
    {analysis::kForecastBillableTM + 3, analysis::kActualBillableTM + 3, messages::kSectionExcludeFromCapacity,
     "-C05", messages::kCategoryExcludeFromCapacity},
};

}  // namespace

bool clsHRMFC023::pGenerateWorkfileActual() {
    try {
        return GenerateDetailSection(kActualSection, BuildActualHoursSQL());
    } catch (...) {
        ReportFailure(kActualSection.generateStep, kActualSection.generateText);
        return false;
    }
}

bool clsHRMFC023::pGenerateWorkfileForecast() {
    try {
        return GenerateDetailSection(kForecastSection, BuildForecastHoursSQL());
    } catch (...) {
        ReportFailure(kForecastSection.generateStep, kForecastSection.generateText);
        return false;
    }
}

orlan::data::Statement clsHRMFC023::BuildActualHoursSQL() {
    const analysis::AnalysisCriteria& criteria = ReportCriteria();
    if (!mobjTimesheetApproval) orlan::Raise(91, "The report was not initialised.");
    std::string sql =
        "FROM DAYSHEETDETAIL "
        "INNER JOIN DAYSHEETHEADER ON DAYSHEETHEADER.\"Employee Number\" = DAYSHEETDETAIL.\"Employee Number\" "
        "AND DAYSHEETHEADER.\"Week End Date\" = DAYSHEETDETAIL.\"Week End Date\" "
        "INNER JOIN EMPLOYEE ON EMPLOYEE.\"Employee Number\" = DAYSHEETHEADER.\"Employee Number\" "
        "INNER JOIN PROJECT ON PROJECT.\"Project Code\" = DAYSHEETDETAIL.\"Project Code\" "
        "INNER JOIN CUSTOMER ON PROJECT.CompanyID = CUSTOMER.CompanyID "
        "AND PROJECT.\"Customer Code\" = CUSTOMER.\"Customer Code\" "
        "LEFT JOIN SERVICES ON DAYSHEETDETAIL.ServiceID = SERVICES.ServiceID "
        "INNER JOIN TimesheetAppProStages ON DAYSHEETDETAIL.TimeApprovalChargeProcessID = TimesheetAppProStages.tiasProcessID "
        "AND DAYSHEETDETAIL.TimeApprovalChargeStageID = TimesheetAppProStages.tiasProcessStageID "
        "INNER JOIN TimesheetAppPro ON TimesheetAppPro.tiapProcessID = TimesheetAppProStages.tiasProcessID "
        "AND TimesheetAppPro.tiapProcessType = TimesheetAppProStages.tiasProcessType "
        "LEFT JOIN WORKTYPES ON DAYSHEETDETAIL.\"Work Type\" = WORKTYPES.\"Work Type\" "
        "INNER JOIN Company ON DAYSHEETDETAIL.EmployeeCompanyID = Company.CompanyID "
        "INNER JOIN WeekEndTimeControl ON DAYSHEETHEADER.\"Employee Number\" = WeekEndTimeControl.wetcEmployeeNumber "
        "AND DAYSHEETHEADER.\"Week End Date\" = WeekEndTimeControl.wetcWeekEndDate "
        "LEFT JOIN Supplier ON WeekEndTimeControl.wetcCompanyID = Supplier.CompanyID "
        "AND WeekEndTimeControl.wetcSupplierCode = Supplier.SupplierCode WHERE ";
    const std::vector<orlan::data::Statement> employee = CompanyEmployeeConditions(criteria);
    std::vector<orlan::data::Statement> conditions{
        employee[0],
        {"TimesheetAppProStages.tiasProcessType = ?", {mobjTimesheetApproval->pChargeProcessType()}},
        employee[1], employee[2]};
    if (criteria.consolidatedSupplierAnalysis)
        conditions.push_back({SupplierAnalysisCondition(), {}});
    else if (!criteria.supplierCode.empty())
        conditions.push_back({"(WeekEndTimeControl.wetcSupplierCode = ? AND WeekEndTimeControl.wetcCompanyID = ?)",
                              {criteria.supplierCode, criteria.supplierCodeCompanyID}});
    if (options_.reportActualHours == 1) conditions.push_back({"(TimesheetAppProStages.tiasProcessIsPosted <> 0)", {}});
    conditions.push_back({OfTheWeek("DAYSHEETDETAIL"), {}});
    mStatement = {sql, {}};
    mStatement.Add(utilisationwork::JoinConditions(conditions));
    return mStatement;
}

orlan::data::Statement clsHRMFC023::BuildForecastHoursSQL() {
    const analysis::AnalysisCriteria& criteria = ReportCriteria();
    const std::string view = utilisationwork::kAvailabilityView;
    std::string sql =
        "FROM ForecastTimesheetDetail "
        "INNER JOIN PROJECT ON PROJECT.\"Project Code\" = ForecastTimesheetDetail.\"Project Code\" "
        "INNER JOIN CUSTOMER ON PROJECT.CompanyID = CUSTOMER.CompanyID "
        "AND PROJECT.\"Customer Code\" = CUSTOMER.\"Customer Code\" "
        "LEFT JOIN SERVICES ON ForecastTimesheetDetail.ServiceID = SERVICES.ServiceID "
        "INNER JOIN ForecastTimesheetHeader ON ForecastTimesheetDetail.\"Week End Date\" = ForecastTimesheetHeader.\"Week End Date\" "
        "AND ForecastTimesheetDetail.\"Employee Number\" = ForecastTimesheetHeader.\"Employee Number\" "
        "INNER JOIN EMPLOYEE ON ForecastTimesheetHeader.\"Employee Number\" = EMPLOYEE.\"Employee Number\" "
        "LEFT JOIN WORKTYPES ON ForecastTimesheetDetail.\"Work Type\" = WORKTYPES.\"Work Type\" "
        "INNER JOIN Company ON ForecastTimesheetDetail.EmployeeCompanyID = Company.CompanyID WHERE ";
    const std::vector<orlan::data::Statement> employee = CompanyEmployeeConditions(criteria);
    std::vector<orlan::data::Statement> conditions{employee[0], employee[1], employee[2]};
    // The employee's supplier comes from its availability periods; a test of
    // existence, so that an employee with several periods counts each day once.
    const std::string periodsOfEmployee = "SELECT 1 FROM " + view + " LEFT JOIN Supplier ON " + view +
                                          ".SupplierCode = Supplier.SupplierCode AND " + view +
                                          ".CompanyID = Supplier.CompanyID WHERE " + view +
                                          ".EmployeeNumber = EMPLOYEE.\"Employee Number\" AND ";
    if (criteria.consolidatedSupplierAnalysis)
        conditions.push_back({"EXISTS (" + periodsOfEmployee + "(" + SupplierAnalysisCondition() + "))", {}});
    else if (!criteria.supplierCode.empty())
        conditions.push_back({"EXISTS (" + periodsOfEmployee + view + ".SupplierCode = ? AND " + view + ".CompanyID = ?)",
                              {criteria.supplierCode, criteria.supplierCodeCompanyID}});
    conditions.push_back({OfTheWeek("ForecastTimesheetDetail"), {}});
    mStatement = {sql, {}};
    mStatement.Add(utilisationwork::JoinConditions(conditions));
    return mStatement;
}

bool clsHRMFC023::GenerateDetailSection(const analysis::DetailSection& section,
                                        const orlan::data::Statement& lines) {
    Component& component = ThisComponent();
    loadedWeekEnd_.reset();
    bool result = false;
    try {
        const analysis::AnalysisCriteria& criteria = ReportCriteria();
        const orlan::Date begin = orlan::CDate(criteria.beginDate).DatePart();
        const orlan::Date end = orlan::CDate(criteria.endDate).DatePart();
        // The lines are read a week at a time, in the order of the pass: it
        // holds one week's lines, never the range's. A week is named alone,
        // its days tested here: a server that is told both a line's day and
        // its week takes them for unrelated and expects almost none of a
        // month's lines, and then joins them one by one.
        const std::string week = std::string(section.table) + ".\"Week End Date\"";
        mStatement = "SELECT DISTINCT " + week + " AS WeekEndDate FROM " + section.table + " WHERE " +
                     OrlanShared::support::WeeksOfDays(std::string(section.table) + ".", begin, end) + " ORDER BY " +
                     week;
        std::vector<orlan::Date> weeks;
        {
            support::ScopedRecordset read(component);
            read.OpenReadOnly(mStatement);
            for (; !read.Empty() && !read->IsEOF(); read->MoveNext())
                weeks.push_back(orlan::CDate((*read)["WeekEndDate"].Value()));
        }
        const auto ofWeek = [&](const std::string& columns, orlan::Date weekEnd) {
            orlan::data::Statement statement = columns + lines;
            statement.parameters.emplace_back(weekEnd);
            return statement;
        };
        // The lines counted for the progress bar, without reading them.
        long count = 0;
        for (const orlan::Date weekEnd : weeks) {
            mStatement = ofWeek("SELECT COUNT(*) AS Lines ", weekEnd);
            support::ScopedRecordset counted(component);
            counted.OpenReadOnly(mStatement);
            count += orlan::CLng((*counted)["Lines"].Value());
        }
        if (count == 0) return true;
        InitialiseProgress(static_cast<std::int32_t>(count + 1));
        IncrementProgress();
        ClearLineDayArrays();
        ClearCategoryDayArrays();

        support::CommittedStep step(*component.connection);
        OpenWorkfile();
        bool first = true;
        bool cancelled = false;
        for (const orlan::Date weekEnd : weeks) {
            mStatement = ofWeek(DetailColumns(section.table), weekEnd) + DetailOrder(section.table);
            support::ScopedRecordset source(component);
            source.OpenReadOnly(mStatement);
            for (; !source->IsEOF(); source->MoveNext()) {
                IncrementProgress();
                const double day = orlan::CDate((*source)["Todays Date"].Value()).Serial();
                if (day < begin.Serial() || day > end.Serial()) continue;
                if (first) {
                    SetLineKey(*source);
                    mdteCategoryWeekEndDate = line_.weekEndDate;
                    mstrCategoryEmployeeNumber = line_.employeeNumber;
                    first = false;
                }
                if (LineKeyChanged(*source)) {
                    AddDetailHoursRow(section);
                    SetLineKey(*source);
                    ClearLineDayArrays();
                }
                if (WeekKeyChanged(*source)) {
                    AddCategoryTotals(section.word);
                    mdteCategoryWeekEndDate = orlan::CDate((*source)["Week End Date"].Value());
                    mstrCategoryEmployeeNumber = orlan::CStr((*source)["Employee Number"].Value());
                    ClearCategoryDayArrays();
                }
                TakeDetailDay(*source);
                if (mbooCancelProcessing) {
                    cancelled = true;
                    break;
                }
            }
            if (cancelled) break;
        }
        if (!cancelled) {
            // A range whose lines all fell outside its days, or went since they were counted, adds nothing.
            if (!first) {
                AddDetailHoursRow(section);
                AddCategoryTotals(section.word);
            }
            orlan::ui::DoEvents();
            result = true;
        }
        WriteWorkRows();
        step.Commit();
    } catch (...) {
        ReportFailure(section.generateStep, section.generateText);
        result = false;
    }
    return ReleaseWorkfile() && result;
}

void clsHRMFC023::SetLineKey(orlan::data::Recordset& source) {
    namespace text = OrlanShared::modStringHandler;
    line_.weekEndDate = orlan::CDate(source["Week End Date"].Value());
    line_.employeeNumber = orlan::CStr(source["Employee Number"].Value());
    line_.itemNumber = orlan::CLng(source["Item Number"].Value());
    LoadWeekDays(line_.weekEndDate);
    line_.projectCode = text::NzString(source["Project Code"].Value());
    line_.serviceID = source["ServiceID"].Value();
    line_.serviceItemNumber = source["ServiceItemNumber"].Value();
    line_.activity = source["Activity"].Value();
    line_.workType = source["Work Type"].Value();
    line_.workId = source["Work Id"].Value();
    line_.employeeName = text::NzString(source["EmployeeName"].Value());
    line_.projectTitle = text::NzString(source["Project Title"].Value());
    line_.customerName = text::NzString(source["Customer Name"].Value());
    line_.customerCode = text::NzString(source["Customer Code"].Value());
    const bool noService = !line_.serviceID.IsNull() && orlan::CStr(line_.serviceID) == kLineWithoutService;
    line_.serviceDescription = noService ? std::string() : text::NzString(source["ServiceDescription"].Value());
    line_.workTypeDescription = text::NzString(source["Work Type Description"].Value());
}

bool clsHRMFC023::LineKeyChanged(orlan::data::Recordset& source) const {
    return orlan::CDate(source["Week End Date"].Value()) != line_.weekEndDate ||
           orlan::CStr(source["Employee Number"].Value()) != line_.employeeNumber ||
           orlan::CLng(source["Item Number"].Value()) != line_.itemNumber;
}

bool clsHRMFC023::WeekKeyChanged(orlan::data::Recordset& source) const {
    return orlan::CDate(source["Week End Date"].Value()) != mdteCategoryWeekEndDate ||
           orlan::CStr(source["Employee Number"].Value()) != mstrCategoryEmployeeNumber;
}

void clsHRMFC023::TakeDetailDay(orlan::data::Recordset& source) {
    const orlan::Date day = orlan::CDate(source["Todays Date"].Value());
    for (std::size_t d = 1; d <= 7; ++d) {
        if (mdteWeekDays[d] != day) continue;
        // A Null flag or hours fail the section rather than count as nothing.
        const bool billable = orlan::CBool(source["Billable"].Value());
        const std::string basis = OrlanShared::modStringHandler::NzString(source["ServiceChargeBasis"].Value());
        const double hours = orlan::CDbl(source["Hours"].Value());
        const bool excluded = orlan::CBool(source["ExcludeFromCapacity"].Value());
        mbooDayBillable[d] = billable;
        mstrDayServiceChargeBasis[d] = basis;
        mdblDayHours[d] = hours;
        mbooDayExcludeFromCapacity[d] = excluded;
        if (billable && basis == "TM") categoryHours_[analysis::kBillableTM][d] += hours;
        if (billable && basis == "AC") categoryHours_[analysis::kBillableAgreedCharge][d] += hours;
        if (!billable) categoryHours_[analysis::kNonBillable][d] += hours;
        if (excluded) categoryHours_[analysis::kExcludeFromCapacity][d] += hours;
    }
}

void clsHRMFC023::AddDetailHoursRow(const analysis::DetailSection& section) {
    static const char* const kBillableColumns[8] = {nullptr,         "wktrBillable1", "wktrBillable2", "wktrBillable3",
                                                    "wktrBillable4", "wktrBillable5", "wktrBillable6", "wktrBillable7"};
    static const char* const kBasisColumns[8] = {
        nullptr,                   "wktrServiceChargeBasis1", "wktrServiceChargeBasis2", "wktrServiceChargeBasis3",
        "wktrServiceChargeBasis4", "wktrServiceChargeBasis5", "wktrServiceChargeBasis6", "wktrServiceChargeBasis7"};
    try {
        OrlanShared::support::NamedRow row;
        SetCommonColumns(row, line_.weekEndDate, line_.employeeNumber, line_.itemNumber, section.sectionID,
                         section.sectionName);
        row["wktrProjectCode"] = Variant(line_.projectCode);
        row["wktrServiceID"] = line_.serviceID;
        row["wktrServiceItemNumber"] = line_.serviceItemNumber;
        row["wktrActivity"] = line_.activity;
        row["wktrWorkType"] = line_.workType;
        row["wktrWorkId"] = line_.workId;
        row["wktrWorkTypeDescription"] = Variant(line_.workTypeDescription);
        double total = 0;
        bool excluded = false;
        for (std::size_t d = 1; d <= 7; ++d) {
            total += mdblDayHours[d];
            excluded = excluded || mbooDayExcludeFromCapacity[d];
            row[kBillableColumns[d]] = Variant(mbooDayBillable[d]);
            row[kBasisColumns[d]] = Variant(mstrDayServiceChargeBasis[d]);
        }
        SetDayColumns(row, mdblDayHours, total);
        row["wktrEmployeeName"] = Variant(line_.employeeName);
        row["wktrProjectTitle"] = Variant(line_.projectTitle);
        row["wktrCustomerName"] = Variant(line_.customerName);
        row["wktrCustomerCode"] = Variant(line_.customerCode);
        row["wktrServiceDescription"] = Variant(line_.serviceDescription);
        row["wktrExcludeFromCapacity"] = Variant(excluded);
        AddWorkRow(row, section.addStep, messages::kErrorAddingToWorkfile);
    } catch (...) {
        ReportFailure(section.addStep, messages::kErrorAddingToWorkfile);
    }
}

bool clsHRMFC023::AddCategoryTotals(const char* sectionWord) {
    // A week's category rows stand in order: after a refused one, the week has none of the rest.
    ++categoryWeeks_;
    for (int category = analysis::kBillableTM; category <= analysis::kExcludeFromCapacity; ++category)
        if (!AddCategoryRow(sectionWord, category)) return false;
    return true;
}

bool clsHRMFC023::AddCategoryRow(const char* sectionWord, int category) {
    const AnalysisCategoryRow& kind = kAnalysisCategoryRows[category];
    const bool forecast = std::string(sectionWord) == messages::kSectionForecast;
    try {
        const DayValues& days = categoryHours_[static_cast<std::size_t>(category)];
        OrlanShared::support::NamedRow row;
        SetCommonColumns(row, mdteCategoryWeekEndDate, mstrCategoryEmployeeNumber, 1,
                         forecast ? kind.forecastSection : kind.actualSection, kind.name);
        double total = 0;
        for (std::size_t d = 1; d <= 7; ++d) total += days[d];
        SetDayColumns(row, days, total);
        AddWorkRow(row, kind.step, std::string(messages::kErrorAddingCategory) + sectionWord + kind.phrase, false,
                   categoryWeeks_);
        return true;
    } catch (...) {
        ReportFailure(kind.step, std::string(messages::kErrorAddingCategory) + sectionWord + kind.phrase);
        return false;
    }
}

}  // namespace AnalyticsBuilder
