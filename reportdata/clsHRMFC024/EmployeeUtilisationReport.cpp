// The employee utilisation report: options, the run and the rows it writes.
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsHRMFC024.h"
#include "AnalyticsBuilder/messages.h"
#include "ColumnLayout.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"
#include "../utilisationwork/EmployeeWorkfile.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace work = utilisationwork;
namespace layout = employeeutilisation;
using OrlanShared::Component;
using orlan::Variant;

namespace {

constexpr const char* kEmployeeUtilisationTable = "wkEmployeeUtilisation";
// The error number of a condition the report reports itself.
constexpr long kEmployeeUtilisationConditionError = -2147221504;

// Options are kept as this text because the variance option is also written as text into the
// report criteria. OptionChosen compares with the same spelling, so the two must change together.
const char* OptionText(bool value) { return value ? "True" : "False"; }
// An option kept as text counts when the text reads back as True.
bool OptionChosen(const std::string& text) { return text == "True"; }

// Keeps "no value" apart from 0 in the work table: an empty figure is stored as Null, a calculated
// 0 as 0.
Variant FigureValue(const std::optional<double>& figure) { return figure ? Variant(*figure) : Variant::Null(); }

// A figure of 0 counts as not set, just like an empty one; WriteEmployeeRow uses this to decide
// whether an employee gets a row.
bool FigureSet(const std::optional<double>& figure) { return figure && *figure != 0; }

}  // namespace

clsHRMFC024::clsHRMFC024() : clsHRMFC024(CapacityPlannerFigures) {}

// The factory is only stored here. It is called in pInitializeHRMFC024, so no figures object
// exists until then.
clsHRMFC024::clsHRMFC024(FiguresFactory figures) : mobjFiguresFactory(std::move(figures)) {}

clsHRMFC024::~clsHRMFC024() {
    // Members would otherwise be destroyed after this body, that is after the data access is
    // released. The explicit resets put them before it.
    mobjProgressBar.reset();
    mobjUtilisation.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// Has to be called before each run: it stores the ID the criteria row is looked up by, creates the
// figures object and clears the work rows. The run does none of this itself and stops if the
// object is missing or the rows could not be cleared.
void clsHRMFC024::pInitializeHRMFC024(const OrlanShared::CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // Lets the old figures object go before the factory makes the new one; assignment alone would
    // have both alive for a moment.
    mobjUtilisation.reset();
    mobjUtilisation = mobjFiguresFactory(work::CapacityServiceContext(false));
    // Only the rows of this user and process ID are deleted, so other sessions keep theirs. The
    // result is kept, not acted on here; GenerateRows tests it.
    mbooWorkfileCleared = OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(
        component,
        std::string("DELETE FROM ") + kEmployeeUtilisationTable + " WHERE wkeuSystemUserID = ? AND wkeuSystemPID = ?",
        {component.vstrSystemUserID, component.vlngPID});
}

void clsHRMFC024::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    // The progress bar is optional: with none set the run skips every progress step.
    mobjProgressBar = std::move(progressBar);
}
void clsHRMFC024::pSubTotalOption(std::int16_t value) { mintSubTotalOption = value; }
void clsHRMFC024::pSortOption(std::int16_t value) { mintSortOption = value; }
void clsHRMFC024::pSortOrder(std::int16_t value) { mintSortOrder = value; }
void clsHRMFC024::pFinancialPeriodSortOption(const std::string& value) { mstrFinancialPeriodSortOption = value; }
void clsHRMFC024::pFinancialPeriodSortOptionIndex(std::int16_t value) { mintFinancialPeriodSortOptionIndex = value; }
void clsHRMFC024::pManagementPeriodSortOption(const std::string& value) { mstrManagementPeriodSortOption = value; }
void clsHRMFC024::pManagementPeriodSortOptionIndex(std::int16_t value) { mintManagementPeriodSortOptionIndex = value; }
void clsHRMFC024::pIncludeYTD(bool value) { mbooIncludeYTD = value; }
void clsHRMFC024::pIncludeVariance(bool value) { mstrIncludeVariance = OptionText(value); }
void clsHRMFC024::poptBudget(bool value) { mstroptBudget = OptionText(value); }
void clsHRMFC024::poptForecast(bool value) { mstroptForecast = OptionText(value); }
void clsHRMFC024::poptActual(bool value) { mstroptActual = OptionText(value); }
void clsHRMFC024::pReferenceAnalysisCodeIDIndex(std::int16_t value) { mintReferenceAnalysisCodeIDIndex = value; }
void clsHRMFC024::pReportingByFinancialPeriod(bool value) { mbooReportingByFinancialPeriod = value; }
void clsHRMFC024::pbooCancelProcessing(bool value) {
    // The run reads this flag after each employee. ResetRunState leaves it alone, so once set it
    // stays set until false is passed in.
    mbooCancelProcessing = value;
    orlan::ui::DoEvents();
}

