// Weekly hours by kind, with the week's utilisation against capacity.
#include "AnalyticsBuilder/clsHRMFC031.h"

#include <utility>
#include <vector>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/SqlText.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"
#include "../utilisationwork/EmployeeWorkfile.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace work = utilisationwork;
using OrlanShared::Component;
using orlan::Variant;

namespace {

// Builds a weekly workfile in two passes. The first inserts rows that sum the hours of the day
// sheet lines by kind for each employee, company and week; the second reopens those rows and adds
// utilisation, capacity and percentage from the capacity service. Initialising comes first, as it
// clears this logon's earlier rows and prepares the service. Both passes find their rows by the
// same user, process and object identifiers. Failures are gathered along the way, so rows that
// could be completed stay even when the run returns false.
constexpr long kWeeklyHoursConditionError = -2147221504;

// The longest statement the statement executor takes.
constexpr std::size_t kLongestExecutorStatement = 8000;

// The step suffix shows where a report came from: "-007" is a week without days, "-015" an
// employee's failed insert.
std::string WeeklyHoursPoint(const char* step) { return support::Point(messages::kWeeklyHoursCode, step); }

// No filter is passed as an argument left out, so the service does not receive an empty string as
// if it were a filter.
Variant WeeklyHoursCompanyFilter(const std::string& filter) {
    return filter.empty() ? Variant::Missing() : Variant(filter);
}

// The sum of the hours of the lines that meet the condition.
orlan::data::Statement HoursWhen(const orlan::data::Statement& condition) {
    // The ELSE 0 makes a kind with no matching line sum to 0 and not to null. The condition's
    // parameters travel with its text, which keeps them in step with the question marks.
    orlan::data::Statement sum{"SUM(CASE WHEN ", {}};
    return sum.Add(condition).Add(" THEN DAYSHEETDETAIL.Hours ELSE 0 END)");
}

}  // namespace

// The bar and the service are let go before the component's data access is released, so neither
// outlives it through this object.
clsHRMFC031::~clsHRMFC031() {
    mobjProgressBar.reset();
    mobjUtilisation.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// Must run before generating. It sets up the component, then the capacity service, then clears the
// workfile, which needs the component ready.
void clsHRMFC031::pInitializeHRMFC031(const OrlanShared::CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
    // The new service is stored only once it is initialised. After an exception the member stays
    // null, which GenerateRows turns into an error.
    mobjUtilisation.reset();
    auto utilisation = std::make_unique<CapacityPlanner::clsUtilisation>();
    utilisation->pInitializeUtilisation(work::CapacityServiceContext(false));
    mobjUtilisation = std::move(utilisation);
    // The outcome is only remembered here. While it is false, GenerateRows reports the condition
    // and writes nothing.
    mbooWorkfileCleared = work::ClearLogonRows(component, messages::kWeeklyHoursObjectID);
}

void clsHRMFC031::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}
// The label is written to wkugReportCriteria as each row is completed, so it has to be set before
// generating.
void clsHRMFC031::pReportHrsExcludedFromCapacityAs(const std::string& value) { mstrReportLabel = value; }
// The flag is read after each row of the second pass. The insert of the first pass does not look
// at it.
void clsHRMFC031::pbooCancelProcessing(bool value) {
    mbooCancelProcessing = value;
    orlan::ui::DoEvents();
}

// Reports any exception of the run and answers false, so callers need no handler of their own for
// it.
bool clsHRMFC031::pGenerateUtilisationWorkfile() {
    try {
        return GenerateRows();
    } catch (...) {
        ReportFailure("-004", messages::kErrorGeneratingWorkfile);
        return false;
    }
}

