#include "SalesFile.h"

#include <algorithm>
#include <map>

#include "orlan/data/Connection.h"
#include "orlan/value/Value.h"

namespace CycleCloser::periodend {
namespace {

const std::vector<std::string>& ZeroColumns(SalesFormulas formulas) {
    static const std::vector<std::string> project{
        "InvoiceQuantitySold",         "InvoiceSalesAmount",           "CreditorsInvoiceQuantitySold",
        "CreditorsInvoiceAmount",      "BfwdAccrualAmount",            "AccrualRevenueAmount",
        "CfwdAccrualAmount",           "BfwdPrepaymentAmount",         "PrepaymentRevenueAmount",
        "CfwdPrepaymentAmount",        "CreditorsBfwdAccrualAmount",   "CreditorsAccrualCostAmount",
        "CreditorsCfwdAccrualAmount",  "CreditorsBfwdPrepaymentAmount", "CreditorsPrepaymentCostAmount",
        "CreditorsCfwdPrepaymentAmount"};
    static const std::vector<std::string> detail{
        "InvoiceQuantitySold",   "InvoiceSalesAmount",          "CreditorsInvoiceQuantitySold",
        "CreditorsInvoiceAmount", "AccrualRevenueAmount",       "BfwdPrepaymentAmount",
        "PrepaymentRevenueAmount", "CfwdPrepaymentAmount",      "CreditorsAccrualCostAmount",
        "CreditorsBfwdPrepaymentAmount", "CreditorsPrepaymentCostAmount", "CreditorsCfwdPrepaymentAmount"};
    static const std::vector<std::string> none;
    return formulas == SalesFormulas::Project ? project : formulas == SalesFormulas::Detail ? detail : none;
}

double Percent(double base, double less) { return base == 0 ? 0 : (base - less) / base * 100; }

}  // namespace

std::vector<std::pair<std::string, double>> DerivedColumns(
    SalesFormulas formulas, const std::vector<std::pair<std::string, orlan::Variant>>& amounts) {
    std::map<std::string, double> v;
    for (const auto& [column, value] : amounts)
        if (!value.IsNull() && !value.IsEmpty()) v[column] = orlan::CDbl(value);
    const auto get = [&](const char* column) {
        const auto found = v.find(column);
        return found == v.end() ? 0.0 : found->second;
    };
    std::vector<std::pair<std::string, double>> derived;
    if (formulas == SalesFormulas::None) return derived;
    double adjusted = 0, creditorsAdjusted = 0;
    const double sales = get("InvoiceSalesAmount"), creditors = get("CreditorsInvoiceAmount");
    if (formulas == SalesFormulas::Project) {
        derived.emplace_back("TotalCfwdAmount", get("CfwdAccrualAmount") + get("CfwdPrepaymentAmount"));
        derived.emplace_back("CreditorsTotalCfwdAmount",
                             get("CreditorsCfwdAccrualAmount") + get("CreditorsCfwdPrepaymentAmount"));
        adjusted = sales - get("BfwdAccrualAmount") + get("BfwdPrepaymentAmount") + get("CfwdAccrualAmount") -
                   get("CfwdPrepaymentAmount");
        creditorsAdjusted = creditors - get("CreditorsBfwdAccrualAmount") + get("CreditorsBfwdPrepaymentAmount") +
                            get("CreditorsCfwdAccrualAmount") - get("CreditorsCfwdPrepaymentAmount");
    } else {
        adjusted = sales + get("BfwdPrepaymentAmount") - get("CfwdPrepaymentAmount") + get("AccrualRevenueAmount");
        creditorsAdjusted = creditors + get("CreditorsBfwdPrepaymentAmount") - get("CreditorsCfwdPrepaymentAmount") +
                            get("CreditorsAccrualCostAmount");
    }
    derived.emplace_back("AdjustedSalesAmount", adjusted);
    derived.emplace_back("CreditorsAdjustedAmount", creditorsAdjusted);
    derived.emplace_back("ProjectMargin", sales - creditors);
    derived.emplace_back("ProjectMarginPercent", Percent(sales, creditors));
    derived.emplace_back("AdjustedProjectMargin", adjusted - creditorsAdjusted);
    derived.emplace_back("AdjustedProjectMarginPercent", Percent(adjusted, creditorsAdjusted));
    return derived;
}

void PostToSalesFile(OrlanShared::Component& component, std::string& rstrSQL, const SalesFilePosting& posting) {
    std::string where;
    std::vector<orlan::Variant> keyValues;
    for (const auto& [column, value] : posting.key) {
        where += (where.empty() ? " WHERE " : " AND ") + column + " = ?";
        keyValues.push_back(value);
    }
    std::string set;
    for (const auto& entry : posting.add)
        set += (set.empty() ? "" : ", ") + entry.first + " = COALESCE(" + entry.first + ", 0) + ?";
    std::vector<orlan::Variant> values(posting.add.size());
    for (std::size_t i = 0; i < posting.add.size(); ++i) values[i] = posting.add[i].second;
    values.insert(values.end(), keyValues.begin(), keyValues.end());
    // A found row with nothing to add is still found (and saved).
    if (set.empty()) set = posting.key.front().first + " = " + posting.key.front().first;
    rstrSQL = "UPDATE " + posting.table + " SET " + set + where;
    if (component.connection->Execute(rstrSQL, values) > 0) return;

    std::vector<std::pair<std::string, orlan::Variant>> row = posting.key;
    std::vector<std::pair<std::string, orlan::Variant>> amounts;
    for (const std::string& column : ZeroColumns(posting.formulas)) {
        const auto given = std::find_if(posting.created.begin(), posting.created.end(),
                                        [&](const auto& entry) { return entry.first == column; });
        amounts.emplace_back(column, given == posting.created.end() ? orlan::Variant(0.0) : given->second);
    }
    row.insert(row.end(), amounts.begin(), amounts.end());
    for (const auto& [column, value] : DerivedColumns(posting.formulas, amounts)) row.emplace_back(column, value);
    for (const auto& entry : posting.created)
        if (std::none_of(row.begin(), row.end(), [&](const auto& set) { return set.first == entry.first; }))
            row.push_back(entry);
    std::string columns, marks;
    std::vector<orlan::Variant> inserted;
    for (const auto& [column, value] : row) {
        columns += (columns.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
        inserted.push_back(value);
    }
    rstrSQL = "INSERT INTO " + posting.table + " (" + columns + ") VALUES (" + marks + ")";
    component.connection->Execute(rstrSQL, inserted);
}

}  // namespace CycleCloser::periodend
