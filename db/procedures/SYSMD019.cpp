// The period-end adjustments of accruals and prepayments, side by side for
// debtors (revenue) and creditors (cost).
//
// The ledgers: revenue accruals in ProjectPeriodAccruals, cost accruals in
// ProjectPeriodCostAccruals, prepayments in ProjectManualPrepayments; each
// row has an opening balance, the period's amount and a closing balance
// (opening plus amount). Accrual rows are generated (by timesheet posting),
// reversals (by debtor posting, no origin) or manual ("MANUAL", by the
// accounts team); prepayments are all manual.
//
// ClearWorkfiles empties the logon's work rows. The pull-forward procedures
// (generated accruals; manual accruals with their side's prepayments) carry
// each previous-period row whose closing balance is not 0 into the current
// period as its opening balance, under the same item: a re-run refreshes the
// carried row and never doubles it, and a carried row whose prior row is
// gone or spent loses its opening balance (and goes when it holds no amount
// of its own). PreDeleteRogue does that last for the manual rows before they
// are carried again; ReconcileRogue sets closing to opening plus amount on
// the period's manual rows. UnPostSalesFiles sets the side's accrual and
// prepayment columns of the period's sales rows to 0 and works the derived
// columns out again. BuildProjectRecordset lists each project of the
// company (or the one given) with accruals, prepayments or invoices of the
// side in the period, with its flags, and answers how many. PerformUpdate
// writes one project's brought-forward (sum of openings), period and
// carried-forward (sum of closings) amounts into its project row, by
// employee and service into the employee service rows and their detail and
// by quote into the order rows, where the ledger rows name them, and into the
// sales analysis rows, so that every file's adjusted figures add up to the
// project's; then the derived columns.
// Each runs in one transaction of its own.
#include <array>
#include <map>
#include <tuple>

#include "BoundQuery.h"
#include "ProcedureTransaction.h"
#include "Registration.h"
#include "SYSMD019SalesFiles.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using namespace adjustments;
using data::adBoolean;
using data::adDate;
using data::adInteger;
using data::adParamInput;
using data::adParamOutput;
using data::adVarChar;

constexpr const char* kManual = "MANUAL";

// A ledger of one side: its table, amount column, the columns a carried row
// copies, and what sets its rows apart in a shared table.
struct AdjustmentLedger {
    const char* table;
    const char* amountColumn;
    std::vector<const char*> copied;
    const char* scope;  // extra condition ("" for none), its value the side code
};

const AdjustmentLedger kRevenueAccruals{"ProjectPeriodAccruals", "AccrualRevenueAmount",
                                        {"Reference", "ServiceID", "EmployeeNumber", "CustomerCode", "QuoteNumber",
                                         "Notes", "AccrualOrigin"},
                                        ""};
const AdjustmentLedger kCostAccruals{"ProjectPeriodCostAccruals", "AccrualCostAmount",
                                     {"Reference", "ServiceID", "EmployeeNumber", "SupplierCode", "Notes",
                                      "AccrualOrigin"},
                                     ""};
const AdjustmentLedger kPrepayments{"ProjectManualPrepayments", "PrepaymentAmount",
                                    {"Reference", "ServiceID", "EmployeeNumber", "QuoteNumber", "Notes"},
                                    "Side"};

// The call's period and filters.
struct AdjustmentCall {
    Variant company;
    std::string year, period, previousYear, previousPeriod, project;
};

AdjustmentCall ReadAdjustmentCall(data::ProcedureContext& call, const char* projectArgument) {
    AdjustmentCall a;
    a.company = call.Argument("@lngCompanyID");
    a.year = TextArgument(call, "@strCurrentYear");
    a.period = TextArgument(call, "@strCurrentPeriod");
    a.previousYear = TextArgument(call, "@strPreviousYear");
    a.previousPeriod = TextArgument(call, "@strPreviousPeriod");
    if (projectArgument) a.project = TextArgument(call, projectArgument);
    return a;
}

