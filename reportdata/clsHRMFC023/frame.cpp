// The frame of the resource timesheet analysis: initialisation, the objects
// of other components, the criteria, the week's days, progress and the
// columns every row carries.
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "AnalysisSupport.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/PlanTimeUsage.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modReport.h"
#include "orlan/data/SqlText.h"
#include "orlan/ui/EventLog.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace analysis = timesheetanalysis;
using OrlanShared::Component;
using orlan::Variant;

namespace timesheetanalysis {

// Qualifies both columns with the work table's name, so the condition can also stand in a
// statement that joins other tables. The values are bound in the order of the placeholders, user
// first and then PID.
orlan::data::Statement LogonCondition(const Component& component) {
    return {std::string(kReportTable) + ".wktrSystemUserID = ? AND " + kReportTable + ".wktrSystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
}

// Binds the section ids instead of writing them into the text: sections 4 and 11 give "(?, ?)"
// with the parameters 4 and 11. The list needs at least one section, because an empty one yields
// just "()".
orlan::data::Statement SectionList(const std::vector<std::int16_t>& sections) {
    orlan::data::Statement list{"(", {}};
    for (std::size_t i = 0; i < sections.size(); ++i) list.Add(i ? ", ?" : "?", {sections[i]});
    return list.Add(")");
}

// The CASE makes the name Null as soon as one part is Null, however the database concatenates
// Nulls. First name "Ann" without a surname gives Null, not "Ann" with a trailing space.
std::string EmployeeNameExpression() {
    return "CASE WHEN EMPLOYEE.\"First Name\" IS NULL OR EMPLOYEE.Surname IS NULL THEN NULL ELSE " +
           orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) + " END";
}

}  // namespace timesheetanalysis

clsHRMFC023::clsHRMFC023() = default;

// The helper objects are dropped before the data access is released. The progress bar is shared,
// so the reset ends only this object's hold on it.
clsHRMFC023::~clsHRMFC023() {
    mobjProgressBar.reset();
    mobjMSPPlanTime.reset();
    mobjUtilisation.reset();
    mobjTimesheetApproval.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// Initialize has to come first, since the closing ClearTimesheetReportWorkfile builds its
// condition from the component's user and PID. The calling object's id is kept because
// LoadReportCriteria looks up the saved selection by it.
void clsHRMFC023::pInitializeHRMFC023(const OrlanShared::CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    CreateTimesheetApproval();
    CreateUtilisation();
    CreateMSPPlanTime();
    // A new run reads the criteria the front-end saved for it.
    mbolCriteriaLoaded = false;
    criteria_.reset();
    ClearTimesheetReportWorkfile();
}

void clsHRMFC023::CreateTimesheetApproval() {
    mobjTimesheetApproval.reset();
    // The object is initialised in a local and moved to the member afterwards. If initialising
    // throws, the member stays empty instead of holding a half-prepared object; the other two
    // Create methods work the same way.
    auto approval = std::make_unique<HoursCapture::clsTimesheetApproval>();
    approval->pInitializeTimesheetApproval(ComponentContext(true));
    mobjTimesheetApproval = std::move(approval);
}

void clsHRMFC023::CreateUtilisation() {
    mobjUtilisation.reset();
    auto utilisation = std::make_unique<CapacityPlanner::clsUtilisation>();
    utilisation->pInitializeUtilisation(utilisationwork::CapacityServiceContext(false));
    mobjUtilisation = std::move(utilisation);
}

void clsHRMFC023::CreateMSPPlanTime() {
    mobjMSPPlanTime.reset();
    // Without the plans loaded the report goes on; the plan operations say so.
    auto planTime = OrlanShared::CreatePlanTimeUsage();
    // The member stays empty here, which pGenerateWorkfilePlanAssignments later answers with error
    // 91.
    if (!planTime) return;
    planTime->pInitializeMSPPlanTime(utilisationwork::CapacityServiceContext(false));
    mobjMSPPlanTime = std::move(planTime);
}

// Deletes only the rows of this user and PID, so the rows that other logons have in the same table
// stay.
void clsHRMFC023::ClearTimesheetReportWorkfile() {
    Component& component = ThisComponent();
    mStatement = {std::string("DELETE FROM ") + analysis::kReportTable + " WHERE ", {}};
    mStatement.Add(analysis::LogonCondition(component));
    OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters);
}

void clsHRMFC023::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) {
    mobjProgressBar = std::move(objProgressBar);
}

