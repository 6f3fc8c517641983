#include "SYSMD019SalesFiles.h"

namespace orlan::procedures::adjustments {

const AdjustedSalesFile kProjectSales{"ProjectPeriodSales", true, true};
const AdjustedSalesFile kEmployeeServiceSales{"ProjectPeriodEmployeeServiceSales", true, true};
const AdjustedSalesFile kEmployeeServiceSalesDetail{"ProjectPeriodEmployeeServiceSalesDetail", true, false};
const AdjustedSalesFile kSalesAnalysis{"ProjectPeriodSalesAnalysis", true, true};
const AdjustedSalesFile kOrderSales{"ProjectPeriodOrderSales", false, true};

const std::vector<const AdjustedSalesFile*>& AdjustedSalesFiles() {
    static const std::vector<const AdjustedSalesFile*> files{&kProjectSales, &kEmployeeServiceSales,
                                                             &kEmployeeServiceSalesDetail, &kSalesAnalysis,
                                                             &kOrderSales};
    return files;
}

std::string Z(const std::string& column) { return "COALESCE(" + column + ", 0)"; }

namespace {

// An amount as a double. PostgreSQL keeps money as decimals and would work
// the percentage exactly, rounding it once at the end: its last digit would
// then differ from SQLite's and from the postings' own (SalesFile.cpp).
std::string AsDouble(const char* column) { return "CAST(" + Z(column) + " AS FLOAT)"; }

// (base - less) / base * 100, step by step in doubles as the postings work it.
std::string PercentSql(const char* base, const char* less) {
    return "CASE WHEN " + Z(base) + " = 0 THEN 0 ELSE (" + AsDouble(base) + " - " + AsDouble(less) + ") / " +
           AsDouble(base) + " * 100 END";
}

// The adjusted amount of a side: invoiced, less the accrual brought forward
// and plus the one carried forward (a file without them adds the period's
// accrual, which is the same), plus the prepayment brought forward and less
// the one carried forward.
std::string AdjustedSql(const AdjustedSalesFile& file, bool debtors) {
    const std::string prefix = debtors ? "" : "Creditors";
    const std::string invoiced = debtors ? "InvoiceSalesAmount" : "CreditorsInvoiceAmount";
    const std::string accrual = file.carriedAccruals
                                    ? " - " + Z(prefix + "BfwdAccrualAmount") + " + " + Z(prefix + "CfwdAccrualAmount")
                                    : " + " + Z(prefix + (debtors ? "AccrualRevenueAmount" : "AccrualCostAmount"));
    return Z(invoiced) + accrual + " + " + Z(prefix + "BfwdPrepaymentAmount") + " - " +
           Z(prefix + "CfwdPrepaymentAmount");
}

}  // namespace

std::vector<std::pair<std::string, int>> AdjustmentColumns(const AdjustedSalesFile& file, bool debtors) {
    const std::string prefix = debtors ? "" : "Creditors";
    const std::string accrual = prefix + (debtors ? "AccrualRevenueAmount" : "AccrualCostAmount");
    const std::string prepayment = prefix + (debtors ? "PrepaymentRevenueAmount" : "PrepaymentCostAmount");
    std::vector<std::pair<std::string, int>> columns;
    if (file.carriedAccruals)
        columns = {{prefix + "BfwdAccrualAmount", 0}, {accrual, 1}, {prefix + "CfwdAccrualAmount", 2}};
    else
        columns = {{accrual, 1}};
    columns.insert(columns.end(),
                   {{prefix + "BfwdPrepaymentAmount", 3}, {prepayment, 4}, {prefix + "CfwdPrepaymentAmount", 5}});
    return columns;
}

void RecomputeAdjustedColumns(data::Connection& connection, const AdjustedSalesFile& file, const std::string& where,
                              const std::vector<Variant>& values) {
    std::string set = "AdjustedSalesAmount = " + AdjustedSql(file, true);
    if (file.carriedAccruals)
        set += ", TotalCfwdAmount = " + Z("CfwdAccrualAmount") + " + " + Z("CfwdPrepaymentAmount");
    if (file.creditors) {
        set += ", CreditorsAdjustedAmount = " + AdjustedSql(file, false);
        if (file.carriedAccruals)
            set += ", CreditorsTotalCfwdAmount = " + Z("CreditorsCfwdAccrualAmount") + " + " +
                   Z("CreditorsCfwdPrepaymentAmount");
    }
    connection.Execute("UPDATE " + std::string(file.table) + " SET " + set + " WHERE " + where, values);
    if (!file.creditors) return;
    // The margins read the adjusted amounts just stored.
    connection.Execute("UPDATE " + std::string(file.table) + " SET ProjectMargin = " + Z("InvoiceSalesAmount") + " - " +
                           Z("CreditorsInvoiceAmount") + ", ProjectMarginPercent = " +
                           PercentSql("InvoiceSalesAmount", "CreditorsInvoiceAmount") + ", AdjustedProjectMargin = " +
                           Z("AdjustedSalesAmount") + " - " + Z("CreditorsAdjustedAmount") +
                           ", AdjustedProjectMarginPercent = " +
                           PercentSql("AdjustedSalesAmount", "CreditorsAdjustedAmount") + " WHERE " + where,
                       values);
}

bool WriteAdjustmentRow(data::Connection& connection, const AdjustedSalesFile& file, const KeyColumns& key,
                        const Variant& company, bool debtors, const AdjustmentFigures& figures) {
    const auto columns = AdjustmentColumns(file, debtors);
    std::string where, set;
    std::vector<Variant> keyValues, values;
    for (const auto& [column, value] : key) {
        where += (where.empty() ? "" : " AND ") + column + " = ?";
        keyValues.push_back(value);
    }
    for (const auto& [column, figure] : columns) {
        set += (set.empty() ? "" : ", ") + column + " = ?";
        values.emplace_back(figures[figure]);
    }
    values.insert(values.end(), keyValues.begin(), keyValues.end());
    const std::string table = file.table;
    const bool made = connection.Execute("UPDATE " + table + " SET " + set + " WHERE " + where, values) == 0;
    if (made) {
        std::vector<std::string> zeros{"InvoiceSalesAmount"};
        if (file.creditors)
            zeros.insert(zeros.end(), {"InvoiceQuantitySold", "CreditorsInvoiceQuantitySold", "CreditorsInvoiceAmount",
                                       "TimesheetBillableHours", "TimesheetCostedHours", "TimesheetTotalHours"});
        for (const bool side : {true, false})
            if (side != debtors && (side || file.creditors))
                for (const auto& [column, figure] : AdjustmentColumns(file, side)) zeros.push_back(column);
        std::string names, marks;
        std::vector<Variant> insert;
        const auto add = [&](const std::string& name, const Variant& value) {
            names += (names.empty() ? "" : ", ") + name;
            marks += marks.empty() ? "?" : ", ?";
            insert.push_back(value);
        };
        for (const auto& [column, value] : key) add(column, value);
        for (const auto& [column, figure] : columns) add(column, figures[figure]);
        for (const std::string& column : zeros) add(column, 0.0);
        add("CompanyID", company);
        connection.Execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", insert);
    }
    RecomputeAdjustedColumns(connection, file, where, keyValues);
    return made;
}

void DescribeAnalysisRow(data::Connection& connection, const KeyColumns& key) {
    // Each description is taken from the project's other rows that share the
    // key columns named (found by the table's key, whatever the history it
    // holds), else from the master row named, when there is one.
    struct Described {
        const char* column;
        std::vector<const char*> sharing;
        const char* master;  // a statement of one ? (the row's value of `masterKey`), or none
        const char* masterKey;
    };
    const Described described[] = {
        {"Category", {}, nullptr, nullptr},
        {"ProfitCentre", {}, nullptr, nullptr},
        {"CustomerName", {"CustomerCode"},
         "SELECT MAX(\"Customer Name\") FROM CUSTOMER WHERE \"Customer Code\" = ?", "CustomerCode"},
        {"CategoryName", {}, nullptr, nullptr},
        {"ProfitCentreDescription", {}, nullptr, nullptr},
        {"ProjectTitle", {}, "SELECT MAX(\"Project Title\") FROM PROJECT WHERE \"Project Code\" = ?", "ProjectCode"},
        {"LineOfBusinessCode", {}, nullptr, nullptr},
        {"LineOfBusinessDescription", {}, nullptr, nullptr},
        {"EmployeeFirstName", {"EmployeeNumber"},
         "SELECT \"First Name\" FROM EMPLOYEE WHERE \"Employee Number\" = ?", "EmployeeNumber"},
        {"EmployeeSurname", {"EmployeeNumber"}, "SELECT Surname FROM EMPLOYEE WHERE \"Employee Number\" = ?",
         "EmployeeNumber"},
        {"EmployeeProfitCentre", {"EmployeeNumber"}, nullptr, nullptr},
        {"EmployeeProfitCentreDescription", {"EmployeeNumber"}, nullptr, nullptr},
        {"EmployeeLineOfBusinessCode", {"EmployeeNumber"}, nullptr, nullptr},
        {"EmployeeLineOfBusinessDescription", {"EmployeeNumber"}, nullptr, nullptr},
        {"ServiceDescription", {"ServiceID"}, "SELECT Description FROM SERVICES WHERE ServiceID = ?", "ServiceID"},
        {"CalendarText", {"FinancialYear", "FinancialPeriod"}, nullptr, nullptr},
        {"ShortCalendarText", {"FinancialYear", "FinancialPeriod"}, nullptr, nullptr},
    };
    const auto valueOf = [&](const std::string& name) {
        for (const auto& [column, value] : key)
            if (column == name) return value;
        return Variant::Null();
    };
    std::string set, where;
    std::vector<Variant> values;
    for (const Described& d : described) {
        std::string sibling = std::string("SELECT MAX(described.") + d.column +
                              ") FROM ProjectPeriodSalesAnalysis described WHERE described.ProjectCode = ? AND described." +
                              d.column + " IS NOT NULL";
        values.push_back(valueOf("ProjectCode"));
        for (const char* name : d.sharing) {
            sibling += std::string(" AND described.") + name + " = ?";
            values.push_back(valueOf(name));
        }
        std::string value = "(" + sibling + ")";
        if (d.master) {
            value = "COALESCE(" + value + ", (" + d.master + "))";
            values.push_back(valueOf(d.masterKey));
        }
        set += std::string(set.empty() ? "" : ", ") + d.column + " = " + value;
    }
    for (const auto& [column, value] : key) {
        where += (where.empty() ? "" : " AND ") + column + " = ?";
        values.push_back(value);
    }
    connection.Execute("UPDATE ProjectPeriodSalesAnalysis SET " + set + " WHERE " + where, values);
}

}  // namespace orlan::procedures::adjustments
