/*
 * Carries lines and days between stored rows and the grid's work rows, and answers the small
 * look-ups needed on the way. InitializeGridComponent sets up the component that the other
 * functions reach through ThisComponent, so it has to run before them. A line travels from the
 * query of LinesSelect through ReadLineValues into a LineValues and out through WriteLineColumns;
 * a day travels through ReadDayEntry and WriteDayEntry in the same way. Look-ups that take a
 * Statement by reference fill it before they open it, so the caller still holds the query when the
 * open fails.
 */
#include "GridLookups.h"

#include <fmt/core.h>

#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/Component.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/RequiredSetting.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace HoursCapture::grids {

using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;
using orlan::Variant;
using orlan::data::Statement;

namespace {

// Work type codes that WorkIdTitle compares as text: this one takes its title from SCO, the next
// one from RequestMaster.
constexpr const char* kChangeRecord = "1";
constexpr const char* kRequest = "3";

}  // namespace

// Initialize has to come first, because the two reads after it use the company ID and the currency
// code held by the component. The currency details go back to the caller and are not kept here.
CurrencyDetails InitializeGridComponent(const CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    modCompanyProcessing::GetCompanyDetails(component, component.vlngCompanyID);
    CurrencyDetails details;
    modCompanyProcessing::GetCurrencyDetails(component, component.vstrCurrencyCode, details.name,
                                             details.abbreviatedName, details.symbol, details.decimalSymbol,
                                             details.groupingSymbol, details.digits, details.grouping);
    return details;
}

// Turns a failure noted earlier into an error at the point where the result is needed. A set-up
// failure is reported ahead of a failed look-up, and without either the call changes nothing.
void RequireLookUps(const std::string& setUpFailure, const FailureWatch& lookUps, std::string& currentStep,
                    const char* step) {
    if (setUpFailure.empty() && !lookUps.Failed()) return;
    // Set before raising, since nothing after the raise runs and the caller's handler would
    // otherwise name the previous step.
    currentStep = step;
    if (!setUpFailure.empty()) RaiseLookUpFailed(ThisComponent(), setUpFailure);
    lookUps.RaiseIfFailed();
}

// Builds an approval object that works on this component's open connection, company and currency
// instead of those in the caller's context. The context is copied first, so the caller's own stays
// as it was. The caller owns the result; if the initialisation throws, the unique_ptr frees the
// object.
std::unique_ptr<clsTimesheetApproval> ApprovalOfGrid(const CallerContext& context) {
    Component& component = ThisComponent();
    CallerContext approvalContext = context;
    approvalContext.vstrDatabaseConnection = component.storedConnectionText;
    approvalContext.vlngCompanyID = component.vlngCompanyID;
    approvalContext.vstrCurrencyCode = component.vstrCurrencyCode;
    approvalContext.vadoDBConnection = component.connection;
    auto approval = std::make_unique<clsTimesheetApproval>();
    approval->pInitializeTimesheetApproval(approvalContext);
    return approval;
}

// Reads the columns of day d, one per family, into a DayEntry. The hours are not among them: the
// caller has to set day.hours itself before handing the entry to WriteDayEntry.
void ReadDayEntry(orlan::data::Recordset& work, int d, DayEntry& day) {
    namespace grid = orlan::schema::grid;
    auto value = [&](grid::Family family) { return work[DayColumn(family, d)].Value(); };
    day.billable = orlan::CBool(value(grid::kBillable));
    day.notes = NzString(value(grid::kNotes));
    day.customerQuoteNumber = NzString(value(grid::kCustomerQuoteNumber));
    day.serviceChargeBasis = NzString(value(grid::kServiceChargeBasis));
    day.costed = orlan::CBool(value(grid::kCosted));
    day.supplierPurchaseOrderNumber = NzString(value(grid::kSupplierPurchaseOrderNumber));
    day.serviceCostBasis = NzString(value(grid::kServiceCostBasis));
    day.timeFrom = orlan::CDate(value(grid::kTimeFrom));
    day.timeTo = orlan::CDate(value(grid::kTimeTo));
    day.overrideRateTaxCode = NzString(value(grid::kOverrideRateTaxCode));
    day.overrideRateTaxPercentage = orlan::CDbl(value(grid::kOverrideRateTaxPercent));
    day.txcOverrideRate = orlan::CCur(value(grid::kTXCOverrideBillableRate));
    day.txcOverrideRateIncludingTax = orlan::CCur(value(grid::kTXCOverrideBillableRateIncludingTax));
    day.excludeFromCapacity = orlan::CBool(value(grid::kExcludeFromCapacity));
}