// Only sets a flag. The loops over the records test it after each row, so a pass ends at its next
// row and not inside this call.
void clsHRMFC023::pbooCancelProcessing(bool booCancelProcessing) {
    mbooCancelProcessing = booCancelProcessing;
    orlan::ui::DoEvents();
}

void clsHRMFC023::LoadReportCriteria() {
    Component& component = ThisComponent();
    // Set before the read, so a selection that is missing or fails to load is not read again for
    // each caller. pInitializeHRMFC023 clears the flag for the next run.
    mbolCriteriaLoaded = true;
    criteria_.reset();
    support::ScopedRecordset row(component);
    row.Ptr() = OrlanShared::modMainMenu::GetMainMenu(component, mstrCallingObjectID);
    if (row.Ptr() && !row->IsEOF()) {
        // Filled in a local first: if one of the conversions below throws, criteria_ stays empty
        // rather than half filled.
        auto criteria = std::make_unique<analysis::AnalysisCriteria>();
        criteria->employees = utilisationwork::ReadEmployeeCriteria(*row);
        criteria->beginDate = (*row)["BeginDate"].Value();
        criteria->endDate = (*row)["EndDate"].Value();
        const Variant supplierAnalysis = (*row)["ConsolidatedSupplierAnalysis"].Value();
        criteria->consolidatedSupplierAnalysis = !supplierAnalysis.IsNull() && orlan::CBool(supplierAnalysis);
        const Variant supplier = (*row)["SupplierCode"].Value();
        // Both Null and the text of eight exclamation marks leave supplierCode as it was
        // constructed, so neither is passed on as a supplier's code.
        if (!supplier.IsNull() && orlan::CStr(supplier) != "!!!!!!!!") criteria->supplierCode = orlan::CStr(supplier);
        const Variant supplierCompany = (*row)["SupplierCodeCompanyID"].Value();
        criteria->supplierCodeCompanyID = supplierCompany.IsNull() ? 0 : orlan::CLng(supplierCompany);
        criteria_ = std::move(criteria);
    }
    // Runs even when no row was found, because the texts come from options_ and not from the saved
    // criteria.
    BuildSectionOptionsText();
}

// Loads on first use. Without a criteria row every call raises error 5, so callers never receive
// an empty reference; the reference stays valid until the criteria are loaded again or reset.
const analysis::AnalysisCriteria& clsHRMFC023::ReportCriteria() {
    if (!mbolCriteriaLoaded) LoadReportCriteria();
    if (!criteria_) orlan::Raise(5, messages::kCriteriaMissing);
    return *criteria_;
}

// Joins the chosen words with commas: with only sectAvail and sectPlan set, the section text is
// "Availability, Plan". With nothing chosen a text is empty. SetCommonColumns copies these texts
// into each row, so they must be built before rows are added.
void clsHRMFC023::BuildSectionOptionsText() {
    const auto list = [](std::initializer_list<std::pair<bool, const char*>> words) {
        std::string text;
        for (const auto& [chosen, word] : words)
            if (chosen) text += (text.empty() ? "" : ", ") + std::string(word);
        return text;
    };
    mstrSectionOptionsText = list({{options_.sectAvail, "Availability"},
                                   {options_.sectFcast, "Forecast"},
                                   {options_.sectPlan, "Plan"},
                                   {options_.sectAct, "Actual"}});
    mstrSummaryOptionsText = list({{options_.sumFcast, "Forecast"}, {options_.sumAct, "Actual"}});
    mstrDailyOptionsText = list({{options_.dailyFcast, "Forecast"}, {options_.dailyAct, "Actual"}});
}

// Reports a failure and returns normally, so the caller goes on with whatever days were read. Code
// that needs the error itself calls WeekDaysOf.
void clsHRMFC023::LoadWeekDays(orlan::Date weekEndDate) {
    try {
        WeekDaysOf(weekEndDate);
    } catch (...) {
        ReportFailure("-C01", messages::kErrorLoadingWeekEndDays);
    }
}