// Returns true only when all inserts worked, every row had its week's days and no figure failed.
// After false there may still be completed rows in the workfile.
bool clsHRMFC031::GenerateRows() {
    Component& component = ThisComponent();
    if (!mobjUtilisation) orlan::Raise(91, "The report was not initialised.");
    // Rows added to the earlier ones would be counted twice by the report.
    if (!mbooWorkfileCleared) {
        ReportCondition("-004", messages::kErrorGeneratingWorkfile, messages::kWorkfileNotCleared);
        return false;
    }
    mbooFiguresFailed = false;
    support::ScopedRecordset criteriaRow(component);
    criteriaRow.Ptr() = ReportCriteriaRow(mstrCallingObjectID);
    const work::EmployeeCriteria criteria = work::ReadEmployeeCriteria(*criteriaRow);
    criteriaRow.Close();
    // Both ends are needed before anything is written, as they bound the day sheet lines the
    // insert reads.
    if (criteria.weekEndFrom.IsNull() || criteria.weekEndTo.IsNull()) orlan::Raise(5, messages::kRangeMissing);
    mdteWeekEndFrom = orlan::CDate(criteria.weekEndFrom);
    mdteWeekEndTo = orlan::CDate(criteria.weekEndTo);
    // A week earlier, so that an employment wholly within the first week is met.
    mdteSpanStart = orlan::Date(mdteWeekEndFrom.Serial() - 7);
    mdteSpanEnd = mdteWeekEndTo;
    mstrTrainingService = OrlanShared::modStringHandler::NzString(criteria.trainingService);

    const InsertOutcome outcome = InsertWeeklyHoursRows(criteria);
    // The selection's failure has already been reported, so the run only has to stop.
    if (outcome == InsertOutcome::SelectionFailed) return false;
    // The rows of the employees inserted are completed all the same.
    const bool inserted = outcome == InsertOutcome::AllInserted;

    support::ScopedRecordset workRows(component);
    // Ordering by week first keeps a week's rows together, so CompleteRow looks up the days once
    // per week and not once per row. The row identifier settles the order when an employee has
    // rows for two companies in one week.
    mStatement = {"SELECT wkugID, wkugWeekEndDate, wkugEmployeeNumber, wkugUtilisation, wkugCapacity, "
                  "wkugUtilisationPercent, wkugReportCriteria FROM " + std::string(work::kWorkTable) +
                      " WHERE wkugSystemUserID = ? AND wkugSystemPID = ? AND wkugObjectID = ?"
                      " ORDER BY wkugWeekEndDate, wkugEmployeeNumber, wkugID",
                  {component.vstrSystemUserID, component.vlngPID, messages::kWeeklyHoursObjectID}};
    // The second pass updates and deletes through this recordset, so it is not opened read-only as
    // the employee list is.
    OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mStatement.sql, mStatement.parameters,
                                                                     workRows.Ptr());
    // Nothing to complete is a success if the inserts succeeded, for instance when nobody was
    // selected.
    if (workRows.Empty()) return inserted;
    // The last row is visited so that RecordCount covers all rows, and the cursor goes back before
    // the loop.
    workRows->MoveLast();
    const long count = workRows->RecordCount();
    // One step is for the inserts already done and one for each row: 50 rows give 51 steps.
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(count + 1));
    workRows->MoveFirst();
    IncrementProgress();
    // Forgets the week of an earlier run. The default date matches no real week, so the first row
    // is sure to look up its days.
    mbooLastWeekHasDays = false;
    mdteLastWeekEndDate = orlan::Date();
    bool complete = inserted;
    // The rows' figures are written in one step, not a commit each.
    support::CommittedStep step(*component.connection);
    // Lives until the method returns, so what it keeps spans the whole loop over the rows and no
    // later run.
    const CapacityPlanner::clsUtilisation::LookUpsKeptForRun lookUps(*mobjUtilisation);
    for (; !workRows->IsEOF(); workRows->MoveNext()) {
        // One row that cannot be completed marks the run but does not stop it.
        if (!CompleteRow(*workRows)) complete = false;
        IncrementProgress();
        // A cancelled pass keeps the rows it finished.
        if (mbooCancelProcessing) {
            step.Commit();
            return false;
        }
    }
    // The rows worked out stand; a row whose figures failed was reported.
    step.Commit();
    orlan::ui::DoEvents();
    return complete && !mbooFiguresFailed;
}