// Writes the entry's fields to a day row but leaves out the override rate and its tax fields,
// which ReadDayEntry does fill; a caller that needs them stored has to write them itself.
void WriteDayEntry(orlan::data::Recordset& row, const DayEntry& day) {
    row["Hours"] = day.hours;
    row["Billable"] = day.billable;
    // The same yes/no as a number, 1 or 0. It is derived from day.billable here so that the two
    // columns cannot disagree.
    row["BillableInteger"] = static_cast<std::int16_t>(day.billable ? 1 : 0);
    row["Notes"] = day.notes;
    // An empty quote number, purchase order or basis is stored as Null, while empty notes above
    // stay an empty text.
    row["CustomerQuoteNumber"] = NullIfEmpty(day.customerQuoteNumber);
    row["ServiceChargeBasis"] = NullIfEmpty(day.serviceChargeBasis);
    row["Costed"] = day.costed;
    row["SupplierPurchaseOrderNumber"] = NullIfEmpty(day.supplierPurchaseOrderNumber);
    row["ServiceCostBasis"] = NullIfEmpty(day.serviceCostBasis);
    row["TimeFrom"] = day.timeFrom;
    row["TimeTo"] = day.timeTo;
    row["ExcludeFromCapacity"] = day.excludeFromCapacity;
}

// A text of length zero becomes Null; one made of spaces is kept as it is.
Variant NullIfEmpty(const std::string& text) { return text.empty() ? Variant::Null() : Variant(text); }

std::string WeekText(orlan::Date weekEndDate) { return orlan::DateForMessage(weekEndDate); }

// Converts a value to the type its grid column holds. A value that cannot be converted fails in
// the conversion function, not here.
Variant AsKind(orlan::schema::grid::Kind kind, const Variant& value) {
    using orlan::schema::grid::Kind;
    switch (kind) {
        case Kind::Text:
            return orlan::CStr(value);
        case Kind::Integer:
            return orlan::CLng(value);
        case Kind::SmallInteger:
            return orlan::CInt(value);
        case Kind::Double:
            return orlan::CDbl(value);
        case Kind::Money:
            return orlan::CCur(value);
        case Kind::YesNo:
            return orlan::CBool(value);
        case Kind::DateTime:
            return orlan::CDate(value);
    }
    // Reached when kind is none of the listed values; the value then passes through unconverted.
    // The switch has no default, so compilers that check enum switches can point out a newly added
    // Kind.
    return value;
}

// Decides what a stored day value becomes in the grid. A value that is present is converted. A
// Null depends on the family: Required sends it to the conversion as it is, NullKeptOut gives
// nullopt so the caller has nothing to write, and otherwise it becomes the kind's blank.
std::optional<Variant> DayValueFrom(const orlan::schema::grid::DayFamily& family, const Variant& value) {
    using orlan::schema::grid::FromDayRow;
    if (!value.IsNull() || family.fromDayRow == FromDayRow::Required) return AsKind(family.kind, value);
    if (family.fromDayRow == FromDayRow::NullKeptOut) return std::nullopt;
    // Zero is converted to the kind as well: a Null gives 0.0 for a Double, false for a YesNo and
    // the zero date for a DateTime.
    return AsKind(family.kind, family.kind == orlan::schema::grid::Kind::Text ? Variant(std::string()) : Variant(0));
}

