// What creditor posting finds in the sample firm: in the current period (the
// history's first day), one supplier invoice a project awaiting posting, with
// an item of every kind (service, purchased product, software,
// miscellaneous and another) and the service line's cost split over the two
// employees whose time it supplied. The products are those debtor posting
// adds, so the project's margins set the bought items against the sold ones.
#include <algorithm>

#include <fmt/core.h>

#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr double kSuppliedHours = 7.5;
constexpr double kSuppliedRate = 70;

struct SupplierItemKind {
    const char* type;
    const char* column;  // the item's own code or description
    const char* value;
    double quantity;
    double amount;
    double discount;
    double tax;
};

void AddSupplierInvoice(data::Connection& connection, const std::string& number, Date date,
                        const std::string& project, const std::string& employee, const std::string& nextEmployee,
                        int index) {
    InsertRow(connection, "CreditorInvoiceHeader",
              {"CompanyID", "cinhCreditorInvoiceNumber", "cinhInvoiceDate", "cinhStatus", "cinhSupplierCode"},
              {kCompany, number, date, "30", "CONTRACT"});
    const double service = kSuppliedHours * kSuppliedRate;
    const SupplierItemKind kinds[] = {
        {"SE", "ciniItemDescription", "Contract consulting", kSuppliedHours, service, 0, service / 10},
        {"PP", "ciniPurchaseProductCode", index % 2 == 0 ? "PP-CABLE" : "PP-DESK", 2, 150, 5, 15},
        {"SW", "ciniProductCode", "SW-LEDGER", 1, 320, 0, 32},
        {"MI", "ciniItemDescription", "Courier", 1, 45, 0, 4.5},
        {"EX", "ciniItemDescription", "Equipment hire", 1, 60, 0, 6}};
    int item = 0;
    for (const SupplierItemKind& kind : kinds)
        InsertRow(connection, "CreditorInvoiceItem",
                  {{"CompanyID", kCompany}, {"ciniCreditorInvoiceNumber", number}, {"ciniItemNumber", ++item},
                   {"ciniProjectCode", project}, {"ciniItemType", kind.type}, {kind.column, kind.value},
                   {"ciniItemQuantity", kind.quantity}, {"ciniItemDiscountedAmount", kind.amount},
                   {"ciniItemDiscAmount", kind.discount}, {"ciniItemTaxAmount", kind.tax}});
    // The service line's cost, two thirds to the one who worked, a third to a colleague.
    int line = 0;
    for (const auto& [who, amount] : {std::pair{employee, service * 2 / 3}, std::pair{nextEmployee, service / 3}})
        InsertRow(connection, "CreditorInvoiceProjectServiceCostAlloc",
                  {"CompanyID", "ciraCreditorInvoiceNumber", "ciraItemNumber", "ciraProjectCode", "ciraServiceID",
                   "ciraEmployeeNumber", "ciraAmount"},
                  {kCompany, number, ++line, project, "CONSULT", who, amount});
}

}  // namespace

void AddCreditorPosting(const SampleBuilder& builder) {
    const Date historyStart = SampleHistoryStart(builder.size);
    const int projects = std::max(builder.size.projects, 1);
    const int employees = std::max(builder.size.employees, 1);
    for (int i = 0; i < projects; ++i) {
        AddSupplierInvoice(builder.connection, fmt::format("C{:07}", i + 1), historyStart, SampleProjectCode(i),
                           SampleEmployeeNumber(i % employees), SampleEmployeeNumber((i + 1) % employees), i);
        builder.Report("creditor posting", i + 1, projects);
    }
}

}  // namespace orlan::sample
