// How the sample firm's quotes print: their biller, reference, validity and
// settlement terms, the quote lines the layouts print, the estimate figures
// each time-and-materials basis shows, the costing items' descriptions, and a
// closing text and an attachment. The rate lines keep their services, items
// and resources as they are: the service rates price time by them.
#include <cstdint>
#include <string>
#include <vector>

#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "SalesSections.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr double kQuoteValidDays = 30;
constexpr double kTaxFactor = 1.1;

// The sentence each customer settlement code prints, added where the firm has
// none; each says the due date invoice generation gives the code ("A": the
// last day of the invoice's own month).
void AddSettlementTerms(data::Connection& connection) {
    const std::pair<const char*, const char*> terms[] = {
        {"030", "Payment within 30 days of the invoice date"},
        {"A", "Payment by the end of the month of the invoice"}};
    for (const auto& [code, text] : terms) {
        data::Recordset existing;
        existing.Open("SELECT SettlementCode FROM SettlementTerms WHERE SettlementCode = ?", {Variant(code)},
                      connection.shared_from_this());
        if (existing.IsEOF()) InsertRow(connection, "SettlementTerms", Fields{{"SettlementCode", code}, {"SettlementDescription", text}});
    }
}

// The costing items, each with its description.
void AddCostingItems(data::Connection& connection) {
    const std::pair<int, const char*> items[] = {{1, "Consulting hours"}, {2, "Course delivery"}};
    for (const auto& [number, text] : items) {
        data::Recordset existing;
        existing.Open("SELECT Description FROM Costing WHERE ItemNumber = ?", {Variant(number)},
                      connection.shared_from_this());
        if (existing.IsEOF())
            InsertRow(connection, "Costing", Fields{{"ItemNumber", number}, {"Description", text}});
        else if (existing.Fields("Description").Value().IsNull())
            connection.Execute("UPDATE Costing SET Description = ? WHERE ItemNumber = ?", {text, number});
    }
}

struct SampleQuoteRow {
    std::string number;
    Variant quoteDate;
    std::string customer;
    bool estimate = false;
    bool lineItems = false;
    bool actual = false;
};

std::vector<SampleQuoteRow> ReadQuotes(data::Connection& connection) {
    data::Recordset quotes;
    quotes.Open("SELECT QuoteNumber, QuoteDate, CustomerCode, TMServiceBasedOnEstimate, TMServiceBasedOnLineItems, "
                "TMServiceBasedOnActual FROM QuoteHeader WHERE CompanyID = " + std::to_string(kCompany) +
                    " ORDER BY QuoteNumber",
                connection.shared_from_this());
    std::vector<SampleQuoteRow> rows;
    auto ticked = [&](const char* column) {
        const Variant& value = quotes.Fields(column).Value();
        return !value.IsNull() && CBool(value);
    };
    for (; !quotes.IsEOF(); quotes.MoveNext())
        rows.push_back({CStr(quotes.Fields("QuoteNumber").Value()), quotes.Fields("QuoteDate").Value(),
                        CStr(quotes.Fields("CustomerCode").Value()), ticked("TMServiceBasedOnEstimate"),
                        ticked("TMServiceBasedOnLineItems"), ticked("TMServiceBasedOnActual")});
    return rows;
}

// What a time-and-materials quote prints of its estimate, by its basis.
void SetEstimateFigures(data::Connection& connection, const SampleQuoteRow& quote) {
    if (quote.estimate) {
        // The estimate itself prints as the quote's reconciliation values it.
        connection.Execute("UPDATE QuoteHeader SET PrintEstimatedChargeHours = 1, PrintEstimatedChargeAmount = 1, "
                           "PrintServicesCeilingCharge = 1, ServicesCeilingCharge = ?, "
                           "ServicesCeilingChargeExTax = ? WHERE QuoteNumber = ?",
                           {11000.0, 10000.0, quote.number});
    } else if (quote.actual) {
        connection.Execute("UPDATE QuoteHeader SET PrintEstimatedChargeHours = 1, PrintEstimatedChargeAmount = 1 "
                           "WHERE QuoteNumber = ?",
                           {quote.number});
    } else if (quote.lineItems) {
        // 40 hours at 150 and 2 days at 1,100, as the quote's rate lines say.
        const double exTax = 40 * 150 + 2 * 1100;
        connection.Execute("UPDATE QuoteHeader SET PrintLineItemChargeHours = 1, PrintLineItemChargeAmount = 1, "
                           "LineItemChargeHours = ?, LineItemChargeAmountExTax = ?, LineItemChargeAmount = ?, "
                           "LineItemTaxAmount = ? WHERE QuoteNumber = ?",
                           {42.0, exTax, Round(exTax * kTaxFactor, 2), Round(exTax * (kTaxFactor - 1), 2), quote.number});
    }
}