// Gives the blank for a day that has no row. The zeros are typed, for example int16_t for
// SmallInteger, so that a blank cell holds the same type as a filled one.
Variant EmptyDayValue(orlan::schema::grid::Kind kind) {
    using orlan::schema::grid::Kind;
    switch (kind) {
        case Kind::Text:
            return std::string();
        case Kind::Integer:
            return std::int32_t{0};
        case Kind::SmallInteger:
            return std::int16_t{0};
        case Kind::Double:
            return 0.0;
        case Kind::Money:
            return orlan::Currency();
        case Kind::YesNo:
            return false;
        case Kind::DateTime:
            return orlan::Date();
    }
    return Variant();
}

// Fills days in calendar order from the front and leaves the zero date in places the calendar has
// no row for. A short week is not an error here; RequireWholeWeek is the check for callers that
// need all seven days.
void ReadWeekDays(orlan::Date weekEndDate, std::array<orlan::Date, 7>& days, Statement& statement) {
    days.fill(orlan::Date());
    // The calendar holds no week outside the dates it can store.
    if (!orlan::IsValidSerial(weekEndDate.Serial())) return;
    // DatePart drops a time of day, which would otherwise keep the equality from matching a stored
    // date.
    statement = {"SELECT WEEKENDDAYS.Days FROM WEEKENDDAYS WHERE WEEKENDDAYS.\"Week End Date\" = ?"
                 " ORDER BY WEEKENDDAYS.Days",
                 {weekEndDate.DatePart()}};
    support::ScopedRecordset rows(ThisComponent());
    // The calendar is a run's constant: a save asks it ahead with its other look-ups.
    rows.OpenLookUp(statement);
    for (std::size_t i = 0; !rows->IsEOF(); rows->MoveNext(), ++i) {
        // Seven rows use places 0 to 6. An eighth arrives with i at 7 and has to be stopped before
        // the assignment below writes past the array.
        if (i == days.size())
            orlan::Raise(orlan::err::InvalidProcedureCall,
                         fmt::format(fmt::runtime(messages::kWeekWithTooManyDays), WeekText(weekEndDate)));
        days[i] = orlan::CDate((*rows)["Days"].Value());
    }
}

// Expects an array filled by ReadWeekDays, where a zero date means the calendar had no row for
// that place. One missing day is enough to raise.
void RequireWholeWeek(orlan::Date weekEndDate, const std::array<orlan::Date, 7>& days) {
    for (const orlan::Date day : days)
        if (day.IsZero())
            orlan::Raise(orlan::err::InvalidProcedureCall,
                         fmt::format(fmt::runtime(messages::kWeekWithoutSevenDays), WeekText(weekEndDate)));
}

// Builds the query whose columns ReadLineValues reads, without a WHERE; the trailing space lets
// the caller append one. The inner joins drop a line whose project or customer is missing, while
// the left joins keep a line without a service, costing item or work type. Both arguments go into
// the text unchanged, because names cannot be bound as parameters.
std::string LinesSelect(const std::string& sourceTable, const std::string& chargeProcessColumn) {
    return "SELECT " + sourceTable +
           ".*, PROJECT.\"Project Title\", CUSTOMER.\"Customer Name\", "
           "SERVICES.Description AS ServiceDescription, Costing.Description AS ServiceCostingItemDescription, "
           "WORKTYPES.\"Work Type Description\" AS WorkTypeDescription" +
           (chargeProcessColumn.empty() ? std::string() : ", " + chargeProcessColumn) + " FROM ((((" + sourceTable +
           " INNER JOIN PROJECT ON " + sourceTable +
           ".\"Project Code\" = PROJECT.\"Project Code\") "
           "INNER JOIN CUSTOMER ON PROJECT.\"Customer Code\" = CUSTOMER.\"Customer Code\" "
           "AND PROJECT.CompanyID = CUSTOMER.CompanyID) "
           "LEFT JOIN SERVICES ON " +
           sourceTable +
           ".ServiceID = SERVICES.ServiceID) "
           "LEFT JOIN (ServiceCosting LEFT JOIN Costing ON ServiceCosting.ItemNumber = Costing.ItemNumber) "
           "ON (" +
           sourceTable + ".ServiceItemNumber = ServiceCosting.ItemNumber) AND (" + sourceTable +
           ".ServiceID = ServiceCosting.ServiceID)) "
           "LEFT JOIN WORKTYPES ON " +
           sourceTable + ".\"Work Type\" = WORKTYPES.\"Work Type\" ";
}