bool Chosen(data::ProcedureContext& call, const char* name) {
    const Variant& value = call.Argument(name);
    return !value.IsNull() && !value.IsEmpty() && CBool(value);
}

// The rows of the ledger (and side) of a company, period and project filter.
std::string LedgerCondition(const AdjustmentLedger& ledger, const std::string& alias) {
    std::string condition = alias + ".CompanyID = ? AND " + alias + ".FinancialYear = ? AND " + alias +
                            ".FinancialPeriod = ? AND (? = '' OR " + alias + ".ProjectCode = ?)";
    if (*ledger.scope) condition += std::string(" AND ") + alias + "." + ledger.scope + " = ?";
    return condition;
}

std::vector<Variant> LedgerValues(const AdjustmentCall& a, const std::string& year, const std::string& period,
                                  const std::string& side) {
    std::vector<Variant> values{a.company, year, period, a.project, a.project};
    if (!side.empty()) values.emplace_back(side);
    return values;
}

// Which rows of a ledger a step works on: the manual ones or the others.
std::string OriginCondition(const AdjustmentLedger& ledger, const std::string& alias, bool manual) {
    if (&ledger == &kPrepayments) return manual ? "1 = 1" : "1 = 0";
    return manual ? "COALESCE(" + alias + ".AccrualOrigin, '') = '" + kManual + "'"
                  : "COALESCE(" + alias + ".AccrualOrigin, '') <> '" + kManual + "'";
}

// Carried rows whose prior row is gone or spent lose their opening balance;
// those without an amount of their own go.
void DropRogueCarriedRows(data::Connection& connection, const AdjustmentLedger& ledger, const AdjustmentCall& a,
                          const std::string& side, bool manual) {
    const std::string t = ledger.table;
    std::string prior = "SELECT 1 FROM " + t + " carriedFrom WHERE carriedFrom.ProjectCode = " + t +
                        ".ProjectCode AND carriedFrom.FinancialYear = ? AND carriedFrom.FinancialPeriod = ? AND carriedFrom.ItemNumber = " +
                        t + ".ItemNumber AND COALESCE(carriedFrom.ClosingBalance, 0) <> 0";
    if (*ledger.scope) prior += std::string(" AND carriedFrom.") + ledger.scope + " = " + t + "." + ledger.scope;
    prior += " AND carriedFrom.CompanyID = " + t + ".CompanyID";
    const std::string rogue = LedgerCondition(ledger, t) + " AND " + OriginCondition(ledger, t, manual) +
                              " AND COALESCE(" + t + ".OpeningBalance, 0) <> 0 AND NOT EXISTS (" + prior + ")";
    std::vector<Variant> values = LedgerValues(a, a.year, a.period, side);
    values.emplace_back(a.previousYear);
    values.emplace_back(a.previousPeriod);
    const std::string amount = std::string("COALESCE(") + ledger.amountColumn + ", 0)";
    connection.Execute("DELETE FROM " + t + " WHERE " + rogue + " AND " + amount + " = 0", values);
    connection.Execute("UPDATE " + t + " SET OpeningBalance = 0, ClosingBalance = " + amount + " WHERE " + rogue,
                       values);
}

