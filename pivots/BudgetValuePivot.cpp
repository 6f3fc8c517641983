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

std::string BudgetValuePivot::BuildBudgetListSQL() const {
    Component& component = ThisComponent();
    return "SELECT Budgets.sybuYear, Budgets.sybuPeriod, CUSTOMER.\"Customer Code\", CUSTOMER.\"Customer Name\", "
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
           "WHERE PROJECT.CompanyID = " +
           std::to_string(component.vlngCompanyID) + " AND Budgets.sybuBudgetFor = " +
           support::TextLiteral(component, "Project") + " AND Budgets.sybuBudgetDataType = " +
           support::TextLiteral(component, dataType_) + " AND Budgets.sybuBudgetPeriodType = " +
           support::TextLiteral(component, "Financial") + " AND (" +
           modReport::GetFinancialPeriodRangeFilter(component, CallingObjectID(), "Budgets", "sybuYear", "sybuPeriod") +
           ") ORDER BY CAST(Budgets.sybuYear AS INTEGER), CAST(Budgets.sybuPeriod AS INTEGER), "
           "PROJECT.\"Project Code\", Budgets.sybuBudgetID";
}

bool BudgetValuePivot::WriteRows(PivotRowWriter& writer) {
    Component& component = ThisComponent();
    support::ScopedRecordset budgets(component);
    SetLastStatement(BuildBudgetListSQL());
    budgets.OpenReadOnly(LastStatement());
    if (budgets.Empty()) return false;
    budgets->MoveLast();
    StartProgress(budgets->RecordCount());
    budgets->MoveFirst();

    for (; !budgets->IsEOF(); budgets->MoveNext()) {
        orlan::data::Recordset& budget = *budgets;
        std::vector<std::string> literals = {
            support::TextLiteral(component, modStringHandler::NzString(budget["sybuYear"].Value())),
            support::TextLiteral(component, modStringHandler::NzString(budget["sybuPeriod"].Value()))};
        for (const char* column : kBudgetProjectTextColumns)
            literals.push_back(support::TextLiteral(component, modStringHandler::NzString(budget[column].Value())));
        const orlan::Variant billable = budget["Billable"].Value();
        const std::string billableLiteral =
            support::BooleanLiteral(component, !billable.IsNull() && orlan::CBool(billable));
        for (const BudgetAmountKind& kind : kBudgetAmountKinds) {
            const orlan::Variant amount = budget[kind.column].Value();
            if (amount.IsNull()) continue;
            const orlan::Currency money = orlan::CCur(amount);
            if (money.Scaled() == 0) continue;
            std::vector<std::string> row = literals;
            row.push_back(support::TextLiteral(component, kind.text));
            row.push_back(billableLiteral);
            row.push_back(SQLMoneyLiteral(money));
            writer.Add(row);
        }
        StepProgress();
    }
    return true;
}

}  // namespace CrossTabBuilder
