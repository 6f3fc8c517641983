// The sample firm's finance: its company and currencies, tax codes, invoice
// types and run statuses, timesheet approval stages, document-number ranges
// and G/L accounts, then its financial calendar and exchange rates.
#include "FinanceSections.h"
#include "SampleRows.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

struct CurrencyRow {
    const char* code;
    const char* name;
    const char* abbreviated;
    const char* symbol;
    int decimals;
};

const CurrencyRow kCurrencies[] = {
    {"AUD", "Australian Dollar", "A Dollar", "$", 2},
    {"NZD", "New Zealand Dollar", "NZ Dollar", "$", 2},
    {"USD", "United States Dollar", "US Dollar", "$", 2},
    {"GBP", "Pound Sterling", "Pound", "£", 2},
    {"EUR", "Euro", "Euro", "€", 2},
};

void AddCurrencies(data::Connection& connection) {
    for (const CurrencyRow& currency : kCurrencies)
        InsertRow(connection, "CurrencyCodes",
                  {"cucoCurrencyCode", "cucoCurrencyName", "cucoCurrencyAbbreviatedName", "cucoCurrencySymbol",
                   "cucoCurrencyDigitsAfterDecimal", "cucoCurrencyDecimalSymbol", "cucoCurrencyDigitGrouping",
                   "cucoCurrencyDigitGroupSizes", "cucoCurrencyDigitGroupingSymbol", "cucoCurrencyPositivePattern",
                   "cucoCurrencyNegativePattern"},
                  {currency.code, currency.name, currency.abbreviated, currency.symbol, currency.decimals, ".", 3,
                   "3;0", ",", 0, 1});
}

void AddCompany(data::Connection& connection) {
    constexpr int kGoodsAndServicesTax = 2;
    InsertRow(connection, "Company",
              {"CompanyID", "CompanyName", "CompanyAbbreviatedName", "CurrencyCode", "TaxSystem",
               "ZeroRatedGSTFreeCode", "DefaultGSTTaxCode", "WholesaleCompany", "PriceIncludesGST",
               "DefaultInvoiceType", "DefaultCreditNoteType"},
              {static_cast<std::int32_t>(kSampleCompanyID), "Orlan Sample Consulting", "OSC", kSampleCurrencyCode,
               kGoodsAndServicesTax, "FRE", "GST", false, false, "INV", "CRN"});
    const std::pair<const char*, double> taxCodes[] = {{"GST", 10}, {"FRE", 0}, {"EXP", 0}};
    for (const auto& [code, rate] : taxCodes)
        InsertRow(connection, "TaxCodes", {"CompanyID", "tcdeTaxCode", "tcdeDescription", "tcdeTaxRate"},
                  {static_cast<std::int32_t>(kSampleCompanyID), code, std::string(code) + " tax", rate});
}

void AddInvoicingCodes(data::Connection& connection) {
    const std::tuple<const char*, const char*, bool> types[] = {{"INV", "Tax invoice", true},
                                                                {"CRN", "Credit note", false}};
    for (const auto& [type, description, debit] : types)
        InsertRow(connection, "InvoiceTypes", {"InvoiceType", "InvoiceTypeDescription", "DebitFlag"},
                  {type, description, debit});
    const std::pair<const char*, const char*> statuses[] = {
        {"10", "Created"}, {"20", "Generating"}, {"30", "Review"}, {"90", "Cancelled"}, {"99", "Completed"}};
    for (const auto& [status, description] : statuses)
        InsertRow(connection, "InvoiceRunStatus", {"inrsStatus", "inrsDescription"}, {status, description});
}

// Process 1 of each type; stage ids are the type's hundred plus the sequence.
void AddApprovalStages(data::Connection& connection) {
    struct Stage {
        int sequence;
        const char* description;
    };
    const Stage charge[] = {{5, "Draft"},
                            {11, "Supervisor approval"},
                            {12, "Project manager approval"},
                            {50, "Awaiting invoice generation"},
                            {55, "In an invoice run"},
                            {60, "Awaiting invoice review"},
                            {70, "Awaiting accrual reversal"},
                            {99, "Completed"}};
    const Stage cost[] = {{5, "Draft"}, {11, "Cost approval"}, {99, "Completed"}};
    const std::tuple<const char*, int, const Stage*, std::size_t> processes[] = {
        {"CHG", 100, charge, std::size(charge)}, {"CST", 200, cost, std::size(cost)}};
    for (const auto& [type, base, stages, count] : processes)
        for (std::size_t i = 0; i < count; ++i)
            InsertRow(connection, "TimesheetAppProStages",
                      {"tiasProcessType", "tiasProcessID", "tiasProcessStageID", "tiasProcessStageSequence",
                       "tiasProcessStageDescription"},
                      {type, 1, base + stages[i].sequence, stages[i].sequence, stages[i].description});
}

void AddDocumentNumberRanges(data::Connection& connection) {
    struct Range {
        const char* type;
        const char* description;
        double start, finish;
    };
    const Range ranges[] = {
        {"001", "Invoice", kSampleInvoiceRangeStart, 99999999},
        {"002", "Request", 20000, 29999},
        {"003", "Quote", 30000, 39999},
        {"004", "Purchase order", 40000, 49999},
        {"005", "Creditor invoice", 50000, 59999},
        {"006", "Project", 60000, 69999},
        {"007", "SCO record", 0, 999999},
    };
    for (const Range& range : ranges)
        InsertRow(connection, "DocumentNumbers",
                  {"CompanyID", "DocumentType", "DocumentTypeDescription", "StartDocumentNumber",
                   "FinishDocumentNumber"},
                  {static_cast<std::int32_t>(kSampleCompanyID), range.type, range.description, range.start,
                   range.finish});
}

void AddGeneralLedgerAccounts(data::Connection& connection) {
    constexpr std::int16_t kCodeGroup = 1;
    const std::tuple<const char*, const char*, bool> accounts[] = {
        {"4000", "Service revenue", false}, {"4050", "Service revenue offset", true}, {"1100", "Debtors", false},
        {"2200", "GST collected", false}};
    for (const auto& [code, description, offset] : accounts)
        InsertRow(connection, "GeneralLedgerAccountCodes",
                  {"CompanyID", "glacCodeGroupID", "glacAccountCode", "glacAccountDescription",
                   "glacIsServiceRevenueOffset"},
                  {static_cast<std::int32_t>(kSampleCompanyID), kCodeGroup, code, description, offset});
    InsertRow(connection, "TaxGeneralLedgerControlCodes",
              {"CompanyID", "tglcTaxCode", "tglcCodeGroupID", "tglcTaxCollectedGeneralLedgerCode"},
              {static_cast<std::int32_t>(kSampleCompanyID), "GST", kCodeGroup, "2200"});
}

}  // namespace

void AddFinance(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    AddCurrencies(connection);
    AddCompany(connection);
    AddInvoicingCodes(connection);
    AddApprovalStages(connection);
    AddDocumentNumberRanges(connection);
    AddGeneralLedgerAccounts(connection);
    builder.Report("company and numbering", 1, 1);
    const CalendarSpan span = SampleCalendarSpan(builder.size);
    AddFinancialCalendar(builder, span);
    AddExchangeRates(builder, span);
}

}  // namespace orlan::sample