// Carries the previous period's open rows into the current period.
void CarryForward(data::Connection& connection, const AdjustmentLedger& ledger, const AdjustmentCall& a,
                  const std::string& side, bool manual) {
    DropRogueCarriedRows(connection, ledger, a, side, manual);
    const std::string t = ledger.table;
    std::string columns = "ProjectCode, ItemNumber, ClosingBalance, CompanyID";
    for (const char* column : ledger.copied) columns += std::string(", ") + column;
    const auto rows = QueryRows(connection,
                                "SELECT " + columns + " FROM " + t + " WHERE " + LedgerCondition(ledger, t) + " AND " +
                                    OriginCondition(ledger, t, manual) + " AND COALESCE(" + t +
                                    ".ClosingBalance, 0) <> 0",
                                LedgerValues(a, a.previousYear, a.previousPeriod, side));
    const std::string amount = std::string("COALESCE(") + ledger.amountColumn + ", 0)";
    std::string match = " WHERE ProjectCode = ? AND FinancialYear = ? AND FinancialPeriod = ? AND ItemNumber = ? "
                        "AND CompanyID = ?";
    if (*ledger.scope) match += std::string(" AND ") + ledger.scope + " = ?";
    for (const Row& row : rows) {
        const Variant& opening = row[2];
        std::vector<Variant> update{opening, opening, row[0], a.year, a.period, row[1], row[3]};
        if (*ledger.scope) update.emplace_back(side);
        if (connection.Execute("UPDATE " + t + " SET OpeningBalance = ?, ClosingBalance = ? + " + amount + match,
                               update) > 0)
            continue;
        std::string names = "ProjectCode, FinancialYear, FinancialPeriod, ItemNumber, CompanyID, OpeningBalance, " +
                            std::string(ledger.amountColumn) + ", ClosingBalance";
        std::string marks = "?, ?, ?, ?, ?, ?, ?, ?";
        std::vector<Variant> insert{row[0], a.year, a.period, row[1], row[3], opening, 0.0, opening};
        for (std::size_t i = 0; i < ledger.copied.size(); ++i) {
            names += std::string(", ") + ledger.copied[i];
            marks += ", ?";
            insert.push_back(row[4 + i]);
        }
        if (*ledger.scope) {
            names += std::string(", ") + ledger.scope;
            marks += ", ?";
            insert.emplace_back(side);
        }
        connection.Execute("INSERT INTO " + t + " (" + names + ") VALUES (" + marks + ")", insert);
    }
}

const AdjustmentLedger& AccrualsOf(bool debtors) { return debtors ? kRevenueAccruals : kCostAccruals; }
std::string SideCode(bool debtors) { return debtors ? "D" : "C"; }

// ---- The procedures.

void ClearWorkfiles(data::ProcedureContext& call) {
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        connection.Execute("DELETE FROM wkFinancialPeriodEndProjects WHERE wfppSystemUserID = ? AND wfppSystemPID = ?",
                           {TextArgument(call, "@SystemUserId"), call.Argument("@SystemPID")});
    });
}

void PullForwardGeneratedAccruals(data::ProcedureContext& call) {
    const AdjustmentCall a = ReadAdjustmentCall(call, "@strProjectCode");
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        for (const bool debtors : {true, false})
            if (Chosen(call, debtors ? "@booProcessDebtors" : "@booProcessCreditors"))
                CarryForward(connection, AccrualsOf(debtors), a, "", false);
    });
}

void PreDeleteRogueManualAccruals(data::ProcedureContext& call, bool debtors) {
    const AdjustmentCall a = ReadAdjustmentCall(call, "@strProjectCode");
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        DropRogueCarriedRows(connection, AccrualsOf(debtors), a, "", true);
        DropRogueCarriedRows(connection, kPrepayments, a, SideCode(debtors), true);
    });
}

void ReconcileRogueManualAccruals(data::ProcedureContext& call, bool debtors) {
    const AdjustmentCall a = ReadAdjustmentCall(call, "@strProjectCode");
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        for (const AdjustmentLedger* ledger : {&AccrualsOf(debtors), &kPrepayments}) {
            const std::string side = ledger == &kPrepayments ? SideCode(debtors) : "";
            const std::string t = ledger->table;
            connection.Execute("UPDATE " + t + " SET ClosingBalance = " + Z("OpeningBalance") + " + " +
                                   Z(ledger->amountColumn) + " WHERE " + LedgerCondition(*ledger, t) + " AND " +
                                   OriginCondition(*ledger, t, true),
                               LedgerValues(a, a.year, a.period, side));
        }
    });
}