// The condition that keeps one logon's rows apart from others in the shared work table: user,
// process and grid. WriteLineColumns fills the same three columns, so the two have to change
// together.
Statement LogonRows(long gridRows) {
    const Component& component = ThisComponent();
    return {"wkieSystemUserID = ? AND wkieSystemPID = ? AND wkieTimeOrForecastID = ?",
            {component.vstrSystemUserID, component.vlngPID, gridRows}};
}

std::string ProjectTimeIncrement(const std::string& projectCode, Statement& statement) {
    statement = {"SELECT TimeEntryIncrements.tincTimeEntryIncrement FROM TimeEntryIncrements "
                 "INNER JOIN PROJECT ON TimeEntryIncrements.tincTimeEntryIncrementsID = PROJECT.TimeEntryIncrementsID "
                 "WHERE PROJECT.\"Project Code\" = ?",
                 {projectCode}};
    support::ScopedRecordset increment(ThisComponent());
    increment.OpenReadOnly(statement);
    // No row means that the project is unknown or has no increment set; the inner join does not
    // tell these apart.
    if (increment.Empty()) return std::string();
    return orlan::CStr((*increment)["tincTimeEntryIncrement"].Value());
}

// ProjectCurrencyCode reads both columns by these names, so it needs a recordset opened from this
// statement or one with the same columns.
Statement ProjectCurrencyStatement(const std::string& projectCode) {
    return {"SELECT PROJECT.CompanyID, Company.CurrencyCode AS ProjectCurrencyCode FROM PROJECT "
            "INNER JOIN Company ON PROJECT.CompanyID = Company.CompanyID WHERE PROJECT.\"Project Code\" = ?",
            {projectCode}};
}

std::string ProjectCurrencyCode(orlan::data::Recordset& project) {
    const std::string company = "CompanyID " + NzString(project["CompanyID"].Value());
    // The table, column and company are passed along so that a missing currency can be reported
    // against the record that lacks it.
    return orlan::CStr(RequiredSetting(project["ProjectCurrencyCode"].Value(),
                                       {"Company", "CurrencyCode", company, OrlanShared::messages::kCurrencyValues}));
}

// Finds the title of a change record or a request. The recordset belongs to the caller and stays
// open on return, so that a loop over lines can pass it again; the caller closes the last one.
std::string WorkIdTitle(const Variant& workType, const Variant& workId, long companyID,
                        orlan::data::RecordsetPtr& titles, Statement& statement) {
    if (IsNullOrEmpty(workId) || IsNullOrEmpty(workType)) return {};
    // Closes what the previous call opened before the variable is reused. A blank type or id
    // returns earlier and leaves that recordset open.
    if (titles) modDataAccessHandler::CloseRecordset(ThisComponent(), titles);
    const std::string type = orlan::CStr(workType);
    // The change id is bound as a number and the request number as text. Other work types have no
    // title, and for them statement stays as it was.
    if (type == kChangeRecord)
        statement = {"SELECT SCO.\"Short Description of Change\" AS WorkIdTitle FROM SCO WHERE SCO.CompanyID = ?"
                     " AND SCO.\"SCO Id\" = ?",
                     {companyID, orlan::CLng(workId)}};
    else if (type == kRequest)
        statement = {"SELECT RequestMaster.RequestTitle AS WorkIdTitle FROM RequestMaster "
                     "WHERE RequestMaster.CompanyID = ? AND RequestMaster.RequestNumber = ?",
                     {companyID, orlan::CStr(workId)}};
    else
        return {};
    modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), statement.sql, statement.parameters, titles);
    // No record, or one without a title, shows no title.
    if (titles->IsEOF()) return {};
    return NzString((*titles)["WorkIdTitle"].Value());
}

