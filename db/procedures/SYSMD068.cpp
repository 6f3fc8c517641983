// The accruals that timesheet posting raises for one posted line.
//
// spORLAN_SYSMD068_PostTimesheets_AddChargeAccruals adds the line's charge
// (hours times rate, rounded half to even to cents) to the generated
// ProjectPeriodAccruals row of the posting period that has the line's
// project, service, employee, customer and quote, and to that row's detail
// row for the line's kind of time (billable, costed, charge and cost
// basis). A new row is numbered after the project's highest item of the
// previous and the posting period and referenced "TA" with the year and
// period. spORLAN_SYSMD068_PostTimesheets_AddCostAccruals does the same in
// ProjectPeriodCostAccruals for the employee's supplier, referenced "CA".
// Both answer whether an accrual exists for the line, its reference, its
// item number and this line's amount; a line whose amount rounds to nothing
// gets no accrual. They run inside the caller's transaction and open none.
#include <cstdint>
#include <optional>
#include <vector>

#include "BoundQuery.h"
#include "Registration.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using data::adBoolean;
using data::adCurrency;
using data::adDate;
using data::adDecimal;
using data::adInteger;
using data::adParamInput;
using data::adParamOutput;
using data::adVarChar;

// Hours and rates of six places multiply beyond 64 bits.
__extension__ typedef __int128 Wide;

// Written to the rows AddAccrual inserts and demanded by its search, so a row of another origin is
// never added to, even when its project, service, employee and party agree.
constexpr const char* kGenerated = "GENERATED";
constexpr const char* kProcedureSource = "spORLAN_SYSMD068";

// A plain decimal text as an exact count of millionths.
Wide Millionths(const std::string& text) {
    // Accepts an optional sign, digits and at most one point. "5." and ".5" pass; an exponent, a
    // thousands separator, a lone sign or an empty text ends in the type mismatch below.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    Wide value = 0;
    int decimals = -1;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && decimals < 6 && value < (Wide(1) << 100)) {
            // The test above takes no more digits once the value has reached 2^100. The last digit
            // taken and six zeros of padding then leave it below 2^124, inside the signed 128
            // bits; a longer number is refused and does not wrap.
            value = value * 10 + (c - '0');
            digits = true;
            if (decimals >= 0) ++decimals;
        } else if (c >= '0' && c <= '9' && decimals >= 6) {
            // Such places are dropped, not rounded: 1.2345678 gives 1234567.
            digits = true;  // beyond the parameter's six places
        } else {
            // Clearing the flag refuses the whole text, so "12a" is not read as 12.
            digits = false;
            break;
        }
    }
    if (!digits) throw RuntimeError(13, kProcedureSource, "Type mismatch: '" + text + "' is no number");
    // Pads to millionths whatever number of places was given: 7.5 arrives as 75 with one place and
    // gets five zeros, 7 has no point and gets six.
    for (int d = decimals < 0 ? 0 : decimals; d < 6; ++d) value *= 10;
    return negative ? -value : value;
}

// hours times rate, to cents, an exact half to the even cent.
Currency AccrualAmount(const Variant& hours, const Variant& rate) {
    // Both factors are integers, so no binary fraction can tip a half cent. 1.5 hours at 33.35
    // give 1500000 * 33350000 = 50025000000000, which is 50.025.
    const Wide product = Millionths(CStr(hours)) * Millionths(CStr(rate));  // 10^-12 units
    const Wide unit = Wide(10000000000LL);                               // one cent in 10^-12 units
    // Division drops the fraction towards zero and the rest keeps the product's sign, hence the
    // absolute value below. 50.025 leaves 5002 cents and a rest of 5000000000.
    Wide cents = product / unit;
    const Wide rest = product % unit;
    const Wide twice = (rest < 0 ? -rest : rest) * 2;
    // A doubled rest equal to the unit is an exact half: 5002 is even, so 50.025 becomes 50.02,
    // while 0.015 has one cent, which is odd, and becomes 0.02. The step takes the product's sign
    // because the cents can be zero, as for -0.006.
    if (twice > unit || (twice == unit && (cents % 2 != 0))) cents += product < 0 ? -1 : 1;
    return Currency::FromScaled(static_cast<std::int64_t>(cents * 100));
}

