// What the forecast revenue and billings pivots show of the sample firm's
// next quarter: an accepted order of the first project's customer with
//
// - a support retainer serviced over the whole quarter and billed on its
//   first day, a go-live support fortnight from the middle of the second
//   period to the middle of the third, billed on its last day, and hardware
//   delivered and billed early in the second period (agreed charges);
// - one employee's coming billable forecast weeks on the first project,
//   charged to the order and billed on the first day of the period after
//   the one they are forecast for (time and materials);
//
// and the order's billing values by period, which list it for billing.
#include "FinanceSections.h"
#include "SalesSections.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleForecastPivots.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr double kForecastPivotTaxRate = 10;
constexpr int kForecastPivotItem = 801;  // the billable line of the coming periods' forecast days

Date ForecastPivotDay(Date day, double days) { return Date(day.Serial() + days); }
Date NextPeriodStart(Date start) { return DateSerial(Year(start), Month(start) + 1, 1); }

// An agreed-charge item of the order, priced without tax.
struct OrderCharge {
    const char* type;
    const char* description;
    double quantity;
    double price;
    Date orderDate;
    Date revenueDate;
    Variant serviceFrom;
    Variant serviceTo;
};

void AddOrderCharge(data::Connection& connection, const std::string& project, int item, const OrderCharge& charge) {
    const double amount = charge.quantity * charge.price;
    const double tax = amount * kForecastPivotTaxRate / 100;
    InsertRow(connection, "QuoteItemAC",
              {{"QuoteNumber", kSampleForecastOrder},
               {"ItemNumber", item},
               {"ItemType", charge.type},
               {"ItemDescription", charge.description},
               {"ProjectCode", project},
               {"ItemUnit", "EA"},
               {"ItemQuantity", charge.quantity},
               {"\"ItemDisc%\"", 0.0},
               {"ItemPrice", charge.price},
               {"ItemPriceIncludingTax", charge.price * (1 + kForecastPivotTaxRate / 100)},
               {"ItemDiscAmount", 0.0},
               {"ItemDiscAmountIncludingTax", 0.0},
               {"ItemGrossAmount", amount},
               {"TXCItemPrice", charge.price},
               {"TXCItemPriceIncludingTax", charge.price * (1 + kForecastPivotTaxRate / 100)},
               {"TXCItemDiscAmount", 0.0},
               {"TXCItemDiscAmountIncludingTax", 0.0},
               {"TXCItemGrossAmount", amount},
               {"ItemTaxCode", "GST"},
               {"\"ItemTax%\"", kForecastPivotTaxRate},
               {"ItemTaxAmount", tax},
               {"ItemNettAmount", amount + tax},
               {"TXCItemTaxAmount", tax},
               {"TXCItemNettAmount", amount + tax},
               {"CurrencyRate", 1.0},
               {"QuoteOrderDate", charge.orderDate},
               {"RevenueDateFrom", charge.revenueDate},
               {"ServiceDateFrom", charge.serviceFrom},
               {"ServiceDateTo", charge.serviceTo},
               {"ProvisionalAmount", false},
               {"QuoteLineIndicator", "QI"}});
}

// The order's agreed charges billed in a period, as its billing values hold them.
void AddBillingValue(data::Connection& connection, const std::string& project, const SamplePeriod& period,
                     const char* kind, double amountExTax) {
    InsertRow(connection, "QuoteProjectPeriodBDValues",
              {{"qppvQuoteNumber", kSampleForecastOrder},
               {"qppvProjectCode", project},
               {"qppvFinancialYear", period.year},
               {"qppvFinancialPeriod", period.period},
               {"CompanyID", kCompany},
               {std::string("qppv") + kind + "AmountIncTax", amountExTax * (1 + kForecastPivotTaxRate / 100)},
               {std::string("qppv") + kind + "AmountExTax", amountExTax}});
}

}  // namespace