long EmployeeWeekCompanyID(const std::string& employeeNumber, orlan::Date weekEndDate, long otherwise,
                           Statement& statement) {
    statement = {"SELECT WeekEndTimeControl.wetcCompanyID FROM WeekEndTimeControl "
                 "WHERE WeekEndTimeControl.wetcEmployeeNumber = ? AND WeekEndTimeControl.wetcWeekEndDate = ?",
                 {employeeNumber, weekEndDate.DatePart()}};
    support::ScopedRecordset week(ThisComponent());
    week.OpenReadOnly(statement);
    // Without a row for this employee and week, the caller's fallback company is returned.
    return week.Empty() ? otherwise : static_cast<long>(orlan::CLng((*week)["wetcCompanyID"].Value()));
}

// Gives the highest line number among this logon's rows for one employee and week. Items 1, 2 and
// 5 give 5; no items give 0, so a caller that adds one starts at 1.
long HighestItemNumber(long gridRows, orlan::Date weekEndDate, const std::string& employeeNumber,
                       Statement& statement) {
    // The parameters have to follow the order of the question marks: the logon's three first, then
    // week and employee.
    statement = "SELECT MAX(wkTimesheetEntry.\"Item Number\") AS MaxOfItemNumber FROM wkTimesheetEntry WHERE " +
                LogonRows(gridRows) +
                Statement{" AND wkTimesheetEntry.\"Week End Date\" = ? AND wkTimesheetEntry.\"Employee Number\" = ?",
                          {weekEndDate.DatePart(), employeeNumber}};
    support::ScopedRecordset highest(ThisComponent());
    highest.OpenReadOnly(statement);
    if (highest.Empty()) return 0;
    // MAX without a GROUP BY returns one row even when nothing matches, and its value is then
    // Null, so this test is what recognises an empty week.
    const Variant most = (*highest)["MaxOfItemNumber"].Value();
    return IsNullOrEmpty(most) ? 0 : static_cast<long>(orlan::CLng(most));
}

void ReadLineValues(orlan::data::Recordset& row, LineValues& line) {
    auto value = [&](const char* column) { return row[column].Value(); };
    line.itemNumber = orlan::CLng(value("Item Number"));
    line.employeeNumber = orlan::CStr(value("Employee Number"));
    line.projectCode = orlan::CStr(value("Project Code"));
    // Optional columns stay Variants, so a Null reaches the work row as Null and not as zero or an
    // empty text.
    line.serviceID = value("ServiceID");
    line.serviceItemNumber = value("ServiceItemNumber");
    line.activity = value("Activity");
    line.workType = value("Work Type");
    line.workId = value("Work Id");
    line.mspTaskUID = value("MSP_TASK_UID");
    line.mspProjID = value("MSP_PROJ_ID");
    line.mspAssnUID = value("MSP_ASSN_UID");
    line.projectTitle = orlan::CStr(value("Project Title"));
    line.customerName = orlan::CStr(value("Customer Name"));
    line.serviceDescription = value("ServiceDescription");
    line.serviceCostingItemDescription = value("ServiceCostingItemDescription");
    line.workTypeDescription = value("WorkTypeDescription");
    line.projectPhaseCode = value("ProjectPhaseCode");
    const Variant task = value("MSP_TASK_UID");
    // Cleared first because the caller may reuse the same LineValues, and a line without a task
    // would otherwise show the previous line's task name.
    line.mspTaskName.clear();
    // A blank or zero task UID means no task, which also saves the name look-up for such lines.
    if (!IsNullOrEmpty(task) && orlan::CDbl(task) != 0)
        line.mspTaskName =
            modProjectResourcePlanning::GetMSPTaskName(ThisComponent(), line.projectCode, orlan::CLng(task));
    line.employeeCompanyID = orlan::CLng(value("EmployeeCompanyID"));
    line.projectCompanyID = orlan::CLng(value("ProjectCompanyID"));
}

