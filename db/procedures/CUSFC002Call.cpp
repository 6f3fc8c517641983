#include "CUSFC002Call.h"

#include "BoundQuery.h"
#include "FieldValues.h"

namespace orlan::procedures::billingvalues {

std::string ProcedureName(const char* suffix) { return std::string("spORLAN_CUSFC002_") + suffix; }

std::string User(data::ProcedureContext& call) { return TextArgument(call, "@SystemUserID"); }
long Pid(data::ProcedureContext& call) { return IsSet(call.Argument("@SystemPID")) ? CLng(call.Argument("@SystemPID")) : 0; }

std::string CheckedBillingValuesList(data::ProcedureContext& call, const std::string& statement, bool byWeek) {
    return byWeek ? CheckProjectList(statement, User(call), Pid(call), kBillingValuesKey,
                                     {"QuoteProjectWeekBDValues.qpwvProjectCode",
                                      "QuoteProjectWeekBillingScheduleBDValues.qpwvProjectCode"})
                  : CheckProjectList(statement, User(call), Pid(call), kBillingValuesKey,
                                     {"QuoteProjectPeriodBDValues.qppvProjectCode",
                                      "QuoteProjectPeriodBillingScheduleBDValues.qppvProjectCode"});
}

void CheckInvoicesList(data::ProcedureContext& call, const std::string& statement, long pass) {
    CheckProjectList(statement, User(call), Pid(call), kInvoicesKey,
                     {pass == 1 ? "InvoiceItem.ProjectCode" : "InvoiceProjectServiceRevAlloc.israProjectCode"});
}

void WriteListed(data::ProcedureContext& call, const std::vector<ListedProject>& listed, const ProjectAmounts& amounts,
                 const std::string& quoteNumber, const RowHeader& header, bool negate, const AmountWrite& write) {
    if (listed.empty()) return;
    const auto amountOf = [&](const std::string& code) {
        const auto found = amounts.find(code);
        const Currency amount = found == amounts.end() ? Currency() : found->second;
        return negate ? -amount : amount;
    };
    RowKey key = KeyOf(call, quoteNumber);
    if (IsTrue(call.Argument("@booReportAmountByProject"))) {
        for (const ListedProject& project : listed) {
            key.projectCode = project.code;
            RowHeader projectHeader = header;
            projectHeader.projectTitle = project.title;
            write(key, projectHeader, amountOf(project.code));
        }
        return;
    }
    Currency total;
    for (const ListedProject& project : listed) total += amountOf(project.code);
    write(key, header, total);
}

namespace parameters {

using data::adParamInput;

data::ProcedureParameter Text(const char* name, long size) { return {name, data::adVarChar, adParamInput, size}; }
data::ProcedureParameter WideText(const char* name, long size) { return {name, data::adVarWChar, adParamInput, size}; }
data::ProcedureParameter Number(const char* name) { return {name, data::adInteger, adParamInput, 0}; }
data::ProcedureParameter Flag(const char* name) { return {name, data::adBoolean, adParamInput, 0}; }
data::ProcedureParameter Day(const char* name) { return {name, data::adDate, adParamInput, 0}; }
data::ProcedureParameter Statement(const char* name) { return {name, data::adLongVarWChar, adParamInput, -1}; }

Parameters Logon() { return {Text("@SystemUserID", 30), Number("@SystemPID")}; }
void Append(Parameters& to, const Parameters& more) { to.insert(to.end(), more.begin(), more.end()); }

Parameters QuoteValues() {
    return {Text("@strQuoteOrderNumber", 8), WideText("@strQuoteOrderReference", 10), Day("@dteQuoteOrderDate"),
            Number("@lngQuoteOrderTypeID"),   WideText("@strQuoteDescription", 50),   Flag("@booIsStageOpen")};
}
Parameters Customer() { return {Text("@strCustomerCode", 8), WideText("@strCustomerName", 80)}; }
Parameters Kinds() {
    return {Flag("@booIncludeItemTypeProducts"), Flag("@booIncludeItemTypeSoftware"), Flag("@booIncludeItemTypeMisc"),
            Flag("@booIncludeItemTypeServices"), Flag("@booIncludeTimeMaterials"), Flag("@booPricesIncludeTax")};
}
Parameters ReportFlags() {
    return {Flag("@booReportAmountByProject"), Flag("@booIncludeTotalPrior"), Flag("@booIncludeBillingStatus")};
}

}  // namespace parameters
}  // namespace orlan::procedures::billingvalues
