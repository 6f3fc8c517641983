#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CrossTabBuilder/RowPivot.h"

namespace CrossTabBuilder {

// Budgeted utilisation by budget holder and financial period of the
// criteria's range (default calendar type): for each holder and period, the
// latest "Utilisation" budget of the holder's kind dated inside the period,
// as a fraction; a budget dated before the period does not carry into it,
// and 0 % writes no row. A failed read of the budgets or of a period's dates
// is reported under the class's look-up point and fails the generate.
class BudgetUtilisationPivot : public RowPivot {
public:
    // budgetFor: the holders' kind in Budgets.sybuBudgetFor; lookUpText: the
    // text reported under the "-500" point.
    BudgetUtilisationPivot(const PivotDefinition& pivot, const char* budgetFor, const char* lookUpText);

protected:
    bool WriteRows(PivotRowWriter& writer) override;
    // The statement of the holder list.
    virtual std::string BuildHolderListSQL() const = 0;
    // The holder's key (its Budgets.sybuReferenceCode) on the list's row.
    virtual std::string HolderKey(orlan::data::Recordset& holder) const = 0;
    // The holder's texts, written from wkgpTextField3 on.
    virtual std::vector<std::string> HolderTexts(orlan::data::Recordset& holder) const = 0;

private:
    const char* budgetFor_;
    const char* lookUpText_;
};

#define ORLAN_UTILISATION_PIVOT_MEMBERS(ID)                                                            \
    void pInitialize##ID(const OrlanShared::CallerContext& context) { Initialize(context); }       \
    bool pGenerate##ID() { return Generate(); }                                                    \
    bool pCheck##ID##RecordsGenerated() { return CheckRecordsGenerated(); }                        \
    bool pDelete##ID##wkGenericPivotMapping() { return DeleteWorkfile(); }                         \
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

// Per active employee whose profit centre, employment basis and line of
// business have rows, with the employee's name, profit centre, employment
// basis, supervisor's name (empty without one) and line of business.
class clsSYSFR001 : public BudgetUtilisationPivot {
public:
    clsSYSFR001();
    ORLAN_UTILISATION_PIVOT_MEMBERS(SYSFR001)

protected:
    std::string BuildHolderListSQL() const override;
    std::string HolderKey(orlan::data::Recordset& holder) const override;
    std::vector<std::string> HolderTexts(orlan::data::Recordset& holder) const override;
};

// Per profit centre, by its description.
class clsSYSFR002 : public BudgetUtilisationPivot {
public:
    clsSYSFR002();
    ORLAN_UTILISATION_PIVOT_MEMBERS(SYSFR002)

protected:
    std::string BuildHolderListSQL() const override;
    std::string HolderKey(orlan::data::Recordset& holder) const override;
    std::vector<std::string> HolderTexts(orlan::data::Recordset& holder) const override;
};

#undef ORLAN_UTILISATION_PIVOT_MEMBERS

}  // namespace CrossTabBuilder