// Days sit at indexes 1 to 7 in date order and index 0 is unused. A week with fewer days leaves
// default dates at the end. The result refers to the member array, so a call for another week
// overwrites it.
const std::array<orlan::Date, 8>& clsHRMFC023::WeekDaysOf(orlan::Date weekEndDate) {
    // The lines of one week follow each other: its days are read once.
    if (loadedWeekEnd_ && *loadedWeekEnd_ == weekEndDate) return mdteWeekDays;
    Component& component = ThisComponent();
    mdteWeekDays.fill(orlan::Date());
    // Forgotten before the query and set again only after the last day is read, so a read that
    // fails halfway is never taken for a loaded week.
    loadedWeekEnd_.reset();
    mStatement = {"SELECT WEEKENDDAYS.Days FROM WEEKENDDAYS WHERE WEEKENDDAYS.\"Week End Date\" = ? "
                  "ORDER BY WEEKENDDAYS.Days",
                  {weekEndDate.DatePart()}};
    support::ScopedRecordset days(component);
    days.OpenReadOnly(mStatement);
    std::size_t d = 1;
    for (; !days->IsEOF(); days->MoveNext(), ++d) {
        // An eighth day would be written past the end of the eight-element array, so it raises
        // error 9 before the assignment.
        if (d > 7) orlan::Raise(9, messages::kWeekHasMoreDays + orlan::Format(weekEndDate, "yyyy-mm-dd") + ".");
        mdteWeekDays[d] = orlan::CDate((*days)["Days"].Value());
    }
    loadedWeekEnd_ = weekEndDate;
    return mdteWeekDays;
}

void clsHRMFC023::ClearLineDayArrays() {
    mdblDayHours.fill(0);
    mbooDayBillable.fill(false);
    mstrDayServiceChargeBasis.fill(std::string());
    mbooDayExcludeFromCapacity.fill(false);
}

void clsHRMFC023::ClearCategoryDayArrays() {
    for (DayValues& category : categoryHours_) category.fill(0);
}

void clsHRMFC023::InitialiseProgress(std::int32_t count) {
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, count);
}

