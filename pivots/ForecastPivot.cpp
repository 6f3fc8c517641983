#include "CrossTabBuilder/ForecastPivot.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kForecastNoCriteria = 91;

// A second's pause that lets the caller repaint and cancel.
void ForecastPause() {
    orlan::CurrentClock().Sleep(1000);
    orlan::ui::DoEvents();
}

}  // namespace

std::string ForecastText(orlan::data::Recordset& row, const char* column) {
    return modStringHandler::NzString(row[column].Value());
}

ForecastPivot::ForecastPivot(const PivotDefinition& pivot) : RowPivot(pivot, OpenTimeout::Long) {}

ForecastPivot::~ForecastPivot() = default;

void ForecastPivot::Initialize(const CallerContext& context) {
    RowPivot::Initialize(context);
    reconcile_ = std::make_unique<SalesDesk::clsReconcileQuotesOrders>();
    CallerContext handedOn = context;
    handedOn.vadoDBConnection = ThisComponent().connection;
    reconcile_->pInitializeReconcileQuotesOrders(handedOn);
}

ForecastPivotRow ForecastPivot::AgreedChargeRowOf(orlan::data::Recordset& item, const ForecastPeriod& period,
                                                  const orlan::Currency& amount) {
    const orlan::Variant provisional = item["ProvisionalAmount"].Value();
    if (provisional.IsNull()) orlan::Raise(94, "Invalid use of Null");
    ForecastPivotRow row = SourceRowOf(item, "AC", period);
    row.purchasedProduct = ForecastText(item, "Purchased Product");
    row.service = ForecastText(item, "Service");
    row.softwareProduct = ForecastText(item, "Software Product");
    row.itemType = ForecastText(item, "Item Type");
    row.provisional = orlan::CBool(provisional);
    row.amount = amount;
    return row;
}

ForecastPivotRow ForecastPivot::SourceRowOf(orlan::data::Recordset& source, const char* type,
                                            const ForecastPeriod& period) {
    ForecastPivotRow row;
    row.type = type;
    row.year = period.year;
    row.period = period.period;
    row.customerCode = ForecastText(source, "Customer Code");
    row.customerName = ForecastText(source, "Customer Name");
    row.projectCode = ForecastText(source, "Project Code");
    row.projectTitle = ForecastText(source, "Project Title");
    row.projectLineOfBusiness = ForecastText(source, "Project Line Of Business");
    row.projectCategory = ForecastText(source, "Project Category");
    row.projectProfitCentre = ForecastText(source, "Project Profit Centre");
    row.quoteOrderType = ForecastText(source, "Quote Order Type");
    row.quoteOrderStatus = ForecastText(source, "Quote Order Status");
    row.quoteOrderOpen = ForecastText(source, "Quote Order Open");
    row.quoteOrderReference = ForecastText(source, "Quote Order Reference");
    row.quoteNumber = ForecastText(source, "Quote Number");
    row.itemType = "SE";
    return row;
}

orlan::Currency ForecastPivot::AgreedChargeAmount(orlan::data::Recordset& item, double share) const {
    const orlan::Variant nett = item["ItemNettAmount"].Value();
    const orlan::Variant tax = item["ItemTaxAmount"].Value();
    if (nett.IsNull() || (!pricesIncludeTax_ && tax.IsNull())) orlan::Raise(94, "Invalid use of Null");
    const double base = pricesIncludeTax_ ? orlan::CDbl(nett) : orlan::CDbl(nett) - orlan::CDbl(tax);
    return orlan::CCur(orlan::Variant(base * share));
}

orlan::Currency ForecastPivot::ForecastLineAmount(orlan::data::Recordset& line) const {
    const auto number = [&](const char* column) { return modStringHandler::NzDouble(line[column].Value()); };
    const bool overridden = number("OverrideRate") != 0;
    const double rate = overridden ? number(pricesIncludeTax_ ? "OverrideRateIncludingTax" : "OverrideRate")
                                   : number(pricesIncludeTax_ ? "DefaultBillableRateIncludingTax" : "DefaultBillableRate");
    return orlan::CCur(orlan::Variant(number("DefaultBillableHours") * rate));
}

std::optional<ForecastPivotRow> ForecastPivot::TMQuoteRowOf(orlan::data::Recordset& value,
                                                            const ForecastPeriod& period) const {
    const orlan::Currency amount = orlan::CCur(orlan::Variant(modStringHandler::NzDouble(
        value[pricesIncludeTax_ ? "qppvTMServiceAmountIncTax" : "qppvTMServiceAmountExTax"].Value())));
    if (amount.Scaled() == 0) return std::nullopt;
    ForecastPivotRow row = SourceRowOf(value, "TM For Quote", period);
    row.amount = amount;
    return row;
}

std::optional<ForecastPivotRow> ForecastPivot::TMOrderRowOf(orlan::data::Recordset& line,
                                                            const ForecastPeriod& period) const {
    const orlan::Currency amount = ForecastLineAmount(line);
    if (amount.Scaled() == 0) return std::nullopt;
    ForecastPivotRow row = SourceRowOf(line, "TM For Order", period);
    row.service = ForecastText(line, "Service");
    row.employeeName = ForecastText(line, "Employee Name");
    row.employeeProfitCentre = ForecastText(line, "Employee Profit Centre");
    row.employeeLineOfBusiness = ForecastText(line, "Employee Line Of Business");
    row.employmentBasis = ForecastText(line, "Employment Basis");
    row.amount = amount;
    return row;
}