void PullForwardManualAccruals(data::ProcedureContext& call, bool debtors) {
    const AdjustmentCall a = ReadAdjustmentCall(call, "@strProjectCode");
    data::Connection& connection = call.Database();
    InTransaction(connection, [&] {
        CarryForward(connection, AccrualsOf(debtors), a, "", true);
        CarryForward(connection, kPrepayments, a, SideCode(debtors), true);
    });
}

void UnPostSalesFiles(data::ProcedureContext& call) {
    const AdjustmentCall a = ReadAdjustmentCall(call, "@strProjectCode");
    data::Connection& connection = call.Database();
    const std::string where = "CompanyID = ? AND FinancialYear = ? AND FinancialPeriod = ? AND (? = '' OR ProjectCode = ?)";
    const std::vector<Variant> values{a.company, a.year, a.period, a.project, a.project};
    InTransaction(connection, [&] {
        for (const AdjustedSalesFile* file : AdjustedSalesFiles()) {
            std::string set;
            for (const bool debtors : {true, false}) {
                if (!Chosen(call, debtors ? "@booProcessDebtors" : "@booProcessCreditors")) continue;
                if (!debtors && !file->creditors) continue;
                for (const auto& [column, figure] : AdjustmentColumns(*file, debtors))
                    set += (set.empty() ? "" : ", ") + column + " = 0";
            }
            if (set.empty()) continue;
            connection.Execute("UPDATE " + std::string(file->table) + " SET " + set + " WHERE " + where, values);
            RecomputeAdjustedColumns(connection, *file, where, values);
        }
    });
}

bool AnyRow(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values) {
    return FirstRow(connection, sql, values).has_value();
}

void BuildProjectRecordset(data::ProcedureContext& call) {
    const AdjustmentCall a = ReadAdjustmentCall(call, "@strPostThisProjectCodeOnly");
    const bool debtors = Chosen(call, "@booProcessDebtors"), creditors = Chosen(call, "@booProcessCreditors");
    data::Connection& connection = call.Database();
    const std::string user = TextArgument(call, "@SystemUserId");
    const Variant pid = call.Argument("@SystemPID");
    long listed = 0;
    InTransaction(connection, [&] {
        connection.Execute("DELETE FROM wkFinancialPeriodEndProjects WHERE wfppSystemUserID = ? AND wfppSystemPID = ?",
                           {user, pid});
        const auto projects = QueryRows(connection,
                                        "SELECT \"Project Code\" FROM PROJECT WHERE CompanyID = ? AND "
                                        "(? = '' OR \"Project Code\" = ?) ORDER BY \"Project Code\"",
                                        {a.company, a.project, a.project});
        const std::string period = "CompanyID = ? AND ProjectCode = ? AND FinancialYear = ? AND FinancialPeriod = ?";
        for (const Row& row : projects) {
            const std::string project = CStr(row[0]);
            const std::vector<Variant> key{a.company, project, a.year, a.period};
            const auto has = [&](const std::string& sql, std::vector<Variant> extra = {}) {
                std::vector<Variant> values = key;
                values.insert(values.end(), extra.begin(), extra.end());
                return AnyRow(connection, sql, values);
            };
            const bool debtorPrepayments =
                has("SELECT 1 FROM ProjectManualPrepayments WHERE " + period + " AND Side = ?", {std::string("D")});
            const bool creditorPrepayments =
                has("SELECT 1 FROM ProjectManualPrepayments WHERE " + period + " AND Side = ?", {std::string("C")});
            const bool debtorAccruals = has("SELECT 1 FROM ProjectPeriodAccruals WHERE " + period);
            const bool creditorAccruals = has("SELECT 1 FROM ProjectPeriodCostAccruals WHERE " + period);
            const bool debtorInvoices =
                has("SELECT 1 FROM ProjectPeriodSales WHERE " + period + " AND COALESCE(InvoiceSalesAmount, 0) <> 0");
            const bool creditorInvoices = has("SELECT 1 FROM ProjectPeriodSales WHERE " + period +
                                              " AND COALESCE(CreditorsInvoiceAmount, 0) <> 0");
            const bool wanted = (debtors && (debtorPrepayments || debtorAccruals || debtorInvoices)) ||
                                (creditors && (creditorPrepayments || creditorAccruals || creditorInvoices));
            if (!wanted) continue;
            connection.Execute(
                "INSERT INTO wkFinancialPeriodEndProjects (wfppSystemUserID, wfppSystemPID, wfppProjectCode, "
                "wfppCompanyID, wfppDebtorPrepaymentsExist, wfppDebtorAccrualsExist, wfppCreditorPrepaymentsExist, "
                "wfppCreditorAccrualsExist, wfppDebtorInvoicesExist, wfppCreditorInvoicesExist, "
                "wfppDebtorIsEarnedRevenueByProjectPercentComplete) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {user, pid, project, a.company, debtorPrepayments, debtorAccruals, creditorPrepayments,
                 creditorAccruals, debtorInvoices, creditorInvoices, false});
            ++listed;
        }
    });
    call.Argument("@rdblNumberOfRecordsToProcess") = static_cast<std::int32_t>(listed);
}

