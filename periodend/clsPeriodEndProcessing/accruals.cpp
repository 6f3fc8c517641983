// Whether a posted line's time is accrued, and the procedure calls that record
// the accruals. A procedure call that fails fails the timesheet.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/data/Command.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::modStringHandler::NzDouble;
using OrlanShared::modStringHandler::NzString;
using orlan::data::Command;
using orlan::data::adParamInput;
using orlan::data::adParamOutput;

namespace {

// Seconds allowed for one procedure call, ten minutes. Each accrued line makes its own call per
// side, so the limit applies to a single line's accrual and not to the timesheet or the run.
constexpr long kProcedureTimeoutSeconds = 600;
// The one method ID that accrues, on both sides: mintIncurredCostMethodID is tested against it for
// costs and mintEarnedRevenueMethodID for charges. With another value the line passes without an
// accrual and without an error.
constexpr std::int16_t kAccruedMethod = 2;

// Null reads as False, and is tested first so that CBool is never handed one.
bool IsTrue(const orlan::Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

// The comparison is exact, so "tm" or "TM" with a trailing blank does not count as accrued. A Null
// basis is not accrued either.
bool IsAccruedBasis(const orlan::Variant& basis) {
    if (basis.IsNull()) return false;
    const std::string text = orlan::CStr(basis);
    return text == "TM" || text == "AC";
}

// The size is the declared width of the parameter. It is passed on as given and not checked here
// against the length of the value.
void AppendText(Command& command, const char* name, long size, const std::string& value) {
    command.Parameters().Append(Command::CreateParameter(name, orlan::data::adVarChar, adParamInput, size, value));
}

// Sends a double as a decimal of 19 digits, 6 of them after the point, which leaves 13 before it.
// The value travels as text, and precision and scale are set before the parameter is moved into
// the command.
void AppendDecimal(Command& command, const char* name, double value) {
    auto parameter = Command::CreateParameter(name, orlan::data::adDecimal, adParamInput, 0, orlan::CStr(value));
    parameter.Precision = 19;
    parameter.NumericScale = 6;
    command.Parameters().Append(std::move(parameter));
}

}  // namespace

// Records the cost accrual of the current line, if it has one. Each test that fails returns
// normally, which means "nothing to accrue" and leaves the creditor accrual members as they were.
// A call that fails leaves by StepFailed instead, so the caller can tell the two apart.
void clsPeriodEndProcessing::ProcessTimesheetCostAccrual(const std::string& strFinancialYear,
                                                         const std::string& strFinancialPeriod,
                                                         orlan::Date datPeriodStartDate,
                                                         orlan::Date datPeriodEndDate) {
    const double hoursWorked = orlan::CDbl(LineField("Hours"));
    if (!IsTrue(LineField("Costed"))) return;
    if (!IsAccruedBasis(LineField("ServiceCostBasis"))) return;
    // Only Null stops the line here: an order number that is present but empty is not Null and
    // goes on.
    if (LineField("SupplierPurchaseOrderNumber").IsNull()) return;
    if (mintIncurredCostMethodID != kAccruedMethod) return;
    // SelectCostRates fills all four. Hours and rate go on to the accrual, the tax code and
    // percentage do not.
    double hours = 0, rate = 0, taxPercentage = 0;
    std::string taxCode;
    // A rate or hours left Null (no override, an unpriced line) count as 0, never fail the timesheet.
    OrlanShared::modPrice::SelectCostRates(
        false, hoursWorked, NzDouble(LineField("DefaultCostHours")), NzDouble(LineField("DefaultCostRate")),
        NzDouble(LineField("DefaultCostRateIncludingTax")), NzString(LineField("DefaultCostRateTaxCode")),
        NzDouble(LineField("DefaultCostRateTaxPercentage")), hours, rate, taxCode, taxPercentage);
    // Either factor at 0 means no accrual and no procedure call: 7.5 hours at a rate of 0 gives 0
    // and returns. A negative product is not 0, so -2 hours at 50 gives -100 and is recorded.
    if (hours * rate == 0) return;
    // The last four arguments are references through which the procedure's answers reach the
    // creditor members. AddAccrualViaSP has already reported a failure when it answers False, so
    // the exception carries no message of its own.
    if (!AddAccrualViaSP(false, strFinancialYear, strFinancialPeriod, datPeriodStartDate, datPeriodEndDate,
                         mstrEmployeeSupplierCode, hours, rate, mbooCreditorAccrualExists,
                         mstrCreditorAccrualReference, mlngCreditorAccrualItemNumber, mcurCreditorAccrualCostAmount))
        throw StepFailed{};
}

// The charge side of the same pattern, with its own tests: the billable flag, the charge basis,
// the customer's quote and the earned revenue method. A line can pass both sides, one or neither,
// as neither method looks at the other's result.
void clsPeriodEndProcessing::ProcessTimesheetChargeAccrual(const std::string& strFinancialYear,
                                                           const std::string& strFinancialPeriod,
                                                           orlan::Date datPeriodStartDate,
                                                           orlan::Date datPeriodEndDate) {
    const double hoursWorked = orlan::CDbl(LineField("Hours"));
    if (!IsTrue(LineField("Billable"))) return;
    if (!IsAccruedBasis(LineField("ServiceChargeBasis"))) return;
    if (LineField("CustomerQuoteNumber").IsNull()) return;
    if (mintEarnedRevenueMethodID != kAccruedMethod) return;
    double hours = 0, rate = 0, taxPercentage = 0;
    std::string taxCode;
    // Override and default rates are both handed over, and the choice between them is made in
    // SelectChargeRates. A change to that choice belongs there, not here.
    OrlanShared::modPrice::SelectChargeRates(
        false, hoursWorked, NzDouble(LineField("OverrideRate")), NzDouble(LineField("OverrideRateIncludingTax")),
        NzString(LineField("OverrideRateTaxCode")), NzDouble(LineField("OverrideRateTaxPercentage")),
        NzDouble(LineField("DefaultBillableHours")), NzDouble(LineField("DefaultBillableRate")),
        NzDouble(LineField("DefaultBillableRateIncludingTax")), NzString(LineField("DefaultBillableRateTaxCode")),
        NzDouble(LineField("DefaultBillableRateTaxPercentage")), hours, rate, taxCode, taxPercentage);
    if (hours * rate == 0) return;
    // True selects the charge procedure, with the customer as party and the debtor members as
    // targets. As on the cost side, False has been reported before the throw.
    if (!AddAccrualViaSP(true, strFinancialYear, strFinancialPeriod, datPeriodStartDate, datPeriodEndDate,
                         mstrCustomerCode, hours, rate, mbooDebtorAccrualExists, mstrDebtorAccrualReference,
                         mlngDebtorAccrualItemNumber, mcurDebtorAccrualRevenueAmount))
        throw StepFailed{};
}

// Serves both sides: booCharge picks the procedure, the party, the allocation level, the error
// text and the parameter names that differ. The reference arguments are written after Execute has
// returned, so a call that fails in the database leaves them unchanged. Exceptions end here as a
// report and False.
bool clsPeriodEndProcessing::AddAccrualViaSP(bool booCharge, const std::string& strFinancialYear,
                                             const std::string& strFinancialPeriod, orlan::Date datPeriodStartDate,
                                             orlan::Date datPeriodEndDate, const std::string& strParty,
                                             double dblHours, double dblRate, bool& rbooExists,
                                             std::string& rstrReference, std::int32_t& rlngItemNumber,
                                             orlan::Currency& rcurAmount) {
    OrlanShared::Component& component = ThisComponent();
    try {
        // Two short dates of ten characters and the separator of three make 23, well within the 50
        // declared for @strAccrualNotes.
        const std::string notes = orlan::Format(orlan::Variant(datPeriodStartDate), "Short Date") + " - " +
                                  orlan::Format(orlan::Variant(datPeriodEndDate), "Short Date");
        Command command;
        command.ActiveConnection = component.connection;
        command.CommandText = booCharge ? messages::kAddChargeAccrualsProcedure : messages::kAddCostAccrualsProcedure;
        command.CommandType = orlan::data::adCmdStoredProc;
        command.CommandTimeout = kProcedureTimeoutSeconds;
        // A reference to the command's own collection, not a copy: the outputs are read back
        // through it after Execute.
        auto& parameters = command.Parameters();
        AppendText(command, "@SystemUserId", 30, component.vstrSystemUserID);
        parameters.Append(Command::CreateParameter("@SystemPID", orlan::data::adInteger, adParamInput, 0,
                                                   static_cast<std::int32_t>(component.vlngPID)));
        // The company is that of the line's project, whereas the adjustment procedures are given
        // the component's company.
        parameters.Append(Command::CreateParameter("@lngCompanyID", orlan::data::adInteger, adParamInput, 0,
                                                   orlan::CLng(LineField("ProjectCompanyID"))));
        AppendText(command, "@strCurrentYear", 4, strFinancialYear);
        AppendText(command, "@strCurrentPeriod", 2, strFinancialPeriod);
        parameters.Append(
            Command::CreateParameter("@dteCurrentPeriodStartDate", orlan::data::adDate, adParamInput, 0,
                                     datPeriodStartDate));
        parameters.Append(
            Command::CreateParameter("@dteCurrentPeriodEndDate", orlan::data::adDate, adParamInput, 0,
                                     datPeriodEndDate));
        // The previous year and period come from members while the current ones are arguments, so
        // the members must be set before a line is accrued.
        AppendText(command, "@strPreviousYear", 4, mstrPreviousYear);
        AppendText(command, "@strPreviousPeriod", 2, mstrPreviousPeriod);
        AppendText(command, "@strEmployeeNumber", 8, NzString(LineField("Employee Number")));
        AppendText(command, "@strServiceCode", 8, NzString(LineField("ServiceID")));
        AppendText(command, booCharge ? "@strCustomerCode" : "@strEmployeeSupplierCode", 8, strParty);
        AppendText(command, "@strProjectCode", 8, NzString(LineField("Project Code")));
        // The charge procedure takes one parameter more than the cost one, and it goes in between
        // the project and the billable flag.
        if (booCharge) AppendText(command, "@strCustomerQuoteNumber", 8, NzString(LineField("CustomerQuoteNumber")));
        parameters.Append(Command::CreateParameter("@bolBillable", orlan::data::adBoolean, adParamInput, 0,
                                                   orlan::CBool(LineField("Billable"))));
        parameters.Append(Command::CreateParameter("@bolCosted", orlan::data::adBoolean, adParamInput, 0,
                                                   orlan::CBool(LineField("Costed"))));
        AppendText(command, "@strServiceChargeBasis", 8, NzString(LineField("ServiceChargeBasis")));
        AppendText(command, "@strServiceCostBasis", 8, NzString(LineField("ServiceCostBasis")));
        AppendDecimal(command, booCharge ? "@dblChargeHours" : "@dblCostHours", dblHours);
        AppendDecimal(command, booCharge ? "@dblChargeRate" : "@dblCostRate", dblRate);
        AppendText(command, "@strAccrualNotes", 50, notes);
        AppendText(command, booCharge ? "@strProjectRevenueAllocationLevel" : "@strProjectCostAllocationLevel", 30,
                   booCharge ? mstrRevenueAllocationLevel : mstrCostAllocationLevel);
        // Each name is chosen once because it is used twice, to create the output and to read it
        // back; the two uses must agree.
        const char* exists = booCharge ? "@rbooDebtorAccrualExists" : "@rbooCreditorAccrualExists";
        const char* reference = booCharge ? "@rstrDebtorAccrualReference" : "@rstrCreditorAccrualReference";
        const char* item = booCharge ? "@rintDebtorAccrualItemNumber" : "@rintCreditorAccrualItemNumber";
        const char* amount = booCharge ? "@rcurDebtorAccrualRevenueAmount" : "@rcurCreditorAccrualCostAmount";
        parameters.Append(Command::CreateParameter(exists, orlan::data::adBoolean, adParamOutput));
        // A text output is of variable length and needs its room declared, here 10 characters. The
        // other three outputs have types of fixed width.
        parameters.Append(Command::CreateParameter(reference, orlan::data::adVarChar, adParamOutput, 10));
        parameters.Append(Command::CreateParameter(item, orlan::data::adInteger, adParamOutput));
        parameters.Append(Command::CreateParameter(amount, orlan::data::adCurrency, adParamOutput));
        command.Execute();
        rbooExists = orlan::CBool(parameters[exists].Value);
        rstrReference = NzString(parameters[reference].Value);
        rlngItemNumber = OrlanShared::modStringHandler::NzLong(parameters[item].Value);
        // A Null amount becomes a zero Currency rather than going through CCur.
        rcurAmount = parameters[amount].Value.IsNull() ? orlan::Currency() : orlan::CCur(parameters[amount].Value);
        return true;
    } catch (...) {
        // Reached by a failure in gathering the line's fields as well as in the call itself, since
        // the try block covers both. The step code tells the sides apart: -SP18 for charges, -SP17
        // for costs.
        ReportFailure(booCharge ? "-SP18" : "-SP17",
                      booCharge ? messages::kErrorAddChargeAccruals : messages::kErrorAddCostAccruals);
        return false;
    }
}

}  // namespace CycleCloser