// An unset flag becomes one space, not a null, because the detail row is looked up with plain
// equality and in SQL a null equals nothing; each such line would miss the row and insert another.
std::string YesNo(const Variant& flag) {
    if (flag.IsNull() || flag.IsEmpty()) return " ";
    return CBool(flag) ? "Yes" : "No";
}

std::string OrSpace(const std::string& text) { return text.empty() ? " " : text; }

// What sets the two sides apart.
struct Side {
    const char* table;
    const char* detailTable;
    const char* amountColumn;
    const char* partyColumn;      // CustomerCode or SupplierCode
    const char* partyArgument;
    // Tested in AddAccrual for the search and the insert, and in AccrualParameters, where it also
    // tells the charge side from the cost side and so picks the allocation level parameter.
    const char* quoteArgument;    // nullptr: the side has no quote
    const char* referencePrefix;
    const char* hoursArgument;
    const char* rateArgument;
    const char* existsOutput;
    const char* referenceOutput;
    const char* itemOutput;
    const char* amountOutput;
};

// The members are filled by position, and as they are all of one type the compiler cannot notice
// two that are swapped.
const Side kCharge{"ProjectPeriodAccruals", "ProjectPeriodAccrualsDetail", "AccrualRevenueAmount", "CustomerCode",
                   "@strCustomerCode", "@strCustomerQuoteNumber", "TA", "@dblChargeHours", "@dblChargeRate",
                   "@rbooDebtorAccrualExists", "@rstrDebtorAccrualReference", "@rintDebtorAccrualItemNumber",
                   "@rcurDebtorAccrualRevenueAmount"};
const Side kCost{"ProjectPeriodCostAccruals", "ProjectPeriodCostAccrualsDetail", "AccrualCostAmount", "SupplierCode",
                 "@strEmployeeSupplierCode", nullptr, "CA", "@dblCostHours", "@dblCostRate",
                 "@rbooCreditorAccrualExists", "@rstrCreditorAccrualReference", "@rintCreditorAccrualItemNumber",
                 "@rcurCreditorAccrualCostAmount"};

// Looks at two periods so that a new item does not take a number the project already used in the
// previous one. With 7 as the highest there and 4 in the posting period the answer is 8.
std::int32_t NextItemNumber(data::Connection& connection, const Side& side, const std::string& project,
                            const std::string& year, const std::string& period, const std::string& previousYear,
                            const std::string& previousPeriod) {
    const auto row = FirstRow(connection,
                              std::string("SELECT MAX(ItemNumber) FROM ") + side.table +
                                  " WHERE ProjectCode = ? AND ((FinancialYear = ? AND FinancialPeriod = ?) "
                                  "OR (FinancialYear = ? AND FinancialPeriod = ?))",
                              {project, previousYear, previousPeriod, year, period});
    // MAX over no rows still returns one row, holding a null; a project with no accrual in either
    // period therefore starts at 1.
    const std::int32_t highest = row && !(*row)[0].IsNull() ? CLng((*row)[0]) : 0;
    if (highest == INT32_MAX) throw RuntimeError(6, kProcedureSource, "Overflow: no accrual item number is left");
    return highest + 1;
}

