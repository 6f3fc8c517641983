#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CrossTabBuilder/ForecastPeriods.h"
#include "CrossTabBuilder/RowPivot.h"
#include "orlan/value/Currency.h"

namespace SalesDesk {
class clsReconcileQuotesOrders;
}

namespace CrossTabBuilder {

// What a forecast pivot's period step hands to the sales-person split and
// the split to the row writer.
struct ForecastPivotRow {
    std::string type;  // revenue or billing type: "AC", "TM For Quote", "TM For Order"
    std::string year, period;
    std::string customerCode, customerName;
    std::string projectCode, projectTitle, projectLineOfBusiness, projectCategory, projectProfitCentre;
    std::string purchasedProduct, service;
    std::string employeeName, employeeProfitCentre, employeeLineOfBusiness, employmentBasis;
    std::string softwareProduct, itemType;
    std::string quoteOrderType, quoteOrderStatus, quoteOrderOpen, quoteOrderReference, quoteNumber;
    bool provisional = false;
    std::string chargeBasis;  // "AC" or "TM"; the billings pivot's only
    std::string salesPersonName;
    orlan::Currency amount;
};

// The forecast pivots' shared machinery: the period list of the criteria's
// range, a driver that runs the class's period steps period by period with
// its captions and progress steps, the sales-person split and the row
// writer. A period the default calendar does not hold is reported and
// skipped; its steps never run. The generate answers False when a step
// failed, a statement failed or the run was cancelled; the rows already
// written stay.
class ForecastPivot : public RowPivot {
    friend class ForecastSource;

public:
    explicit ForecastPivot(const PivotDefinition& pivot);
    ~ForecastPivot() override;
    // Also initialises the quote reconciliation on the component's connection.
    void Initialize(const OrlanShared::CallerContext& context) override;
    // Set while the generate yields; it ends the run after the current row.
    void pbooCancelProcessing(bool cancel) { cancelled_ = cancel; }

protected:
    bool WriteRows(PivotRowWriter& writer) override;
    // Called once a run, before its first period.
    virtual void StartRun() {}
    // The class's steps for one period, in their order; False stops the run.
    virtual bool GeneratePeriod(const ForecastPeriod& period, PivotRowWriter& writer) = 0;
    // The pivot row's values in the class's column order (the amount last).
    virtual std::vector<orlan::Variant> RowValues(const ForecastPivotRow& row) const = 0;

    bool Cancelled() const { return cancelled_; }
    // The criteria's PricesIncludeTax: amounts with tax rather than without.
    bool PricesIncludeTax() const { return pricesIncludeTax_; }
    // Writes the row once for each sales person of its project, each with
    // the share of the amount rounded to cents (a half to even), a share of
    // 0 writing nothing; once with an empty name and the whole amount for a
    // project without splits.
    void SplitBySalesPerson(ForecastPivotRow row, PivotRowWriter& writer);

    // The values every forecast row takes from its source view's row, item
    // type "SE" and the period's year and period.
    static ForecastPivotRow SourceRowOf(orlan::data::Recordset& source, const char* type, const ForecastPeriod& period);
    // An agreed-charge item's row of the amount; raises when its provisional flag is Null.
    static ForecastPivotRow AgreedChargeRowOf(orlan::data::Recordset& item, const ForecastPeriod& period,
                                              const orlan::Currency& amount);
    // An agreed-charge item's amount (with or without tax by the criteria)
    // times the share; raises on a Null amount it needs.
    orlan::Currency AgreedChargeAmount(orlan::data::Recordset& item, double share) const;
    // A forecast line's billable hours times its charge rate: the override
    // (told by the rate without tax) or the default, with or without tax.
    orlan::Currency ForecastLineAmount(orlan::data::Recordset& line) const;
    // A time-and-materials quote value's row, none when its amount (with or
    // without tax by the criteria) is 0.
    std::optional<ForecastPivotRow> TMQuoteRowOf(orlan::data::Recordset& value, const ForecastPeriod& period) const;
    // A forecast line's row at its amount, none when that is 0.
    std::optional<ForecastPivotRow> TMOrderRowOf(orlan::data::Recordset& line, const ForecastPeriod& period) const;
    // Brings a quote's actual time-and-materials values up to date when the
    // quote is based on them; raises on a Null flag or date it needs.
    // Answers whether it refreshed them.
    bool RefreshQuoteActuals(orlan::data::Recordset& quote);

private:
    struct SalesPersonShare {
        std::string name;
        double percentage = 0;
    };
    const std::vector<SalesPersonShare>& SplitsOf(const std::string& projectCode);
    // Every project's sales people, read once a run.
    void ReadSplits();

    bool cancelled_ = false;
    bool pricesIncludeTax_ = false;
    std::unique_ptr<SalesDesk::clsReconcileQuotesOrders> reconcile_;
    bool splitsRead_ = false;
    std::map<std::string, std::vector<SalesPersonShare>> splits_;  // by the project code folded
};

// A text column of a source row, Null as empty.
std::string ForecastText(orlan::data::Recordset& row, const char* column);

// The values of a forecast revenue (PRJFR019) and a forecast billings
// (PRJFR020) row in their pivots' column order.
std::vector<orlan::Variant> ForecastRevenueRowValues(const ForecastPivotRow& row);
std::vector<orlan::Variant> ForecastBillingsRowValues(const ForecastPivotRow& row);

}  // namespace CrossTabBuilder