void AddForecastPivotFigures(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    // The first project (the one the coming forecasts are on) and its customer.
    data::Recordset firstProject;
    firstProject.Open("SELECT \"Project Code\", \"Customer Code\" FROM PROJECT ORDER BY \"Project Code\"",
                      connection.shared_from_this());
    const SamplePeriod thisPeriod = SamplePeriodHolding(connection, Today());
    if (firstProject.IsEOF() || thisPeriod.year.empty()) return;
    const std::string project = CStr(firstProject.Fields(0L).Value());
    const Variant customer = firstProject.Fields(1L).Value();

    // The quarter's periods; the calendar runs a year past today's.
    SamplePeriod quarter[3];
    Date start = thisPeriod.start;
    for (SamplePeriod& period : quarter) {
        start = NextPeriodStart(start);
        period = SamplePeriodHolding(connection, start);
        if (period.year.empty()) return;
    }
    const Date first = quarter[0].start, second = quarter[1].start, third = quarter[2].start;
    const Date lastDay(NextPeriodStart(third).Serial() - 1);

    InsertRow(connection, "QuoteHeader",
              {{"QuoteNumber", kSampleForecastOrder}, {"CompanyID", kCompany},
               {"QuoteDescription", "Support retainer and consulting"}, {"PricesIncludeGST", false},
               {"CustomerCode", customer}, {"QuoteOrderTypeID", 2}, {"QuoteOrderTypeStatusID", 2},
               {"TaxSystem", 2}, {"QuoteDate", thisPeriod.start}, {"SaleDate", thisPeriod.start},
               {"ProjectCode", project}, {"CurrencyCode", kSampleCurrencyCode}, {"DefaultTaxCode", "GST"},
               {"DefaultTaxRate", kForecastPivotTaxRate}, {"TMServiceBasedOnEstimate", false},
               {"TMServiceBasedOnLineItems", false}, {"TMServiceBasedOnActual", false}});
    // Printed like the firm's other orders: its biller, and the customer's terms and address.
    connection.Execute(
        "UPDATE QuoteHeader SET BillerDetailsID = 1, SettlementCode = (SELECT CUSTOMER.SettlementCode FROM CUSTOMER "
        "WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode), "
        "Street = (SELECT CUSTOMER.Street FROM CUSTOMER WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID "
        "AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode), "
        "StateProvince = (SELECT CUSTOMER.StateProvince FROM CUSTOMER WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID "
        "AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode), "
        "Postcode = (SELECT CUSTOMER.Postcode FROM CUSTOMER WHERE CUSTOMER.CompanyID = QuoteHeader.CompanyID "
        "AND CUSTOMER.\"Customer Code\" = QuoteHeader.CustomerCode) WHERE QuoteNumber = ?",
        {kSampleForecastOrder});
    InsertRow(connection, "QuoteBillingTerms",
              {{"pbteQuoteNumber", kSampleForecastOrder}, {"pbteUseCurrentQuoteSaleDate", true},
               {"pbteUseAgreedChargeBillingSchedule", false}});

    const Date goLiveFrom = ForecastPivotDay(second, 14), goLiveTo = ForecastPivotDay(third, 13);
    const Date delivered = ForecastPivotDay(second, 4);
    const OrderCharge charges[] = {
        {"SE", "Support retainer", 1, kSampleRetainerPerDay * (lastDay.Serial() - first.Serial() + 1),
         thisPeriod.start, first, Variant(first), Variant(lastDay)},
        {"SE", "Go-live support", 1, kSampleGoLivePerDay * (goLiveTo.Serial() - goLiveFrom.Serial() + 1),
         thisPeriod.start, goLiveTo, Variant(goLiveFrom), Variant(goLiveTo)},
        {"PP", "Support hardware", 2, 1200, delivered, delivered, Variant::Null(), Variant::Null()},
    };
    for (int i = 0; i < 3; ++i) AddOrderCharge(connection, project, i + 1, charges[i]);
    AddBillingValue(connection, project, quarter[0], "Service", charges[0].price);
    AddBillingValue(connection, project, quarter[1], "Product", 2 * 1200);
    AddBillingValue(connection, project, quarter[2], "Service", charges[1].price);

    // The employee's forecast days of each period are billed when the next one starts.
    const std::string employee = SampleEmployeeNumber(builder.size.employees > 1 ? 1 : 0);
    for (const SamplePeriod& period : quarter) {
        const Date periodEnd(NextPeriodStart(period.start).Serial() - 1);
        connection.Execute(
            "UPDATE ForecastTimesheetDetail SET CustomerQuoteNumber = ?, DefaultBillableHours = Hours, "
            "DefaultBillableRate = ?, DefaultBillableRateIncludingTax = ?, OverrideRate = 0, "
            "OverrideRateIncludingTax = 0, BillingDateOverride = ? WHERE \"Employee Number\" = ? "
            "AND \"Item Number\" = ? AND \"Project Code\" = ? AND \"Todays Date\" >= ? AND \"Todays Date\" <= ?",
            {Variant(kSampleForecastOrder), Variant(kSampleForecastRate),
             Variant(kSampleForecastRate * (1 + kForecastPivotTaxRate / 100)), Variant(NextPeriodStart(period.start)),
             Variant(employee), Variant(kForecastPivotItem), Variant(project), Variant(period.start),
             Variant(periodEnd)});
    }
    builder.Report("forecast pivot figures", 1, 1);
}

}  // namespace orlan::sample
