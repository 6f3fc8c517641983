#pragma once

// What the timesheet and forecast grids price alike on a day row they are
// writing: a transaction-currency rate turned into the project currency, and
// a side's default figures from its service rate procedure. Raises.
#include "orlan/data/Recordset.h"

namespace HoursCapture::pricing {

// The rate times the currency rate, rounded to six places and then to the
// project currency's digits, halves to even.
double Converted(double transactionRate, double currencyRate, int projectDigits);

// One side of a day row: its transaction currency, rate columns and default figure columns.
struct Side {
    const char* rate;            // "Charging" or "Costing"
    const char* baseCurrency;    // the transaction currency's column
    const char* figures;         // "Billable" or "Cost"
    const char* flag;            // the side's yes/no column
    const char* documentNumber;  // the quote or the purchase order
    const char* basis;
};
inline constexpr Side kCharge{"Charging", "CustomerQuoteCurrencyCode", "Billable",
                              "Billable", "CustomerQuoteNumber",       "ServiceChargeBasis"};
inline constexpr Side kCost{"Costing", "SupplierPurchaseOrderCurrencyCode", "Cost",
                            "Costed",  "SupplierPurchaseOrderNumber",       "ServiceCostBasis"};

// Zeroes the side's default figures (tax code Null) and, for a day with the
// side's flag, document and basis "AC" or "TM", sets them from the service
// rate procedure: the transaction-currency rates rounded to its digits, the
// project-currency ones converted with the row's currency rate.
void SetDefaultFigures(orlan::data::Recordset& row, const Side& side, int transactionDigits, int projectDigits);

}  // namespace HoursCapture::pricing