// Lets no exception of the run out to the caller. False stands for a failure, an uncleared work
// table, a cancelled run or a week that was left out, so it does not mean that no rows were
// written.
bool clsHRMFC024::pGenerateUtilisationWorkfile() {
    try {
        return GenerateRows();
    } catch (...) {
        // ReportFailure is handed no exception, so it has to be called inside the handler, while
        // the exception is still the current one.
        ReportFailure("-004", messages::kErrorGeneratingWorkfile);
        return false;
    }
}

// Clears what the run fills in again. The column kinds, the summary kinds and the measure count
// are not cleared, because SetColumnKinds lays the new choice over the kinds of the earlier run.
void clsHRMFC024::ResetRunState() {
    mstrFromFinancialYear.clear();
    mstrToFinancialYear.clear();
    mstrToPeriod.clear();
    mstrPeriodKeys = {};
    mstrPeriodTexts = {};
    // A default date marks a position without a week; PeriodColumnCaption tests for exactly that
    // value.
    mdatWeekEndDates = {};
    mdatWeekFirstDays = {};
    mdatWeekLastDays = {};
    mbooWeekHasDays = {};
    mdatReportStart = mdatReportEnd = orlan::Date();
    mstrColumnCaptions = {};
    mstrSortColumn.clear();
    mintColumnPosition = 0;
    mstrEmployeeCompanyFilter.clear();
    mbooWeekLeftOut = false;
}

bool clsHRMFC024::GenerateRows() {
    Component& component = ThisComponent();
    // The exception ends in pGenerateUtilisationWorkfile, which reports it and returns false.
    if (!mobjUtilisation) orlan::Raise(91, "The report was not initialised.");
    // Rows added to the earlier ones would be counted twice by the report.
    if (!mbooWorkfileCleared) {
        ReportCondition("-004", messages::kErrorGeneratingWorkfile, messages::kWorkfileNotCleared);
        return false;
    }
    ResetRunState();
    support::ScopedRecordset criteriaRow(component);
    criteriaRow.Ptr() = ReportCriteriaRow(mstrCallingObjectID);
    const work::EmployeeCriteria criteria = work::ReadEmployeeCriteria(*criteriaRow);
    const Variant activeOnly = (*criteriaRow)["PrintActiveEmployeesOnly"].Value();
    // The Null test comes first so that CBool is not given a Null; a Null option counts as not
    // chosen.
    mbooActiveOnly = !activeOnly.IsNull() && orlan::CBool(activeOnly);
    criteriaRow.Close();

    // PeriodColumnCaption picks its list by the same flag, so the flag must not change between
    // loading and writing the rows.
    if (mbooReportingByFinancialPeriod) LoadReportPeriods(criteria);
    else LoadReportWeeks(criteria);
    // Must come before the first row: the measure count set here decides which period or week each
    // column stands on.
    SetColumnKinds();

    // Kept in a member so that a failure report can show the statement the run was working with.
    mStatement = GetEmployeeSelectionSQL(criteria);
    support::ScopedRecordset employees(component);
    employees.OpenReadOnly(mStatement);
    if (!employees.Ptr()) orlan::Raise(91, "The employees could not be selected.");
    // No employees is not a failure: the result is true unless a week was left out.
    if (employees.Empty()) return !mbooWeekLeftOut;

    // The count is read with the cursor at the last record. The cursor then has to go back to the
    // first, because the loop below starts from where it stands.
    employees->MoveLast();
    const long count = employees->RecordCount();
    // One step more than there are employees, for the step taken just before the loop: 10
    // employees make 11 steps.
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(count + 1));
    employees->MoveFirst();
    IncrementProgress();

    support::ScopedRecordset workRows(component);
    // The condition is never true, so the recordset opens without rows and serves only to add new
    // ones.
    mStatement = {std::string("SELECT * FROM ") + kEmployeeUtilisationTable + " WHERE 1 = 0", {}};
    OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mStatement.sql, workRows.Ptr());
    // Not read again, but it has to stay in a local: what it holds then lasts until the run
    // returns, be it at the end, on cancelling or through an exception.
    const std::shared_ptr<void> lookUps = mobjUtilisation->KeepLookUpsForRun();
    for (; !employees->IsEOF(); employees->MoveNext()) {
        WriteEmployeeRow(*employees, *workRows);
        IncrementProgress();
        // Tested after the row is written, so a cancelled run leaves the rows written so far in
        // the table. The progress step before it lets waiting events through, which is how a
        // cancel can arrive.
        if (mbooCancelProcessing) return false;
    }
    orlan::ui::DoEvents();
    return !mbooWeekLeftOut;
}