bool ForecastPivot::RefreshQuoteActuals(orlan::data::Recordset& quote) {
    if (!modStringHandler::VariantToBoolean(quote["TMServiceBasedOnActual"].Value())) return false;
    const orlan::Variant includesTax = quote["PricesIncludeGST"].Value();
    const orlan::Variant quoteDate = quote["QuoteDate"].Value();
    const orlan::Variant saleDate = quote["SaleDate"].Value();
    if (includesTax.IsNull() || quoteDate.IsNull() || saleDate.IsNull()) orlan::Raise(94, "Invalid use of Null");
    reconcile_->pReconcile_TM_Services_ACTUAL_CrossReference(
        ForecastText(quote, "QuoteNumber"), orlan::CBool(includesTax),
        modStringHandler::NzDouble(quote["DefaultTaxRate"].Value()), orlan::CDate(quoteDate), orlan::CDate(saleDate));
    return true;
}

bool ForecastPivot::WriteRows(PivotRowWriter& writer) {
    Component& component = ThisComponent();
    splits_.clear();
    splitsRead_ = false;
    std::vector<ForecastPeriod> periods;
    {
        support::ScopedRecordset criteria(component);
        criteria.Ptr() = modMainMenu::GetMainMenu(component, CallingObjectID());
        if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kForecastNoCriteria, messages::kNoCriteriaRow);
        const auto bound = [&](const char* column) {
            const orlan::Variant value = (*criteria)[column].Value();
            if (value.IsNull()) orlan::Raise(94, messages::kNoPeriodBound);
            return orlan::CStr(value);
        };
        pricesIncludeTax_ = modStringHandler::VariantToBoolean((*criteria)["PricesIncludeTax"].Value());
        periods = BuildForecastPeriodList(component, bound("FromFinancialYear"), bound("FromPeriod"),
                                          bound("ToFinancialYear"), bound("ToPeriod"));
    }
    DisplayProgress(messages::kForecastGenerating);
    if (CommonKit::clsProgressBar* bar = ProgressBar()) bar->pInitialiseProgressBar(nullptr, static_cast<long>(periods.size()) + 1);
    StepProgress();
    ForecastPause();

    StartRun();
    bool complete = true;
    for (const ForecastPeriod& period : periods) {
        if (!period.held) {
            // Never run with another period's dates: report and go on.
            try {
                orlan::Raise(kForecastNoCriteria, messages::kForecastPeriodNotHeld);
            } catch (...) {
                modErrorHandler::ReportCurrentError(component, support::Point(Definition().componentCode, "-FR4"),
                                                    messages::kForecastPeriodNotHeldText,
                                                    period.year + "/" + period.period);
            }
            complete = false;
            StepProgress();
            continue;
        }
        DisplayProgress(messages::kForecastPeriodCaptionStart + period.period + "/" + period.year +
                        messages::kForecastPeriodCaptionEnd);
        const bool stepped = GeneratePeriod(period, writer);
        // The period's rows go before the next period starts.
        if (!writer.Finish() || !stepped || cancelled_) return false;
        StepProgress();
    }
    return complete;
}

const std::vector<ForecastPivot::SalesPersonShare>& ForecastPivot::SplitsOf(const std::string& projectCode) {
    if (!splitsRead_) ReadSplits();
    static const std::vector<SalesPersonShare> none;
    const auto found = splits_.find(orlan::FoldCase(projectCode));
    return found == splits_.end() ? none : found->second;
}

void ForecastPivot::ReadSplits() {
    splits_.clear();
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    rows.OpenReadOnly(SetLastStatement(
        {"SELECT PROJECT.\"Project Code\", ProjectEmployeeRevenueCostAllocationSplits.prcsPercentageSplit, "
        "EMPLOYEE.\"First Name\", EMPLOYEE.Surname FROM (PROJECT INNER JOIN ProjectEmployeeRevenueCostAllocationSplits "
        "ON PROJECT.\"Project Code\" = ProjectEmployeeRevenueCostAllocationSplits.prcsProjectCode) "
        "INNER JOIN EMPLOYEE ON ProjectEmployeeRevenueCostAllocationSplits.prcsEmployeeNumber = "
        "EMPLOYEE.\"Employee Number\" ORDER BY PROJECT.\"Project Code\", "
        "ProjectEmployeeRevenueCostAllocationSplits.prcsEmployeeNumber",
         {}}));
    for (; !rows.Empty() && !rows->IsEOF(); rows->MoveNext()) {
        const orlan::Variant first = (*rows)["First Name"].Value();
        const orlan::Variant surname = (*rows)["Surname"].Value();
        // First name, a blank and surname; either missing leaves no name.
        const std::string name =
            first.IsNull() || surname.IsNull() ? std::string() : orlan::CStr(first) + " " + orlan::CStr(surname);
        splits_[orlan::FoldCase(ForecastText(*rows, "Project Code"))].push_back(
            {name, modStringHandler::NzDouble((*rows)["prcsPercentageSplit"].Value())});
    }
    splitsRead_ = true;
}

void ForecastPivot::SplitBySalesPerson(ForecastPivotRow row, PivotRowWriter& writer) {
    const std::vector<SalesPersonShare>& shares = SplitsOf(row.projectCode);
    if (shares.empty()) {
        row.salesPersonName.clear();
        writer.Add(RowValues(row));
        return;
    }
    const orlan::Currency whole = row.amount;
    for (const SalesPersonShare& share : shares) {
        const orlan::Currency part = orlan::Currency::FromDouble(orlan::Round(whole.ToDouble() * share.percentage / 100, 2));
        if (part.Scaled() == 0) continue;
        row.salesPersonName = share.name;
        row.amount = part;
        writer.Add(RowValues(row));
    }
}

}  // namespace CrossTabBuilder