// Adds the ledger's sums by the grouping columns (none: the project's total).
// Rows that do not name a grouping column are left out, or, with blanks for
// missing, summed under a single blank, as the sales analysis keys a column
// a line does not carry.
void SumLedger(data::Connection& connection, const AdjustmentLedger& ledger, const AdjustmentCall& a,
               const std::string& project, const std::string& side, int offset,
               const std::vector<const char*>& grouping, bool blanksForMissing,
               std::map<std::vector<std::string>, AdjustmentFigures>& sums) {
    std::string columns, group, present;
    for (const char* column : grouping) {
        const std::string named = blanksForMissing ? "COALESCE(NULLIF(" + std::string(column) + ", ''), ' ')" : column;
        columns += named + ", ";
        group += (group.empty() ? " GROUP BY " : ", ") + named;
        if (!blanksForMissing) present += std::string(" AND ") + column + " IS NOT NULL";
    }
    std::string sql = "SELECT " + columns + "SUM(" + Z("OpeningBalance") + "), SUM(" + Z(ledger.amountColumn) +
                      "), SUM(" + Z("ClosingBalance") + ") FROM " + ledger.table +
                      " WHERE CompanyID = ? AND ProjectCode = ? AND FinancialYear = ? AND FinancialPeriod = ?" +
                      present;
    std::vector<Variant> values{a.company, project, a.year, a.period};
    if (*ledger.scope) {
        sql += std::string(" AND ") + ledger.scope + " = ?";
        values.emplace_back(side);
    }
    for (const Row& row : QueryRows(connection, sql + group, values)) {
        std::vector<std::string> key;
        for (std::size_t i = 0; i < grouping.size(); ++i) key.push_back(CStr(row[i]));
        AdjustmentFigures& figures = sums[key];
        for (int i = 0; i < 3; ++i) {
            const Variant& value = row[grouping.size() + i];
            figures[offset + i] += value.IsNull() ? 0.0 : CDbl(value);
        }
    }
}

// The customer the sales analysis files a project's lines under: the
// project's own, a single blank when it has none.
std::string AnalysisCustomer(data::Connection& connection, const AdjustmentCall& a, const std::string& project) {
    const auto row = FirstRow(connection, "SELECT \"Customer Code\" FROM PROJECT WHERE CompanyID = ? AND \"Project Code\" = ?",
                              {a.company, project});
    const std::string code = row && !(*row)[0].IsNull() ? CStr((*row)[0]) : std::string();
    return code.empty() ? " " : code;
}