void clsHRMFC024::SetColumnKinds() {
    const layout::MeasureChoice choice{OptionChosen(mstroptBudget), OptionChosen(mstroptForecast),
                                       OptionChosen(mstroptActual), OptionChosen(mstrIncludeVariance)};
    // The earlier kinds have to go in, since columns the new choice does not reach keep them. The
    // members are filled by position, so this list follows the order of the fields in
    // ColumnLayout.
    layout::ColumnLayout columns{mintMeasuresPerPeriod, mstrReportDescription, mstrColumnKinds, mstrSummaryKinds};
    layout::SetColumnKinds(choice, mbooReportingByFinancialPeriod, mbooIncludeYTD, columns);
    mintMeasuresPerPeriod = columns.measuresPerPeriod;
    mstrReportDescription = columns.description;
    mstrColumnKinds = columns.kinds;
    mstrSummaryKinds = columns.summaryKinds;
}

void clsHRMFC024::WriteEmployeeRow(orlan::data::Recordset& employee, orlan::data::Recordset& workRows) {
    Component& component = ThisComponent();
    const Variant number = employee["Employee Number"].Value();
    const std::string employeeNumber = OrlanShared::modStringHandler::NzString(number);
    // New for each employee, so the summary totals do not carry over from the one before.
    RowFigures row;
    // The order matters: a variance column reads the two columns before it, and the summary
    // columns need the totals that all twelve period columns add up. Among the summaries, 3 is
    // worked out from 1 and 2, and 6 from 4 and 5.
    for (int column = 1; column <= layout::kPeriodColumns; ++column) UpdateFinancialPeriod(column, employeeNumber, row);
    if (mbooReportingByFinancialPeriod)
        for (int summary = 1; summary <= layout::kSummaryColumns; ++summary)
            CalculateSummaryColumn(summary, employeeNumber, row);
    // Option 1 names no measure, so the columns above have chosen no sort column; the employee
    // number is used instead.
    if (mintSortOption == 1) mstrSortColumn = "wkeuKeyFieldCode";

    // An employee without a single figure gets no row; the summary percents
    // follow from the other figures and are not looked at.
    bool anyFigure = false;
    for (int i = 0; i < layout::kPeriodColumns; ++i)
        anyFigure = anyFigure || FigureSet(row.utilisation[i]) || FigureSet(row.capacity[i]) ||
                    FigureSet(row.actual[i]) || FigureSet(row.forecast[i]) || FigureSet(row.percent[i]);
    for (int i = 0; i < layout::kSummaryColumns; ++i)
        anyFigure = anyFigure || FigureSet(row.summaryUtilisation[i]) || FigureSet(row.summaryCapacity[i]);
    // Leaves before AddNew, so no unfinished record is left behind.
    if (!anyFigure) return;

    Variant sectionName, sectionValue;
    // The section pair depends on the subtotal option: 1 gives empty texts, 2 the profit centre, 3
    // the analysis code value, and any other option Null for both.
    switch (mintSubTotalOption) {
    case 1:
        sectionName = Variant(std::string());
        sectionValue = Variant(std::string());
        break;
    case 2:
        sectionName = Variant(messages::kProfitCentreSection);
        sectionValue = Variant(OrlanShared::modStringHandler::NzString(employee["Profit Centre Description"].Value()));
        break;
    case 3:
        sectionName = Variant(messages::kAnalysisNameSection);
        sectionValue = Variant(GetEmployeeAnalysisCodeValue(employee));
        break;
    default:
        sectionName = sectionValue = Variant::Null();
        break;
    }

    workRows.AddNew();
    try {
        workRows["wkeuSystemUserID"] = Variant(component.vstrSystemUserID);
        workRows["wkeuSystemPID"] = Variant(static_cast<std::int32_t>(component.vlngPID));
        workRows["wkeuKeySection"] = Variant(static_cast<std::int16_t>(1));
        workRows["wkeuKeySectionName"] = sectionName;
        workRows["wkeuOtherFieldName"] = sectionValue;
        // Stored with the type it was read in; the look-ups use the text form instead.
        workRows["wkeuKeyFieldCode"] = number;
        workRows["wkeuKeyFieldName"] = employee["EmployeeName"].Value();
        for (int column = 1; column <= layout::kPeriodColumns; ++column) {
            const int i = column - 1;
            workRows[layout::PeriodField("wkeuFinancialPeriodUtilisation", column)] = FigureValue(row.utilisation[i]);
            workRows[layout::PeriodField("wkeuFinancialPeriodCapacity", column)] = FigureValue(row.capacity[i]);
            workRows[layout::PeriodField("wkeuFinancialPeriodActual", column)] = FigureValue(row.actual[i]);
            workRows[layout::PeriodField("wkeuFinancialPeriodForecast", column)] = FigureValue(row.forecast[i]);
            workRows[layout::PeriodField("wkeuFinancialPeriodUtilisationPercent", column)] = FigureValue(row.percent[i]);
        }
        // By week CalculateSummaryColumn is not run, so the summary percents are written as Null.
        for (int summary = 1; summary <= layout::kSummaryColumns; ++summary) {
            const layout::SummaryFields fields = layout::SummaryFieldsOf(summary);
            workRows[fields.utilisation] = FigureValue(row.summaryUtilisation[summary - 1]);
            workRows[fields.capacity] = FigureValue(row.summaryCapacity[summary - 1]);
            workRows[fields.percent] = FigureValue(row.summaryPercent[summary - 1]);
        }
        // Built after the columns are worked out, because they set the captions and the sort
        // column this text contains.
        workRows["wkeuReportCriteria"] = Variant(ReportCriteriaText());
        workRows.Update();
    } catch (...) {
        // Drops the half-filled record, which would otherwise stay pending in the shared
        // recordset. The error then goes on and ends the whole run, not just this employee.
        if (workRows.EditMode() != orlan::data::adEditNone) workRows.CancelUpdate();
        throw;
    }
}

