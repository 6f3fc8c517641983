#include "Support.h"

#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/messages.h"
#include "orlan/value/Value.h"

namespace SalesDesk::reconcile {
namespace {

using OrlanShared::modStringHandler::FormatSQLValue;

constexpr int kLongCode = static_cast<int>(orlan::VarType::Long);
constexpr int kDoubleCode = static_cast<int>(orlan::VarType::Double);
constexpr int kDateCode = static_cast<int>(orlan::VarType::Date);
constexpr int kTextCode = static_cast<int>(orlan::VarType::String);

}  // namespace

std::string Text(const orlan::Variant& value) { return FormatSQLValue(ThisComponent(), value, kTextCode); }

std::string Number(long value) {
    return FormatSQLValue(ThisComponent(), orlan::Variant(static_cast<std::int32_t>(value)), kLongCode);
}

std::string Number(double value) { return FormatSQLValue(ThisComponent(), orlan::Variant(value), kDoubleCode); }

std::string DayLiteral(orlan::Date date) { return FormatSQLValue(ThisComponent(), orlan::Variant(date), kDateCode); }

std::string Point(std::string_view step) { return std::string(messages::kReconcileCode) + std::string(step); }

std::string LogonCondition(const std::string& table, const std::string& prefix) {
    const OrlanShared::Component& component = ThisComponent();
    return table + "." + prefix + "SystemUserID = " + Text(component.vstrSystemUserID) + " AND " + table + "." +
           prefix + "SystemPID = " + Number(component.vlngPID);
}

double RoundAmount(double value, int digits) { return orlan::Round(value, digits); }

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

std::vector<ValueKey> CrossReferenceKeys(const std::string& quoteNumber, const std::string& projectCode) {
    return {{"qpcrQuoteNumber", quoteNumber, Text(quoteNumber)}, {"qpcrProjectCode", projectCode, Text(projectCode)}};
}

std::vector<ValueKey> PeriodKeys(const std::string& quoteNumber, const std::string& projectCode,
                                 const std::string& financialYear, const std::string& financialPeriod) {
    return {{"qppvQuoteNumber", quoteNumber, Text(quoteNumber)},
            {"qppvProjectCode", projectCode, Text(projectCode)},
            {"qppvFinancialYear", financialYear, Text(financialYear)},
            {"qppvFinancialPeriod", financialPeriod, Text(financialPeriod)}};
}

std::vector<ValueKey> WeekKeys(const std::string& quoteNumber, const std::string& projectCode, orlan::Date weekEndDate) {
    return {{"qpwvQuoteNumber", quoteNumber, Text(quoteNumber)},
            {"qpwvProjectCode", projectCode, Text(projectCode)},
            {"qpwvWeekEndDate", weekEndDate, DayLiteral(weekEndDate)}};
}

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

const AgreedChargeKind* KindOfCode(std::string_view code) {
    for (const AgreedChargeKind* kind : {&kServices, &kProducts, &kSoftware, &kMisc})
        if (code == kind->code) return kind;
    return nullptr;
}

}  // namespace SalesDesk::reconcile
