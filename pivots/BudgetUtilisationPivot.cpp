#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "CrossTabBuilder/BudgetUtilisationPivots.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotModules.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kInvalidUseOfNullDates = 94;

// A financial period of the range with its first and last day.
struct UtilisationPeriodSpan {
    std::string year;
    std::string period;
    double first = 0;
    double last = 0;
};

// The utilisation budgets of the holders dated within the range, by holder
// key (compared without regard to case, as the database compares it), each
// holder's in date order.
class UtilisationBudgetsByHolder {
public:
    void Add(const std::string& key, double date, double percentage) {
        budgets_[orlan::UCase(key)].emplace_back(date, percentage);
    }
    // The percentage of the latest budget dated within the span; 0 for none.
    double LatestWithin(const std::string& key, const UtilisationPeriodSpan& span) const {
        const auto found = budgets_.find(orlan::UCase(key));
        if (found == budgets_.end()) return 0;
        const auto& dated = found->second;
        auto after = std::upper_bound(dated.begin(), dated.end(), span.last,
                                      [](double day, const std::pair<double, double>& budget) { return day < budget.first; });
        if (after == dated.begin()) return 0;
        --after;
        return after->first >= span.first ? after->second : 0;
    }

private:
    std::unordered_map<std::string, std::vector<std::pair<double, double>>> budgets_;
};

std::string BuildUtilisationPeriodListSQL(Component& component, const std::string& callingObjectID) {
    return "SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate, "
           "FinancialCalendar.EndDate FROM FinancialCalendarTypes INNER JOIN FinancialCalendar "
           "ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType "
           "WHERE FinancialCalendarTypes.DefaultTypeFlag = 1 AND (" +
           modReport::GetFinancialPeriodRangeFilter(component, callingObjectID, "FinancialCalendar", "FinancialYear",
                                                    "FinancialPeriod") +
           ") ORDER BY CAST(FinancialCalendar.FinancialYear AS INTEGER), "
           "CAST(FinancialCalendar.FinancialPeriod AS INTEGER)";
}

}  // namespace

BudgetUtilisationPivot::BudgetUtilisationPivot(const PivotDefinition& pivot, const char* budgetFor,
                                               const char* lookUpText)
    : RowPivot(pivot), budgetFor_(budgetFor), lookUpText_(lookUpText) {}

bool BudgetUtilisationPivot::WriteRows(PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset holders(component);
    holders.OpenReadOnly(SetLastStatement({BuildHolderListSQL(), {}}));
    if (holders.Empty()) return NothingToShow();
    holders->MoveLast();
    StartProgress(holders->RecordCount());
    holders->MoveFirst();

    support::ScopedRecordset periods(component);
    periods.OpenReadOnly(SetLastStatement({BuildUtilisationPeriodListSQL(component, CallingObjectID()), {}}));
    if (periods.Empty()) return NothingToShow();

    // The periods' dates and the budgets within them, read once for every holder.
    std::vector<UtilisationPeriodSpan> spans;
    UtilisationBudgetsByHolder budgets;
    orlan::data::Statement lookUp;
    try {
        for (; !periods->IsEOF(); periods->MoveNext()) {
            const orlan::Variant first = (*periods)["StartDate"].Value();
            const orlan::Variant last = (*periods)["EndDate"].Value();
            if (first.IsNull() || last.IsNull()) orlan::Raise(kInvalidUseOfNullDates, messages::kPeriodWithoutDates);
            spans.push_back({modStringHandler::NzString((*periods)["FinancialYear"].Value()),
                             modStringHandler::NzString((*periods)["FinancialPeriod"].Value()),
                             orlan::CDate(first).Serial(), orlan::CDate(last).Serial()});
        }
        double firstDay = spans.front().first;
        double lastDay = spans.front().last;
        for (const UtilisationPeriodSpan& span : spans) {
            firstDay = std::min(firstDay, span.first);
            lastDay = std::max(lastDay, span.last);
        }
        lookUp = {"SELECT sybuReferenceCode, sybuDate, sybuUtilisationPercentage FROM Budgets WHERE sybuBudgetFor = ? "
                  "AND sybuBudgetDataType = 'Utilisation' AND sybuBudgetPeriodType = 'Effective Date' "
                  "AND sybuDate >= ? AND sybuDate <= ? ORDER BY sybuReferenceCode, sybuDate, sybuBudgetID",
                  {orlan::Variant(budgetFor_), orlan::Variant(orlan::Date(firstDay).DatePart()),
                   orlan::Variant(orlan::Date(lastDay).DatePart())}};
        support::ScopedRecordset dated(component);
        dated.OpenReadOnly(lookUp);
        for (; !dated.Empty() && !dated->IsEOF(); dated->MoveNext())
            budgets.Add(modStringHandler::NzString((*dated)["sybuReferenceCode"].Value()),
                        orlan::CDate((*dated)["sybuDate"].Value()).Serial(),
                        modStringHandler::NzDouble((*dated)["sybuUtilisationPercentage"].Value()));
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(Definition().componentCode, "-500"),
                                            lookUpText_,
                                            orlan::data::ShownStatement(lookUp.sql.empty() ? mstrSQL : lookUp));
        return false;
    }

    for (; !holders->IsEOF(); holders->MoveNext()) {
        const std::string key = HolderKey(*holders);
        std::vector<orlan::Variant> texts;
        for (const std::string& text : HolderTexts(*holders)) texts.emplace_back(text);
        for (const UtilisationPeriodSpan& span : spans) {
            const double fraction = budgets.LatestWithin(key, span) / 100;
            if (fraction == 0) continue;
            std::vector<orlan::Variant> row = {orlan::Variant(span.year), orlan::Variant(span.period)};
            row.insert(row.end(), texts.begin(), texts.end());
            row.emplace_back(DecimalText(fraction));
            writer.Add(row);
        }
        StepProgress();
    }
    return true;
}

}  // namespace CrossTabBuilder