// Fills the line's own columns of a work row the caller is positioned on; it neither adds nor
// saves the row. The item number is a parameter of its own and line.itemNumber is not used, so a
// line can be written under a new number.
void WriteLineColumns(orlan::data::Recordset& work, const LineValues& line, long gridRows, orlan::Date weekEndDate,
                      long itemNumber, const std::array<Variant, 7>& hours, const std::string& workIdTitle,
                      const std::string& timeEntryIncrement, bool copied) {
    const Component& component = ThisComponent();
    work["wkieSystemUserID"] = component.vstrSystemUserID;
    work["wkieSystemPID"] = static_cast<std::int32_t>(component.vlngPID);
    work["wkieTimeOrForecastID"] = static_cast<std::int32_t>(gridRows);
    work["Week End Date"] = weekEndDate;
    work["Employee Number"] = line.employeeNumber;
    work["Item Number"] = static_cast<std::int32_t>(itemNumber);
    work["Project Code"] = line.projectCode;
    work["ProjectTitle"] = line.projectTitle;
    work["CustomerName"] = line.customerName;
    // The kNoService marker is stored as Null, so the work row shows a line without a service in
    // one form.
    const bool noService = !line.serviceID.IsNull() && NzString(line.serviceID) == kNoService;
    work["ServiceID"] = noService ? Variant::Null() : line.serviceID;
    work["ServiceDescription"] = line.serviceDescription;
    work["ServiceItemNumber"] = line.serviceItemNumber;
    work["ServiceItemDescription"] = line.serviceCostingItemDescription;
    work["Activity"] = line.activity;
    work["Work Type"] = line.workType;
    work["WorkTypeDescription"] = line.workTypeDescription;
    work["Work Id"] = line.workId;
    work["WorkIdTitle"] = workIdTitle;
    double total = 0;
    // A day without hours counts as zero: 8, Null and 4 give a total of 12.
    for (const Variant& day : hours) total += modStringHandler::NzDouble(day);
    work["TotalHours"] = total;
    work["TimeEntryIncrement"] = timeEntryIncrement;
    work["MSP_TASK_UID"] = line.mspTaskUID;
    work["MSP_PROJ_ID"] = line.mspProjID;
    work["MSP_ASSN_UID"] = line.mspAssnUID;
    work["MSP_TASK_NAME"] = line.mspTaskName;
    work["ProjectPhaseCode"] = line.projectPhaseCode;
    work["EmployeeCompanyID"] = static_cast<std::int32_t>(line.employeeCompanyID);
    work["ProjectCompanyID"] = static_cast<std::int32_t>(line.projectCompanyID);
    // One argument sets both flags: a copied line is also a new one, and a loaded line is neither.
    work["IsRecordCopied"] = copied;
    work["wkieIsRecordNew"] = copied;
}

// Returns a currency's digits and remembers the last code read in details, so that consecutive
// days in the same currency cost one look-up. A blank code takes the company's digits.
std::int16_t CurrencyDigits(CurrencyDetails& details, const Variant& currencyCode, std::int16_t companyDigits) {
    if (IsNullOrEmpty(currencyCode)) {
        // Forgets the remembered code, so the next day that has a currency reads its details
        // again.
        details.readFor.clear();
        return companyDigits;
    }
    const std::string code = orlan::CStr(currencyCode);
    if (code != details.readFor) {
        // The watch has to exist before the read, or it would miss the failure it is there to
        // notice.
        const FailureWatch lookUp(ThisComponent());
        modCompanyProcessing::GetCurrencyDetails(ThisComponent(), code, details.name, details.abbreviatedName,
                                                 details.symbol, details.decimalSymbol, details.groupingSymbol,
                                                 details.digits, details.grouping);
        // What a failed read left is no answer: the next day asks again.
        details.readFor = lookUp.Failed() ? std::string() : code;
    }
    return details.digits;
}

// Moves the recordset to the first row with this item number and date and leaves it there for the
// caller to use. When false is returned after a search, the recordset stands past its last row.
// The dates are compared whole, so a time of day in either one prevents a match.
bool StandOnDayRow(orlan::data::Recordset& rows, long itemNumber, orlan::Date todaysDate) {
    // Checked first because MoveFirst needs at least one row to move to.
    if (rows.RecordCount() == 0) return false;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        if (orlan::CLng(rows["Item Number"].Value()) == itemNumber && orlan::CDate(rows["Todays Date"].Value()) == todaysDate)
            return true;
    return false;
}

}  // namespace HoursCapture::grids
