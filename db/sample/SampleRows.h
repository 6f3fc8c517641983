#pragma once

#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"
#include "orlan/value/Variant.h"

namespace orlan::sample {

// The insert of one row of the columns, every value a "?", written in place:
// the sample writes hundreds of thousands of rows, some of 150 columns.
inline std::string InsertStatement(const std::string& table, const std::vector<std::string>& columns) {
    std::string sql = "INSERT INTO " + table + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += columns[i];
    }
    sql += ") VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += i == 0 ? "?" : ", ?";
    return sql += ")";
}

// Adds one row, every value bound.
inline void InsertRow(data::Connection& connection, const std::string& table, const std::vector<std::string>& columns,
                      const std::vector<Variant>& values) {
    connection.Execute(InsertStatement(table, columns), values);
}

// A row as column and value pairs, for rows built up in steps.
using Fields = std::vector<std::pair<std::string, Variant>>;

// The columns and values of a row's pairs.
inline std::pair<std::vector<std::string>, std::vector<Variant>> Split(const Fields& fields) {
    std::pair<std::vector<std::string>, std::vector<Variant>> split;
    for (const auto& [column, value] : fields) {
        split.first.push_back(column);
        split.second.push_back(value);
    }
    return split;
}

inline void InsertRow(data::Connection& connection, const std::string& table, const Fields& fields) {
    const auto [columns, values] = Split(fields);
    InsertRow(connection, table, columns, values);
}

// The same, sent on where a transaction undone whole on any failure allows
// (Connection::Send): its failure may be raised by a later call.
inline void SendRow(data::Connection& connection, const std::string& table, const Fields& fields) {
    const auto [columns, values] = Split(fields);
    connection.Send(InsertStatement(table, columns), values);
}

// An invoice's totals as generation writes them: its lines and its items'
// sums, in the company's currency and in the invoice's own, and its tax
// totals by tax code.
inline void AddInvoiceTotals(data::Connection& connection, const std::string& invoiceNumber) {
    std::string totals = "InvoiceLines = (SELECT COUNT(*) FROM InvoiceItem i WHERE i.CompanyID = InvoiceHeader.CompanyID "
                         "AND i.InvoiceNumber = InvoiceHeader.InvoiceNumber)";
    for (const char* currency : {"", "TXC"})
        for (const auto& [total, item] : {std::pair{"Gross", "Gross"}, {"Discount", "Disc"}, {"Discounted", "Discounted"},
                                          {"Tax", "Tax"}, {"Nett", "Nett"}})
            totals += std::string(", ") + currency + "Invoice" + total + "Amount = (SELECT SUM(i." + currency + "Item" +
                      item + "Amount) FROM InvoiceItem i WHERE i.CompanyID = InvoiceHeader.CompanyID AND "
                      "i.InvoiceNumber = InvoiceHeader.InvoiceNumber)";
    connection.Execute("UPDATE InvoiceHeader SET " + totals + " WHERE InvoiceNumber = ?", {Variant(invoiceNumber)});
    connection.Execute("INSERT INTO InvoiceGSTTotals (CompanyID, InvoiceNumber, TaxCode, TaxRate, InvoiceAmount, "
                       "TaxAmount, TXCInvoiceAmount, TXCTaxAmount) SELECT CompanyID, InvoiceNumber, ItemTaxCode, "
                       "MAX(\"ItemTax%\"), SUM(ItemDiscountedAmount), SUM(ItemTaxAmount), SUM(TXCItemDiscountedAmount), "
                       "SUM(TXCItemTaxAmount) FROM InvoiceItem WHERE InvoiceNumber = ? AND ItemTaxCode IS NOT NULL "
                       "GROUP BY CompanyID, InvoiceNumber, ItemTaxCode",
                       {Variant(invoiceNumber)});
}

// The sample's first project by code; empty when there is none.
inline std::string FirstProjectCode(data::Connection& connection) {
    data::Recordset project;
    project.Open("SELECT \"Project Code\" FROM PROJECT ORDER BY \"Project Code\"", connection.shared_from_this());
    return project.IsEOF() ? std::string() : CStr(project.Fields(0L).Value());
}

}  // namespace orlan::sample