void AddQuoteTexts(data::Connection& connection, const std::vector<SampleQuoteRow>& quotes) {
    InsertRow(connection, "DocumentUserDefinedTexts",
              {"CompanyID", "dudtUDTDocumentType", "dudtUDTID", "dudtUDTDescription", "dudtUDTText"},
              {kCompany, "003", 1, "Validity",
               "Prices are firm for the validity of this quote. Travel outside the metropolitan area is charged at "
               "cost."});
    InsertRow(connection, "DocumentUserDefinedTexts",
              {"CompanyID", "dudtUDTDocumentType", "dudtUDTID", "dudtUDTDescription", "dudtUDTText"},
              {kCompany, "003", 2, "Terms of engagement",
               "Terms of engagement\r\nThe work is carried out on the terms of our services agreement. Changes to the "
               "scope are quoted separately before they are begun."});
    // The first agreed-charge quote carries both, the first on its line items the closing text.
    for (const SampleQuoteRow& quote : quotes) {
        const bool first = &quote == &quotes.front();
        if (!first && !quote.lineItems) continue;
        InsertRow(connection, "DocumentNumberUserDefinedTexts",
                  {"CompanyID", "dnutDocumentNumber", "dnutDocumentType", "dnutUDTID", "dnutPrintSequence",
                   "dnutPrintAsAttachment"},
                  {kCompany, quote.number, "003", 1, 1, false});
        if (first)
            InsertRow(connection, "DocumentNumberUserDefinedTexts",
                      {"CompanyID", "dnutDocumentNumber", "dnutDocumentType", "dnutUDTID", "dnutPrintSequence",
                       "dnutPrintAsAttachment"},
                      {kCompany, quote.number, "003", 2, 2, true});
        if (!first) break;
    }
}

}  // namespace

void AddPrintedQuoteSettings(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    AddSettlementTerms(connection);
    AddCostingItems(connection);
    // Lines the quote form made carry the quote-line indicator the layouts print by.
    for (const char* table : {"QuoteItemAC", "QuoteVersionItemAC", "QuoteItemTM", "QuoteVersionItemTM"})
        connection.Execute(std::string("UPDATE ") + table + " SET QuoteLineIndicator = 'QI' WHERE QuoteLineIndicator IS NULL");
    const std::vector<SampleQuoteRow> quotes = ReadQuotes(connection);
    int index = 0;
    for (const SampleQuoteRow& quote : quotes) {
        ++index;
        const Variant validUntil =
            quote.quoteDate.IsNull() ? Variant::Null() : Variant(Date(CDate(quote.quoteDate).Serial() + kQuoteValidDays));
        connection.Execute(
            "UPDATE QuoteHeader SET BillerDetailsID = 1, Reference = ?, QuoteValidUntil = ?, CustomerPONumber = ?, "
            "SettlementCode = (SELECT CUSTOMER.SettlementCode FROM CUSTOMER WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID "
            "AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode), "
            "Street = (SELECT CUSTOMER.Street FROM CUSTOMER WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID "
            "AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode), "
            "StateProvince = (SELECT CUSTOMER.StateProvince FROM CUSTOMER WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID "
            "AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode), "
            "Postcode = (SELECT CUSTOMER.Postcode FROM CUSTOMER WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID "
            "AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode) WHERE QuoteNumber = ?",
            {"RFQ-" + std::to_string(1000 + index), validUntil, "PO-" + std::to_string(7000 + index), quote.number});
        connection.Execute("UPDATE QuoteVersionHeader SET Reference = ?, QuoteValidUntil = ? WHERE QuoteNumber = ?",
                           {"RFQ-" + std::to_string(1000 + index), validUntil, quote.number});
        SetEstimateFigures(connection, quote);
    }
    if (!quotes.empty()) AddQuoteTexts(connection, quotes);
}

}  // namespace orlan::sample
