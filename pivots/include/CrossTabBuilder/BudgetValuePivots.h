#pragma once

#include <memory>
#include <string>

#include "CrossTabBuilder/RowPivot.h"

namespace CrossTabBuilder {

// Project budgets of one data type for the company of the caller context
// and the financial periods of the criteria's range: one row per budget row
// and amount kind ("Service", "Product", "Software", "Misc", in that order)
// whose amount is neither 0 nor Null, with the project's customer, profit
// centre, line of business, charge basis and billable flag. A project
// without its customer, profit centre, line of business or category row is
// left out.
class BudgetValuePivot : public RowPivot {
public:
    // dataType: Budgets.sybuBudgetDataType of the pivot's budgets.
    BudgetValuePivot(const PivotDefinition& pivot, const char* dataType);

protected:
    bool WriteRows(PivotRowWriter& writer) override;

private:
    orlan::data::Statement BuildBudgetListSQL() const;

    const char* dataType_;
};

// Revenue (SYSFR003), billings (SYSFR004) and forecast revenue (SYSFR005).
#define ORLAN_BUDGET_VALUE_PIVOT(ID)                                                                   \
    class cls##ID : public BudgetValuePivot {                                                          \
    public:                                                                                            \
        cls##ID();                                                                                     \
        void pInitialize##ID(const OrlanShared::CallerContext& context) { Initialize(context); }       \
        bool pGenerate##ID() { return Generate(); }                                                    \
        bool pCheck##ID##RecordsGenerated() { return CheckRecordsGenerated(); }                        \
        bool pDelete##ID##wkGenericPivotMapping() { return DeleteWorkfile(); }                         \
        void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(bar); }  \
    };

ORLAN_BUDGET_VALUE_PIVOT(SYSFR003)
ORLAN_BUDGET_VALUE_PIVOT(SYSFR004)
ORLAN_BUDGET_VALUE_PIVOT(SYSFR005)

#undef ORLAN_BUDGET_VALUE_PIVOT

}  // namespace CrossTabBuilder
