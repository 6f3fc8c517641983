#include "CrossTabBuilder/BudgetValuePivots.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotModules.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

// The amount kinds in the order they are written, by the list's column.
struct BudgetAmountKind {
    const char* column;
    const char* text;
};
constexpr BudgetAmountKind kBudgetAmountKinds[] = {{"Service Amount", "Service"},
                                                   {"Product Amount", "Product"},
                                                   {"Software Amount", "Software"},
                                                   {"Misc Amount", "Misc"}};

// The list's text columns written to wkgpTextField3 to 9.
constexpr const char* kBudgetProjectTextColumns[] = {"Customer Code",           "Customer Name",
                                                     "Project Code",            "Project Title",
                                                     "Project Profit Centre",   "Project Line Of Business",
                                                     "Project Charge Basis"};

}  // namespace

BudgetValuePivot::BudgetValuePivot(const PivotDefinition& pivot, const char* dataType)
    : RowPivot(pivot), dataType_(dataType) {}

orlan::data::Statement BudgetValuePivot::BuildBudgetListSQL() const {
    Component& component = ThisComponent();
    return {"SELECT Budgets.sybuYear, Budgets.sybuPeriod, CUSTOMER.\"Customer Code\", CUSTOMER.\"Customer Name\", "
           "PROJECT.\"Project Code\", PROJECT.\"Project Title\", "
           "\"PROFIT CENTRE\".\"Profit Centre Description\" AS \"Project Profit Centre\", "
           "LineOfBusiness.LineOfBusinessDescription AS \"Project Line Of Business\", "
           "PROJECT.ProjectType AS \"Project Charge Basis\", PROJECT.Billable, "
           "Budgets.sybuServiceAmount AS \"Service Amount\", Budgets.sybuPurchasedProductAmount AS \"Product Amount\", "
           "Budgets.sybuSoftwareProductAmount AS \"Software Amount\", Budgets.sybuMiscAmount AS \"Misc Amount\" "
           "FROM ((((Budgets INNER JOIN PROJECT ON Budgets.sybuReferenceCode = PROJECT.\"Project Code\") "
           "INNER JOIN \"PROFIT CENTRE\" ON PROJECT.\"Profit Centre\" = \"PROFIT CENTRE\".\"Profit Centre\") "
           "INNER JOIN CUSTOMER ON PROJECT.\"Customer Code\" = CUSTOMER.\"Customer Code\" "
           "AND PROJECT.CompanyID = CUSTOMER.CompanyID) "
           "INNER JOIN LineOfBusiness ON PROJECT.LineOfBusinessCode = LineOfBusiness.LineOfBusinessCode) "
           "INNER JOIN \"PROJECT-CATEGORIES\" ON PROJECT.Category = \"PROJECT-CATEGORIES\".Category "
           "WHERE PROJECT.CompanyID = ? AND Budgets.sybuBudgetFor = 'Project' AND Budgets.sybuBudgetDataType = ? "
           "AND Budgets.sybuBudgetPeriodType = 'Financial' AND (" +
               modReport::GetFinancialPeriodRangeFilter(component, CallingObjectID(), "Budgets", "sybuYear", "sybuPeriod") +
               ") ORDER BY CAST(Budgets.sybuYear AS INTEGER), CAST(Budgets.sybuPeriod AS INTEGER), "
               "PROJECT.\"Project Code\", Budgets.sybuBudgetID",
           {orlan::Variant(component.vlngCompanyID), orlan::Variant(dataType_)}};
}

bool BudgetValuePivot::WriteRows(PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset budgets(component);
    budgets.OpenReadOnly(SetLastStatement(BuildBudgetListSQL()));
    if (budgets.Empty()) return NothingToShow();
    budgets->MoveLast();
    StartProgress(budgets->RecordCount());
    budgets->MoveFirst();

    for (; !budgets->IsEOF(); budgets->MoveNext()) {
        orlan::data::Recordset& budget = *budgets;
        std::vector<orlan::Variant> texts = {orlan::Variant(modStringHandler::NzString(budget["sybuYear"].Value())),
                                             orlan::Variant(modStringHandler::NzString(budget["sybuPeriod"].Value()))};
        for (const char* column : kBudgetProjectTextColumns)
            texts.emplace_back(modStringHandler::NzString(budget[column].Value()));
        const orlan::Variant billable = budget["Billable"].Value();
        const orlan::Variant billableFlag(!billable.IsNull() && orlan::CBool(billable));
        for (const BudgetAmountKind& kind : kBudgetAmountKinds) {
            const orlan::Variant amount = budget[kind.column].Value();
            if (amount.IsNull()) continue;
            const orlan::Currency money = orlan::CCur(amount);
            if (money.Scaled() == 0) continue;
            std::vector<orlan::Variant> row = texts;
            row.emplace_back(kind.text);
            row.push_back(billableFlag);
            row.emplace_back(MoneyText(money));
            writer.Add(row);
        }
        StepProgress();
    }
    return true;
}

}  // namespace CrossTabBuilder