// One project's figures of a side in every file that holds adjusted figures:
// its total in the project row and the sales analysis (by employee and
// service, a blank for what the ledger rows do not name), the rows that name
// both in the employee service rows and their detail (of no particular kind
// of time), and by quote in the order rows.
void PerformUpdateByProject(data::ProcedureContext& call) {
    const AdjustmentCall a = ReadAdjustmentCall(call, "@wkpcProjectCode");
    data::Connection& connection = call.Database();
    const std::string& project = a.project;
    const std::string customer = AnalysisCustomer(connection, a, project);
    InTransaction(connection, [&] {
        for (const bool debtors : {true, false}) {
            if (!Chosen(call, debtors ? "@booProcessDebtors" : "@booProcessCreditors")) continue;
            const std::string side = SideCode(debtors);
            const auto sums = [&](const std::vector<const char*>& grouping, bool blanksForMissing) {
                std::map<std::vector<std::string>, AdjustmentFigures> result;
                SumLedger(connection, AccrualsOf(debtors), a, project, "", 0, grouping, blanksForMissing, result);
                SumLedger(connection, kPrepayments, a, project, side, 3, grouping, blanksForMissing, result);
                return result;
            };
            const KeyColumns period{{"FinancialYear", a.year}, {"FinancialPeriod", a.period}};
            const auto keyOf = [&](KeyColumns key) {
                key.insert(key.end(), period.begin(), period.end());
                return key;
            };
            auto total = sums({}, false);
            WriteAdjustmentRow(connection, kProjectSales, keyOf({{"ProjectCode", project}}), a.company, debtors,
                               total[{}]);
            for (const auto& [names, figures] : sums({"EmployeeNumber", "ServiceID"}, false)) {
                const KeyColumns service{{"ProjectCode", project}, {"EmployeeNumber", names[0]}, {"ServiceID", names[1]}};
                WriteAdjustmentRow(connection, kEmployeeServiceSales, keyOf(service), a.company, debtors, figures);
                KeyColumns detail = service;
                for (const char* kind : {"Billable", "Costed", "ServiceChargeBasis", "ServiceCostBasis"})
                    detail.emplace_back(kind, std::string(" "));
                WriteAdjustmentRow(connection, kEmployeeServiceSalesDetail, keyOf(detail), a.company, debtors, figures);
            }
            for (const auto& [names, figures] : sums({"EmployeeNumber", "ServiceID"}, true)) {
                const KeyColumns analysis = keyOf({{"ProjectCode", project}, {"CustomerCode", customer},
                                                   {"ProductCode", std::string(" ")}, {"ItemType", std::string("SE")},
                                                   {"EmployeeNumber", names[0]}, {"ServiceID", names[1]},
                                                   {"PurchaseProductCode", std::string(" ")},
                                                   {"MiscDescription", std::string(" ")}});
                if (WriteAdjustmentRow(connection, kSalesAnalysis, analysis, a.company, debtors, figures))
                    DescribeAnalysisRow(connection, analysis);
            }
            if (!debtors) continue;
            // The order file has only the debtor side; accrued time is service.
            for (const auto& [names, figures] : sums({"QuoteNumber"}, false))
                WriteAdjustmentRow(connection, kOrderSales,
                                   keyOf({{"ProjectCode", project}, {"QuoteNumber", names[0]},
                                          {"ItemType", std::string("SE")}}),
                                   a.company, debtors, figures);
        }
    });
}

// ---- Parameters.

std::vector<data::ProcedureParameter> LogonHead() {
    return {{"@SystemUserId", adVarChar, adParamInput, 30},
            {"@SystemPID", adInteger, adParamInput, 0},
            {"@lngCompanyID", adInteger, adParamInput, 0}};
}

std::vector<data::ProcedureParameter> PeriodBlock() {
    return {{"@strCurrentYear", adVarChar, adParamInput, 4},       {"@strCurrentPeriod", adVarChar, adParamInput, 2},
            {"@dteCurrentPeriodStartDate", adDate, adParamInput, 0}, {"@dteCurrentPeriodEndDate", adDate, adParamInput, 0},
            {"@strPreviousYear", adVarChar, adParamInput, 4},      {"@strPreviousPeriod", adVarChar, adParamInput, 2}};
}