void AddAccrual(data::ProcedureContext& call, const Side& side) {
    // Cleared before anything can return or throw, so a line without an accrual answers false and
    // nulls, whatever the outputs held before.
    call.Argument(side.existsOutput) = false;
    call.Argument(side.referenceOutput) = Variant::Null();
    call.Argument(side.itemOutput) = Variant::Null();
    call.Argument(side.amountOutput) = Variant::Null();

    const Currency amount = AccrualAmount(call.Argument(side.hoursArgument), call.Argument(side.rateArgument));
    // Tested after rounding: 0.1 hours at 0.04 is 0.004, becomes zero and leaves both tables
    // untouched. A negative amount goes on and lowers the accrual.
    if (amount == 0) return;

    data::Connection& connection = call.Database();
    const std::string year = TextArgument(call, "@strCurrentYear");
    const std::string period = TextArgument(call, "@strCurrentPeriod");
    const std::string project = TextArgument(call, "@strProjectCode");
    const std::string service = TextArgument(call, "@strServiceCode");
    const std::string employee = TextArgument(call, "@strEmployeeNumber");
    const std::string party = TextArgument(call, side.partyArgument);
    const std::string quote = side.quoteArgument ? TextArgument(call, side.quoteArgument) : std::string();
    // Year 2024 and period 03 on the charge side give TA202403. The project's generated rows of
    // one period share this text and are told apart by their item numbers.
    const std::string reference = side.referencePrefix + year + period;
    const Variant company = call.Argument("@lngCompanyID");

    // COALESCE lets a column stored as null match an argument that arrives empty; plain equality
    // would miss such a row and a second accrual would be inserted.
    std::string match = std::string(" FROM ") + side.table +
                        " WHERE ProjectCode = ? AND FinancialYear = ? AND FinancialPeriod = ? AND Reference = ? "
                        "AND AccrualOrigin = ? AND COALESCE(ServiceID, '') = ? AND COALESCE(EmployeeNumber, '') = ? "
                        "AND COALESCE(" + side.partyColumn + ", '') = ?";
    std::vector<Variant> keys{project, year, period, reference, std::string(kGenerated), service, employee, party};
    if (side.quoteArgument) {
        match += " AND COALESCE(QuoteNumber, '') = ?";
        keys.push_back(quote);
    }
    // The same condition in a form the employee index serves.
    if (!employee.empty()) {
        // Narrows nothing, as the COALESCE test already asks for this number. For an empty number
        // it is left out, because it would shut out rows where the column is null.
        match += " AND EmployeeNumber = ?";
        keys.push_back(employee);
    }
    std::int32_t item = 0;
    // A found accrual's update goes with its detail's, in one round trip.
    std::optional<data::Statement> accrualUpdate;
    if (const auto existing = FirstRow(connection, "SELECT ItemNumber" + match, keys)) {
        item = CLng((*existing)[0]);
        // The right-hand sides of an SQL UPDATE read the row as it was, so the closing balance
        // must add the new amount itself. With an opening balance of 20, an amount of 100 and a
        // line of 50, the amount becomes 150 and the closing balance 170.
        accrualUpdate = data::Statement{std::string("UPDATE ") + side.table + " SET " + side.amountColumn + " = " +
                                            side.amountColumn + " + ?, ClosingBalance = COALESCE(OpeningBalance, 0) + " +
                                            side.amountColumn + " + ? WHERE ProjectCode = ? AND FinancialYear = ? "
                                            "AND FinancialPeriod = ? AND ItemNumber = ?",
                                        {amount, amount, project, year, period, item}};
    } else {
        item = NextItemNumber(connection, side, project, year, period, TextArgument(call, "@strPreviousYear"),
                              TextArgument(call, "@strPreviousPeriod"));
        std::string columns = std::string("ProjectCode, FinancialYear, FinancialPeriod, ItemNumber, Reference, "
                                          "ServiceID, EmployeeNumber, ") + side.partyColumn +
                              ", OpeningBalance, " + side.amountColumn + ", ClosingBalance, Notes, AccrualOrigin, "
                              "CompanyID";
        // The fixed 0 is the opening balance, so thirteen marks serve fourteen columns, and the
        // closing balance starts equal to the amount.
        std::string marks = "?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?";
        std::vector<Variant> values{project, year, period, item, reference, service, employee, party,
                                    amount, amount, call.Argument("@strAccrualNotes"), std::string(kGenerated),
                                    company};
        if (side.quoteArgument) {
            columns += ", QuoteNumber";
            marks += ", ?";
            values.push_back(quote);
        }
        connection.Execute(std::string("INSERT INTO ") + side.table + " (" + columns + ") VALUES (" + marks + ")",
                           values);
    }

    // Nine values in the order of the WHERE text below and of the first nine columns of the detail
    // insert; the three must change together. A billable and a non-billable line of one accrual
    // differ here and get a detail row each.
    const std::vector<Variant> detailKey{project,
                                         item,
                                         year,
                                         period,
                                         reference,
                                         YesNo(call.Argument("@bolBillable")),
                                         YesNo(call.Argument("@bolCosted")),
                                         OrSpace(TextArgument(call, "@strServiceChargeBasis")),
                                         OrSpace(TextArgument(call, "@strServiceCostBasis"))};
    const std::string detailMatch =
        " WHERE ProjectCode = ? AND ItemNumber = ? AND FinancialYear = ? AND FinancialPeriod = ? AND Reference = ? "
        "AND Billable = ? AND Costed = ? AND ServiceChargeBasis = ? AND ServiceCostBasis = ?";
    std::vector<Variant> update{amount};
    update.insert(update.end(), detailKey.begin(), detailKey.end());
    std::vector<data::Statement> updates;
    // Goes in first, as the result of the last statement, the detail's, is the one examined below.
    if (accrualUpdate) updates.push_back(std::move(*accrualUpdate));
    updates.push_back({std::string("UPDATE ") + side.detailTable + " SET " + side.amountColumn + " = " +
                           side.amountColumn + " + ?" + detailMatch,
                       std::move(update)});
    // No row changed means the accrual has no detail of this kind yet, as with a new accrual; the
    // insert then starts it with this line's amount.
    if (connection.ExecuteEach(updates).back() == 0) {
        std::vector<Variant> insert = detailKey;
        insert.push_back(amount);
        insert.push_back(company);
        connection.Execute(std::string("INSERT INTO ") + side.detailTable +
                               " (ProjectCode, ItemNumber, FinancialYear, FinancialPeriod, Reference, Billable, "
                               "Costed, ServiceChargeBasis, ServiceCostBasis, " + side.amountColumn +
                               ", CompanyID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           insert);
    }

    // Reached only when the writes went through, so an exception leaves the cleared outputs in
    // place. The amount is this line's share, not the row's accumulated total.
    call.Argument(side.existsOutput) = true;
    call.Argument(side.referenceOutput) = reference;
    call.Argument(side.itemOutput) = item;
    call.Argument(side.amountOutput) = amount;
}

std::vector<data::ProcedureParameter> AccrualParameters(const Side& side) {
    const bool charge = side.quoteArgument != nullptr;
    std::vector<data::ProcedureParameter> parameters{{"@SystemUserId", adVarChar, adParamInput, 30},
                                                     {"@SystemPID", adInteger, adParamInput, 0},
                                                     {"@lngCompanyID", adInteger, adParamInput, 0},
                                                     {"@strCurrentYear", adVarChar, adParamInput, 4},
                                                     {"@strCurrentPeriod", adVarChar, adParamInput, 2},
                                                     {"@dteCurrentPeriodStartDate", adDate, adParamInput, 0},
                                                     {"@dteCurrentPeriodEndDate", adDate, adParamInput, 0},
                                                     {"@strPreviousYear", adVarChar, adParamInput, 4},
                                                     {"@strPreviousPeriod", adVarChar, adParamInput, 2},
                                                     {"@strEmployeeNumber", adVarChar, adParamInput, 8},
                                                     {"@strServiceCode", adVarChar, adParamInput, 8},
                                                     {side.partyArgument, adVarChar, adParamInput, 8},
                                                     {"@strProjectCode", adVarChar, adParamInput, 8}};
    // Without the test the cost side would declare a parameter with a null name.
    if (charge) parameters.push_back({side.quoteArgument, adVarChar, adParamInput, 8});
    const std::vector<data::ProcedureParameter> rest{
        {"@bolBillable", adBoolean, adParamInput, 0},
        {"@bolCosted", adBoolean, adParamInput, 0},
        {"@strServiceChargeBasis", adVarChar, adParamInput, 8},
        {"@strServiceCostBasis", adVarChar, adParamInput, 8},
        {side.hoursArgument, adDecimal, adParamInput, 0},
        {side.rateArgument, adDecimal, adParamInput, 0},
        {"@strAccrualNotes", adVarChar, adParamInput, 50},
        {charge ? "@strProjectRevenueAllocationLevel" : "@strProjectCostAllocationLevel", adVarChar, adParamInput, 30},
        {side.existsOutput, adBoolean, adParamOutput, 0},
        {side.referenceOutput, adVarChar, adParamOutput, 10},
        {side.itemOutput, adInteger, adParamOutput, 0},
        {side.amountOutput, adCurrency, adParamOutput, 0}};
    parameters.insert(parameters.end(), rest.begin(), rest.end());
    return parameters;
}

}  // namespace

void RegisterSYSMD068() {
    // The lambda needs no capture, because kCharge has static storage and outlives this function.
    data::RegisterProcedure({"spORLAN_SYSMD068_PostTimesheets_AddChargeAccruals", AccrualParameters(kCharge),
                             [](data::ProcedureContext& call) { AddAccrual(call, kCharge); }});
    data::RegisterProcedure({"spORLAN_SYSMD068_PostTimesheets_AddCostAccruals", AccrualParameters(kCost),
                             [](data::ProcedureContext& call) { AddAccrual(call, kCost); }});
}

}  // namespace orlan::procedures