// Completes one row, or deletes it when its week has no days. It returns false only for the
// deleted row; a figure that failed is recorded in mbooFiguresFailed and the row is still updated.
bool clsHRMFC031::CompleteRow(orlan::data::Recordset& row) {
    Component& component = ThisComponent();
    const orlan::Date weekEndDate = orlan::CDate(row["wkugWeekEndDate"].Value());
    // The days are kept from the previous row while the week is the same, so 30 rows of one week
    // need one lookup.
    if (!(weekEndDate == mdteLastWeekEndDate)) {
        mdteLastWeekEndDate = weekEndDate;
        // Cleared before the lookup, because a start still at the default date is what shows that
        // the calendar has no days for this week. Without this, the previous week's days could
        // stay.
        mdteFirstDay = orlan::Date();
        mdteLastDay = orlan::Date();
        OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, weekEndDate, mdteFirstDay, mdteLastDay);
        mbooLastWeekHasDays = !(mdteFirstDay == orlan::Date());
        // Inside the branch for a new week, so a missing week is reported once however many rows
        // it has. The test below then deletes each of those rows.
        if (!mbooLastWeekHasDays)
            ReportCondition("-007", messages::kErrorGettingWeekEndDates,
                            messages::kWeekWithoutDays + orlan::Format(weekEndDate, "yyyy-mm-dd") + ".");
    }
    // Another week's days would report that week's figures under this one.
    if (!mbooLastWeekHasDays) {
        row.Delete();
        return false;
    }
    const std::string employee = orlan::CStr(row["wkugEmployeeNumber"].Value());
    // The hours and the capacity cover the same days and use the same company filter, so the
    // percentage compares like with like.
    const double utilisation = GetEmployeeWeekEndUtilisation(employee, mdteFirstDay, mdteLastDay);
    const double capacity = GetEmployeeWeekEndCapacity(employee, mdteFirstDay, mdteLastDay);
    row["wkugUtilisation"] = Variant(utilisation);
    row["wkugCapacity"] = Variant(capacity);
    row["wkugUtilisationPercent"] = Variant(mobjUtilisation->pCalculateUtilisationPercent(utilisation, capacity));
    row["wkugReportCriteria"] = Variant(mstrReportLabel);
    // Writes the row within the step opened by GenerateRows. It becomes final when that step is
    // committed.
    row.Update();
    return true;
}

// Lists the employee and company pairs, then tries to write all their rows with one statement. If
// that statement fails or is too long, it writes each pair by itself. An exception anywhere in
// this method gives SelectionFailed.
clsHRMFC031::InsertOutcome clsHRMFC031::InsertWeeklyHoursRows(const work::EmployeeCriteria& criteria) {
    Component& component = ThisComponent();
    try {
        // Emptied first, so a failure while building the conditions leaves no filter from an
        // earlier run for the figures.
        mstrCompanyFilter.clear();
        const work::EmployeeConditions conditions =
            work::BuildEmployeeConditions(component, mstrCallingObjectID, criteria);
        mstrCompanyFilter = conditions.companyFilter;
        const std::string view = work::kAvailabilityView;
        // The same text and parameters serve twice, for listing the pairs and inside the joined
        // insert, so both choose the same employees and companies.
        orlan::data::Statement selection{"FROM (EMPLOYEE INNER JOIN " + view + " ON EMPLOYEE.\"Employee Number\" = " +
                                             view + ".EmployeeNumber) INNER JOIN Company ON " + view +
                                             ".CompanyID = Company.CompanyID WHERE ",
                                         {}};
        selection.Add(work::JoinConditions({conditions.company, conditions.profitCentre, conditions.employee,
                                            work::AvailabilityOverlap(mdteSpanStart, mdteSpanEnd)}));
        mStatement = {"SELECT DISTINCT EMPLOYEE.\"Employee Number\", " +
                          orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) +
                          " AS EmployeeName, " + view + ".CompanyID ",
                      {}};
        mStatement.Add(selection).Add(" ORDER BY EMPLOYEE.\"Employee Number\", " + view + ".CompanyID");
        // The pairs are copied out inside a block of their own, so the recordset is closed before
        // the inserts run.
        std::vector<std::pair<std::string, long>> selected;
        {
            support::ScopedRecordset employees(component);
            employees.OpenReadOnly(mStatement);
            if (!employees.Ptr()) orlan::Raise(91, "The employees could not be selected.");
            for (; !employees->IsEOF(); employees->MoveNext())
                selected.emplace_back(orlan::CStr((*employees)["Employee Number"].Value()),
                                      orlan::CLng((*employees)["CompanyID"].Value()));
        }
        // An empty selection is not a failure: there is simply nothing to insert.
        if (selected.empty()) return InsertOutcome::AllInserted;

        // Every employee and company in one statement: the lines are read once,
        // not once for each employee.
        orlan::data::Statement selectedJoin{"INNER JOIN (SELECT DISTINCT EMPLOYEE.\"Employee Number\" AS "
                                            "SelectedEmployee, " + view + ".CompanyID AS SelectedCompany ",
                                            {}};
        selectedJoin.Add(selection)
            .Add(") Selected ON DAYSHEETDETAIL.\"Employee Number\" = Selected.SelectedEmployee "
                 "AND DAYSHEETDETAIL.EmployeeCompanyID = Selected.SelectedCompany ");
        mStatement = WeeklyHoursInsert(selectedJoin, {}, "Selected.SelectedCompany");
        // Only the length of the SQL text counts, not the parameters. A text of 8000 characters is
        // sent and one of 8001 goes to the writing by pairs.
        const bool fitsTheExecutor = mStatement.sql.size() <= kLongestExecutorStatement;
        // The length is tested first, so a statement that is too long never reaches the executor.
        if (fitsTheExecutor &&
            OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters))
            return InsertOutcome::AllInserted;
        // The statement failed whole (the executor reported it) or cannot be
        // sent: each employee's rows are written by themselves, so that one
        // employee's failure leaves the others written.
        bool allInserted = !fitsTheExecutor;
        for (const auto& [employee, companyID] : selected) {
            // One pair per statement needs no join to the selection and no company in the
            // grouping, so both are left empty and the pair becomes two line conditions.
            mStatement = WeeklyHoursInsert(
                {}, {"AND DAYSHEETDETAIL.\"Employee Number\" = ? AND DAYSHEETDETAIL.EmployeeCompanyID = ? ",
                     {employee, companyID}},
                "");
            if (OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters))
                continue;
            allInserted = false;
            // The executor's false is followed by a report naming the employee and company, and
            // the loop goes on to the next pair.
            ReportCondition("-015", messages::kErrorGeneratingWorkfile,
                            messages::kInsertFailed + employee + " in company " + std::to_string(companyID) + ".");
        }
        // After the joint statement was sent and failed, the answer is SomeFailed even if each
        // single insert then worked. When it was only too long, the answer depends on the single
        // inserts alone.
        return allInserted ? InsertOutcome::AllInserted : InsertOutcome::SomeFailed;
    } catch (...) {
        ReportFailure("-004", messages::kErrorGeneratingWorkfile, true);
        return InsertOutcome::SelectionFailed;
    }
}

