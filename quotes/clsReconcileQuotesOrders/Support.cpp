/*
 * Supplies the table names, key lists, logon condition and item-kind records that the
 * reconciliation routines build their statements and rows from. The table functions choose by
 * table choice and date basis, and the key functions give the matching key columns. The four kinds
 * are single constant objects: KindOfCode hands out pointers to them, and other routines tell
 * kinds apart by address, so they must not be copied.
 */
#include "Support.h"

#include "SalesDesk/messages.h"
#include "orlan/value/Value.h"

namespace SalesDesk::reconcile {

std::string Point(std::string_view step) { return std::string(messages::kReconcileCode) + std::string(step); }

// The table and prefix become part of the SQL text, so pass only names fixed in code; the logon's
// two values travel as parameters.
Statement LogonCondition(const std::string& table, const std::string& prefix) {
    const OrlanShared::Component& component = ThisComponent();
    return {table + "." + prefix + "SystemUserID = ? AND " + table + "." + prefix + "SystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
}

// With 2 digits, 0.125 gives 0.12 and 0.375 gives 0.38.
double RoundAmount(double value, int digits) { return orlan::Round(value, digits); }

// Any choice other than kQuoteItems, not just kBillingSchedule, falls to the billing schedule
// table; the two functions below do the same.
const char* CrossReferenceTable(long tableChoice) {
    return tableChoice == kQuoteItems ? "QuoteProjectCrossReference" : "QuoteProjectBillingScheduleCrossReference";
}

const char* PeriodValuesTable(bool byBillingDate, long tableChoice) {
    if (byBillingDate)
        return tableChoice == kQuoteItems ? "QuoteProjectPeriodBDValues" : "QuoteProjectPeriodBillingScheduleBDValues";
    return tableChoice == kQuoteItems ? "QuoteProjectPeriodValues" : "QuoteProjectPeriodBillingScheduleValues";
}

const char* WeekValuesTable(bool byBillingDate, long tableChoice) {
    if (byBillingDate)
        return tableChoice == kQuoteItems ? "QuoteProjectWeekBDValues" : "QuoteProjectWeekBillingScheduleBDValues";
    return tableChoice == kQuoteItems ? "QuoteProjectWeekValues" : "QuoteProjectWeekBillingScheduleValues";
}

// ValueRows compares keys position by position, so the order within a list matters as much as its
// contents.
std::vector<ValueKey> CrossReferenceKeys(const std::string& quoteNumber, const std::string& projectCode) {
    return {{"qpcrQuoteNumber", quoteNumber}, {"qpcrProjectCode", projectCode}};
}

// Year and period are compared as texts: periods \"1\" and \"01\" would make two rows.
std::vector<ValueKey> PeriodKeys(const std::string& quoteNumber, const std::string& projectCode,
                                 const std::string& financialYear, const std::string& financialPeriod) {
    return {{"qppvQuoteNumber", quoteNumber},
            {"qppvProjectCode", projectCode},
            {"qppvFinancialYear", financialYear},
            {"qppvFinancialPeriod", financialPeriod}};
}

// The date is compared as an instant, so a time of day left in it would start a separate row for
// the same week.
std::vector<ValueKey> WeekKeys(const std::string& quoteNumber, const std::string& projectCode, orlan::Date weekEndDate) {
    return {{"qpwvQuoteNumber", quoteNumber}, {"qpwvProjectCode", projectCode}, {"qpwvWeekEndDate", weekEndDate}};
}

// The values are positional and must follow the field order of AgreedChargeKind. The extern
// declarations in Support.h give these constants external linkage, which a const at namespace
// scope lacks by default.
const AgreedChargeKind kProducts{"PP",    "Product", "Products", "wkQuoteItemProducts",
                                 "wpcp",  "-006",    messages::kErrorBuildingProducts,
                                 "-013",  messages::kErrorProductGSTTotals};
const AgreedChargeKind kServices{"SE",    "Service", "Services", "wkQuoteItemServices",
                                 "wpcs",  "-007",    messages::kErrorBuildingServices,
                                 "-014",  messages::kErrorServiceACGSTTotals};
const AgreedChargeKind kSoftware{"SW",    "Software", "Software", "wkQuoteItemSoftware",
                                 "wpco",  "-010",     messages::kErrorBuildingSoftware,
                                 "-017",  messages::kErrorSoftwareGSTTotals};
const AgreedChargeKind kMisc{"MI", "Misc", "Misc", "wkQuoteItemMisc", "wpcm", "-011", messages::kErrorBuildingMisc,
                             "-018", messages::kErrorMiscGSTTotals};

// Case counts here: \"pp\" gives nullptr, although the work file build accepts an item type in
// either case.
const AgreedChargeKind* KindOfCode(std::string_view code) {
    for (const AgreedChargeKind* kind : {&kServices, &kProducts, &kSoftware, &kMisc})
        if (code == kind->code) return kind;
    return nullptr;
}

}  // namespace SalesDesk::reconcile
