#pragma once

// What the billing values procedures share about one call: its logon, its
// transaction, the writing of the listed projects' amounts, and the
// parameter lists they are registered with.
#include <functional>
#include <string>
#include <vector>

#include "CUSFC002Amounts.h"
#include "CUSFC002Rows.h"
#include "CUSFC002Statement.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Procedures.h"

namespace orlan::procedures::billingvalues {

inline constexpr const char* kBillingValuesKey = "GENORDBV";
inline constexpr const char* kInvoicesKey = "GENACTBV";

std::string ProcedureName(const char* suffix);
std::string User(data::ProcedureContext& call);
long Pid(data::ProcedureContext& call);
// The value table a billing values project list reads (refused unless it is
// one of the forms the class builds for this logon).
std::string CheckedBillingValuesList(data::ProcedureContext& call, const std::string& statement, bool byWeek);
// Refuses an invoiced amounts project list of another shape than its pass's.
void CheckInvoicesList(data::ProcedureContext& call, const std::string& statement, long pass);

// Hands the amount of each listed project (by project, as the call asks) or
// of all of them together to write: nothing when the list is empty.
using AmountWrite = std::function<void(const RowKey& key, const RowHeader& header, Currency amount)>;
void WriteListed(data::ProcedureContext& call, const std::vector<ListedProject>& listed, const ProjectAmounts& amounts,
                 const std::string& quoteNumber, const RowHeader& header, bool negate, const AmountWrite& write);

namespace parameters {
using Parameters = std::vector<data::ProcedureParameter>;
data::ProcedureParameter Text(const char* name, long size);
data::ProcedureParameter WideText(const char* name, long size);
data::ProcedureParameter Number(const char* name);
data::ProcedureParameter Flag(const char* name);
data::ProcedureParameter Day(const char* name);
data::ProcedureParameter Statement(const char* name = "@strINSERTSQL");
Parameters Logon();
void Append(Parameters& to, const Parameters& more);
Parameters QuoteValues();
Parameters Customer();
Parameters Kinds();
Parameters ReportFlags();
}  // namespace parameters

}  // namespace orlan::procedures::billingvalues

namespace orlan::procedures::billingvalues {
// Registers the forms of the column procedures that enter one quote's
// every column in a call (CUSFC002AllColumns.cpp).
void RegisterAllColumnProcedures();
}  // namespace orlan::procedures::billingvalues