// Builds the insert for either route: the joint one passes a join and a company column, the single
// one passes line conditions. The parameters are bound by position, so each piece must be added in
// the order its question marks stand in the text: logon, kinds of hours, join, dates, line
// conditions.
orlan::data::Statement clsHRMFC031::WeeklyHoursInsert(const orlan::data::Statement& selectedJoin,
                                                      const orlan::data::Statement& lineConditions,
                                                      const std::string& selectedCompany) {
    const Component& component = ThisComponent();
    using Statement = orlan::data::Statement;
    // A null Billable has to be named, since comparing null with <> is never true and such lines
    // would be missing from the training and non-billable sums.
    const Statement notBillable{"(DAYSHEETDETAIL.Billable IS NULL OR DAYSHEETDETAIL.Billable <> ?)", {true}};
    // With many pairs in one statement, the company keeps apart the weeks of an employee who works
    // in two. Without it their hours would be added into one row.
    const std::string company = selectedCompany.empty() ? "" : ", " + selectedCompany;
    // The logon's values in the select list are typed, so that every back end
    // takes them as the columns' kinds.
    Statement insert{"INSERT INTO " + std::string(work::kWorkTable) +
                         " (wkugSystemUserID, wkugSystemPID, wkugObjectID, wkugWeekEndDate, wkugEmployeeNumber, "
                         "wkugEmployeeName, wkugEmployeeProfitCentre, wkugEmployeeProfitCentreDescription, "
                         "wkugActualHours, wkugBillableHours, wkugLeaveHours, wkugTrainingHours, wkugNonBillableHours) "
                         "SELECT CAST(? AS VARCHAR(255)), CAST(? AS INTEGER), CAST(? AS VARCHAR(255)), "
                         "DAYSHEETDETAIL.\"Week End Date\", EMPLOYEE.\"Employee Number\", " +
                         orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) +
                         ", EMPLOYEE.ProfitCentre, \"PROFIT CENTRE\".\"Profit Centre Description\", "
                         "SUM(DAYSHEETDETAIL.Hours), ",
                     {component.vstrSystemUserID, component.vlngPID, messages::kWeeklyHoursObjectID}};
    // The four sums must follow the insert's columns: billable, leave, training, non-billable. The
    // kinds can overlap: a billable line of 4 hours that is also excluded from capacity adds 4 to
    // both billable and leave, so the kinds need not add up to the actual hours.
    insert.Add(HoursWhen({"DAYSHEETDETAIL.Billable = ?", {true}}))
        .Add(", ")
        .Add(HoursWhen({"DAYSHEETDETAIL.ExcludeFromCapacity = ?", {true}}))
        .Add(", ")
        .Add(HoursWhen(Statement(notBillable).Add(" AND DAYSHEETDETAIL.ServiceID = ?", {mstrTrainingService})))
        .Add(", ")
        .Add(HoursWhen(Statement(notBillable)
                           .Add(" AND (DAYSHEETDETAIL.ServiceID IS NULL OR DAYSHEETDETAIL.ServiceID <> ?) AND "
                                "DAYSHEETDETAIL.ExcludeFromCapacity = ?",
                                {mstrTrainingService, false})))
        .Add(" FROM ((DAYSHEETDETAIL INNER JOIN EMPLOYEE ON DAYSHEETDETAIL.\"Employee Number\" = "
             "EMPLOYEE.\"Employee Number\") INNER JOIN \"PROFIT CENTRE\" ON EMPLOYEE.ProfitCentre = "
             "\"PROFIT CENTRE\".\"Profit Centre\") ")
        .Add(selectedJoin)
        .Add("WHERE DAYSHEETDETAIL.\"Week End Date\" >= ? AND DAYSHEETDETAIL.\"Week End Date\" <= ? ",
             {mdteWeekEndFrom.DatePart(), mdteWeekEndTo.DatePart()})
        .Add(lineConditions)
        .Add("GROUP BY DAYSHEETDETAIL.\"Week End Date\", EMPLOYEE.\"Employee Number\"" + company +
             ", EMPLOYEE.\"First Name\", EMPLOYEE.Surname, EMPLOYEE.ProfitCentre, "
             "\"PROFIT CENTRE\".\"Profit Centre Description\" "
             // The rows keep the order of writing an employee and company at a time.
             "ORDER BY EMPLOYEE.\"Employee Number\"" + company + ", DAYSHEETDETAIL.\"Week End Date\"");
    return insert;
}