std::string clsHRMFC024::ReportCriteriaText() const {
    // The fields are told apart by their place alone, so a new one in the middle shifts all that
    // follow. Sort order 1, subtotal option 2 and year-to-date chosen start the text as
    // "wkeuKeyFieldCode|1|2|True|" when sorting by employee number.
    std::vector<std::string> fields{mstrSortColumn, std::to_string(mintSortOrder), std::to_string(mintSubTotalOption),
                                    OptionText(mbooIncludeYTD)};
    fields.insert(fields.end(), mstrColumnCaptions.begin(), mstrColumnCaptions.end());
    fields.push_back(mstrReportDescription);
    fields.push_back(mstrIncludeVariance);
    fields.push_back(std::to_string(mintSortOption));
    fields.push_back(mbooReportingByFinancialPeriod ? mstrFinancialPeriodSortOption : mstrManagementPeriodSortOption);
    std::string text;
    // An empty field still gets its separator, so a column without a caption does not move the
    // later ones.
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + fields[i];
    return text;
}

void clsHRMFC024::ReportFailure(const char* step, const char* text) {
    OrlanShared::modErrorHandler::ReportCurrentError(
        ThisComponent(), support::Point(messages::kEmployeeUtilisationCode, step), text,
        orlan::data::ShownStatement(mStatement));
}

// For a condition found by a test, where there is no current exception: the error object is made
// up here with the report's own number and the description given.
void clsHRMFC024::ReportCondition(const char* step, const char* text, const std::string& description) {
    const std::string point = support::Point(messages::kEmployeeUtilisationCode, step);
    const OrlanShared::ErrObject err{kEmployeeUtilisationConditionError, "AnalyticsBuilder", description};
    OrlanShared::modErrorHandler::ReportError(ThisComponent(), point,
                                              OrlanShared::modErrorHandler::ErrorMessage(point, text, err), err,
                                              orlan::data::ShownStatement(mStatement));
}

void clsHRMFC024::IncrementProgress() {
    if (!mobjProgressBar) return;
    mobjProgressBar->pIncrementProgressBar();
    // Lets the screen redraw and a cancel come through during the loop.
    orlan::ui::DoEvents();
}

}  // namespace AnalyticsBuilder