// Without a progress bar this returns before DoEvents, so waiting events are handled here only
// when a bar is set.
void clsHRMFC023::IncrementProgress() {
    if (!mobjProgressBar) return;
    mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

// Many columns carry a value their name does not suggest, such as sectFcast in wktrPrintActivity.
// Whatever reads the rows depends on this mapping, so change both together. sectAvail and sectPlan
// have no flag column and appear only in the text of wktrCustomerReference.
void clsHRMFC023::SetCommonColumns(OrlanShared::support::NamedRow& row, orlan::Date weekEndDate,
                                   const std::string& employeeNumber, std::int32_t itemNumber, std::int16_t sectionID,
                                   const std::string& sectionName) const {
    const Component& component = ThisComponent();
    row["wktrSystemUserID"] = Variant(component.vstrSystemUserID);
    row["wktrSystemPID"] = Variant(static_cast<std::int32_t>(component.vlngPID));
    row["wktrWeekEndDate"] = Variant(weekEndDate);
    row["wktrEmployeeNumber"] = Variant(employeeNumber);
    row["wktrItemNumber"] = Variant(itemNumber);
    row["wktrSectionID"] = Variant(sectionID);
    row["wktrSectionName"] = Variant(sectionName);
    row["wktrPrintActivity"] = Variant(options_.sectFcast);
    row["wktrPrintDays"] = Variant(options_.sectAct);
    row["wktrPrintChargeHours"] = Variant(options_.sumFcast);
    row["wktrPrintRatePerHour"] = Variant(options_.sumAct);
    row["wktrIncludeSignOff"] = Variant(options_.dailyFcast);
    row["wktrPrintCustomerReference"] = Variant(options_.dailyAct);
    row["wktrPageBreakEmployee"] = Variant(options_.pageBreakEmployee);
    row["wktrPageBreakEmployeeWeek"] = Variant(options_.pageBreakEmployeeWeek);
    row["wktrGrandTotalEmployee"] = Variant(options_.grandTotalEmployee);
    row["wktrFromUncommitted"] = Variant(options_.uncommittedFrom);
    row["wktrToUncommitted"] = Variant(options_.uncommittedTo);
    row["wktrFromOvercommitted"] = Variant(options_.overcommittedFrom);
    row["wktrToOvercommitted"] = Variant(options_.overcommittedTo);
    row["wktrFromUtilisation"] = Variant(options_.utilisationFrom);
    row["wktrToUtilisation"] = Variant(options_.utilisationTo);
    row["wktrCustomerQuoteNumber1"] = Variant(options_.actualUtilisationFrom);
    row["wktrCustomerQuoteNumber2"] = Variant(options_.actualUtilisationTo);
    // Only the value 1 selects the posted hours text; every other value selects the text for all
    // hours.
    row["wktrReportActualHours"] =
        Variant(std::string(options_.reportActualHours == 1 ? messages::kPostedHours : messages::kAllHours));
    row["wktrCustomerReference"] = Variant(mstrSectionOptionsText);
    // Daily words stand before the bar and summary words after it, for example "Forecast,
    // Actual|Forecast". The bar is written even when both sides are empty.
    row["wktrProjectCategoryName"] = Variant(mstrDailyOptionsText + "|" + mstrSummaryOptionsText);
}

// The total is stored as passed and not checked against the days. Index 0 has no column name, so
// the loop must start at 1.
void clsHRMFC023::SetDayColumns(OrlanShared::support::NamedRow& row, const DayValues& days, double total) const {
    static const char* const kDayColumns[8] = {nullptr,          "wktrDate1Hours", "wktrDate2Hours", "wktrDate3Hours",
                                               "wktrDate4Hours", "wktrDate5Hours", "wktrDate6Hours", "wktrDate7Hours"};
    for (std::size_t d = 1; d <= 7; ++d) row[kDayColumns[d]] = Variant(days[d]);
    row["wktrTotalHours"] = Variant(total);
}

void clsHRMFC023::OpenWorkfile() {
    // The table gives no column a default: a row's unset columns are Null
    // either way, and rows of every section go by one statement.
    workRows_ = std::make_unique<OrlanShared::support::RowInserts>(
        OrlanShared::support::RowInserts::EveryColumnOf(*ThisComponent().connection, analysis::kReportTable));
    // Lets the writer put its statement into mStatement, the one ReportFailure shows.
    workRows_->KeepStatementIn(mStatement);
    workRowReports_.clear();
    // The callback finds a refused row's step and text by its index, so workRowReports_ must hold
    // exactly one entry per added row, in the same order.
    workRows_->OnRowFailure([this](std::size_t row) {
        const WorkRowReport& report = workRowReports_[row];
        ReportFailure(report.step, report.text, report.logViolations);
    });
}

// Adding before OpenWorkfile raises error 91. The report entry is stored before the row is added,
// so it is already there if the writer refuses the row.
void clsHRMFC023::AddWorkRow(const OrlanShared::support::NamedRow& row, const char* step, std::string text,
                             bool logViolations, std::size_t group) {
    if (!workRows_) orlan::Raise(91, "The work table was not opened for adding rows.");
    workRowReports_.push_back({step, std::move(text), logViolations});
    workRows_->Add(row, group);
}

void clsHRMFC023::WriteWorkRows() {
    if (workRows_) workRows_->Write();
}

// Does not throw for a failed write: it logs the failure and returns false. With no writer open it
// returns true, so a pass that ended before OpenWorkfile may call it too.
bool clsHRMFC023::ReleaseWorkfile() {
    // What a pass that stopped early added is stored all the same; a row the
    // table refuses is reported by the writer.
    bool written = true;
    try {
        WriteWorkRows();
    } catch (...) {
        orlan::ui::WriteCaughtFailure("AnalyticsBuilder: the timesheet analysis rows could not be written");
        written = false;
    }
    workRows_.reset();
    workRowReports_.clear();
    return written;
}

// No error is passed in, so call this while the failure is being handled. The statement shown is
// whatever mStatement holds, which is why methods store their SQL there before running it.
void clsHRMFC023::ReportFailure(const char* step, const std::string& text, bool logViolations) {
    OrlanShared::modErrorHandler::ReportOptions options;
    options.logDuplicates = logViolations;
    OrlanShared::modErrorHandler::ReportCurrentError(
        ThisComponent(), support::Point(messages::kTimesheetAnalysisCode, step), text,
        orlan::data::ShownStatement(mStatement), options);
}

std::vector<orlan::data::Statement> clsHRMFC023::CompanyEmployeeConditions(const analysis::AnalysisCriteria& criteria) {
    const utilisationwork::EmployeeConditions conditions =
        utilisationwork::BuildEmployeeConditions(ThisComponent(), mstrCallingObjectID, criteria.employees);
    return {conditions.company, conditions.profitCentre, conditions.employee};
}

std::string clsHRMFC023::SupplierAnalysisCondition() {
    const Variant range = OrlanShared::modReport::GetConsolidatedSupplierAnalysisRange(
        ThisComponent(), mstrCallingObjectID, Variant(std::string()), "Supplier", "");
    // An Empty range is refused here, so it cannot reach the caller's SQL as an empty condition.
    if (range.IsEmpty()) orlan::Raise(5, "The supplier analysis range of the selection could not be read.");
    return orlan::CStr(range);
}

}  // namespace AnalyticsBuilder