// Returns the hours the service filled in, or 0 after an exception. Either kind of failure sets
// mbooFiguresFailed, which later makes the run return false.
double clsHRMFC031::GetEmployeeWeekEndUtilisation(const std::string& employee, orlan::Date firstDay,
                                                  orlan::Date lastDay) {
    double hours = 0;
    try {
        // The |= adds this call's failure to the earlier ones and makes the call even when one has
        // already failed.
        mbooFiguresFailed |= !mobjUtilisation->pGetDSDUtilisationHoursForEmployee(
            employee, firstDay, lastDay, hours, WeeklyHoursCompanyFilter(mstrCompanyFilter));
        return hours;
    } catch (...) {
        mbooFiguresFailed = true;
        ReportFailure("-010", messages::kErrorGettingWeekUtilisation);
        return 0;
    }
}

// Keeps only the first of the four figures the service fills in. The basis is the day sheet lines,
// for the same days as the utilisation.
double clsHRMFC031::GetEmployeeWeekEndCapacity(const std::string& employee, orlan::Date firstDay,
                                               orlan::Date lastDay) {
    double capacity = 0, available = 0, actual = 0, excluded = 0;
    try {
        mbooFiguresFailed |= !mobjUtilisation->pGetCapacityHoursForEmployeeByDate(
            CapacityPlanner::ByDAYSHEETDETAIL, employee, firstDay, lastDay, capacity, available, actual, excluded,
            WeeklyHoursCompanyFilter(mstrCompanyFilter));
        return capacity;
    } catch (...) {
        mbooFiguresFailed = true;
        ReportFailure("-014", messages::kErrorGettingWeekCapacity);
        return 0;
    }
}

// Reports the exception being handled, so it belongs inside a catch block. The failure of the
// insert pass is the one that asks for duplicates to be logged.
void clsHRMFC031::ReportFailure(const char* step, const char* text, bool logDuplicates) {
    OrlanShared::modErrorHandler::ReportOptions options;
    options.logDuplicates = logDuplicates;
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), WeeklyHoursPoint(step), text,
                                                     orlan::data::ShownStatement(mStatement), options);
}

// Reports a condition found by a test, with an error object made here because no exception exists.
// It returns normally, and the caller chooses how to go on.
void clsHRMFC031::ReportCondition(const char* step, const char* text, const std::string& description) {
    const std::string point = WeeklyHoursPoint(step);
    const OrlanShared::ErrObject err{kWeeklyHoursConditionError, "AnalyticsBuilder", description};
    OrlanShared::modErrorHandler::ReportError(ThisComponent(), point,
                                              OrlanShared::modErrorHandler::ErrorMessage(point, text, err), err,
                                              orlan::data::ShownStatement(mStatement));
}

// Does nothing without a bar. With one, it also lets waiting events run, so a cancel can arrive
// between two rows.
void clsHRMFC031::IncrementProgress() {
    if (!mobjProgressBar) return;
    mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

}  // namespace AnalyticsBuilder