std::vector<data::ProcedureParameter> ChoiceParameters() {
    return {{"@booProcessDebtors", adBoolean, adParamInput, 0}, {"@booProcessCreditors", adBoolean, adParamInput, 0}};
}

data::ProcedureParameter ProjectParameter(const char* name) { return {name, adVarChar, adParamInput, 20}; }

std::vector<data::ProcedureParameter> Joined(std::initializer_list<std::vector<data::ProcedureParameter>> parts) {
    std::vector<data::ProcedureParameter> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

void RegisterSYSMD019() {
    const std::vector<data::ProcedureParameter> manual =
        Joined({LogonHead(), PeriodBlock(), {ProjectParameter("@strProjectCode")}});
    data::RegisterProcedure({"spORLAN_SYSMD019_CalculateAdjustments_ClearWorkfiles",
                             Joined({{{"@SystemUserId", adVarChar, adParamInput, 30},
                                      {"@SystemPID", adInteger, adParamInput, 0}},
                                     ChoiceParameters()}),
                             ClearWorkfiles});
    data::RegisterProcedure({"spORLAN_SYSMD019_CalculateAdjustments_PullForwardPriorGENERATEDAccruals",
                             Joined({LogonHead(), PeriodBlock(), {ProjectParameter("@strProjectCode")},
                                     ChoiceParameters()}),
                             PullForwardGeneratedAccruals});
    for (const bool debtors : {true, false}) {
        const std::string side = debtors ? "Debtors" : "Creditors";
        data::RegisterProcedure({"spORLAN_SYSMD019_PreDeleteRogue" + side + "MANUALAccruals", manual,
                                 [debtors](data::ProcedureContext& call) { PreDeleteRogueManualAccruals(call, debtors); }});
        data::RegisterProcedure({"spORLAN_SYSMD019_ReconcileRogue" + side + "MANUALAccruals", manual,
                                 [debtors](data::ProcedureContext& call) { ReconcileRogueManualAccruals(call, debtors); }});
        data::RegisterProcedure({"spORLAN_SYSMD019_PullForwardPrior" + side + "MANUALAccruals", manual,
                                 [debtors](data::ProcedureContext& call) { PullForwardManualAccruals(call, debtors); }});
    }
    data::RegisterProcedure({"spORLAN_SYSMD019_CalculateAdjustments_UnPostSalesFiles",
                             Joined({LogonHead(), PeriodBlock(), ChoiceParameters(),
                                     {ProjectParameter("@strProjectCode")}}),
                             UnPostSalesFiles});
    data::RegisterProcedure({"spORLAN_SYSMD019_CalculateAdjustments_BuildProjectRecordset",
                             Joined({LogonHead(), PeriodBlock(), ChoiceParameters(),
                                     {ProjectParameter("@strPostThisProjectCodeOnly"),
                                      {"@rdblNumberOfRecordsToProcess", adInteger, adParamOutput, 0}}}),
                             BuildProjectRecordset});
    std::vector<data::ProcedureParameter> update =
        Joined({LogonHead(), PeriodBlock(), ChoiceParameters(),
                {{"@booClosePeriod", adBoolean, adParamInput, 0},
                 {"@wkpcSystemUserID", adVarChar, adParamInput, 30},
                 {"@wkpcSystemPID", adInteger, adParamInput, 0},
                 ProjectParameter("@wkpcProjectCode")}});
    for (const char* flag : {"@wkpcDebtorPrepaymentsExist", "@wkpcDebtorAccrualsExist", "@wkpcCreditorPrepaymentsExist",
                             "@wkpcCreditorAccrualsExist", "@wkpcDebtorInvoicesExist", "@wkpcCreditorInvoicesExist",
                             "@wkpcDebtorIsEarnedRevenueByProjectPercentComplete"})
        update.push_back({flag, adBoolean, adParamInput, 0});
    data::RegisterProcedure({"spORLAN_SYSMD019_CalculateAdjustments_PerformUpdate_ByProject", update,
                             PerformUpdateByProject});
}

}  // namespace orlan::procedures
