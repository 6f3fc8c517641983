// The column mappings of the pivots, in the order their inserts name them.
#include "CrossTabBuilder/PivotDefinition.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"

#include "PivotColumns.h"

#include <map>

// The sales pivots.
#include "SalesPivotDefinitions.h"

namespace CrossTabBuilder {
namespace {

using Kind = PivotColumnKind;

// The source columns named as code names them, and the captions they are shown under.
const std::map<std::string_view, const char*>& CodeNameCaptions() {
    static const std::map<std::string_view, const char*> captions = {
        {"ItemType", "Item Type"},
        {"TASK_NAME", "Task Name"},
        {"ForecastWork", "Forecast Work"},
        {"ActualWork", "Actual Work"},
        {"TimesheetBillableHours", "Timesheet Billable Hours"},
        {"TimesheetTotalHours", "Timesheet Total Hours"},
        {"YearPeriod", "Year Period"},
        {"CompanyID", "Company ID"},
        {"CompanyName", "Company Name"},
        {"CalendarID", "Calendar ID"},
        {"CalendarName", "Calendar Name"},
        {"HoursAvailable", "Hours Available"},
        {"MSP_PROJ_ID", "Plan ID"},
        {"CustomerQuoteNumber", "Customer Quote Number"},
        {"SupplierPurchaseOrderNumber", "Supplier Purchase Order Number"},
        {"ProjectCompanyID", "Project Company ID"},
        {"EmployeeCompanyID", "Employee Company ID"},
    };
    return captions;
}

PivotColumn TextColumn(int field, const char* source) {
    return {"wkgpTextField" + std::to_string(field), source, TextColumnKind(source)};
}

// Each period's figures across, the projects of each customer down.
orlan::excel::PivotFieldLayout ProjectsByPeriod(std::vector<std::string> data) {
    return {{"Customer Name", "Project Code"}, {"Financial Year", "Financial Period"}, std::move(data)};
}

std::vector<PivotColumn> TextColumns(const std::vector<const char*>& sources) {
    std::vector<PivotColumn> columns;
    for (std::size_t i = 0; i < sources.size(); ++i) columns.push_back(TextColumn(static_cast<int>(i) + 1, sources[i]));
    return columns;
}

PivotColumn YearPeriodColumn() { return {"wkgpNumericField1", "YearPeriod", Kind::Number}; }

PivotDefinition ProjectMarginPivot() {
    std::vector<PivotColumn> columns = TextColumns(
        {"Financial Year", "Financial Period", "Customer Code", "Customer Name", "Software Product", "Project Code",
         "Project Title", "Project Profit Centre", "Project Line Of Business", "Project Category", "Employee",
         "Employee Profit Centre", "Employee Line Of Business", "Employment Basis", "Service", "ItemType", "Product",
         "Supplier Code", "Supplier Name"});
    columns.push_back({"wkgpMoneyField1", "Project Margin", Kind::Money});
    columns.push_back(YearPeriodColumn());
    return {"PRJFR007", "COMCL021", "vwORLANPRJFR007", columns, {}, ProjectsByPeriod({"Project Margin"})};
}

PivotDefinition AdjustedMarginPivot() {
    std::vector<PivotColumn> columns = TextColumns(
        {"Financial Year", "Financial Period", "Customer Code", "Customer Name", "Project Category",
         "Software Product", "Project Profit Centre", "Project Code", "Project Title", "Employee", "Service",
         "ItemType", "Employment Basis", "Product", "Employee Profit Centre", "Supplier Code", "Supplier Name",
         "Project Line Of Business", "Employee Line Of Business"});
    columns.push_back({"wkgpMoneyField1", "Adjusted Project Margin", Kind::Money});
    columns.push_back(YearPeriodColumn());
    return {"PRJFR008", "COMCL019", "vwORLANPRJFR008", columns, {}, ProjectsByPeriod({"Adjusted Project Margin"})};
}

PivotDefinition AdjustedSalesPivot(const char* pivotId, const char* code, const char* view, const char* hours) {
    std::vector<PivotColumn> columns = TextColumns(
        {"Financial Year", "Financial Period", "Customer Code", "Customer Name", "Project Category",
         "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title", "Employee", "Service",
         "ItemType", "Employment Basis", "Employee Line Of Business", "Employee Profit Centre"});
    columns.push_back({"wkgpMoneyField1", "Adjusted Sales", Kind::Money});
    columns.push_back({"wkgpDoubleField1", hours, Kind::Double});
    columns.push_back(YearPeriodColumn());
    return {pivotId, code, view, columns, {}, ProjectsByPeriod({"Adjusted Sales", CodeNameCaptions().at(hours)})};
}

PivotDefinition ActualHoursPivot() {
    return {"PRJFR021",
            "COMCL075",
            "vwORLANPRJFR021",
            {TextColumn(1, "Management Year"), TextColumn(2, "Management Period"), TextColumn(3, "Employee Name"),
             TextColumn(4, "Employee Profit Centre"), TextColumn(11, "Employee Line Of Business"),
             TextColumn(12, "Employee Company"), TextColumn(5, "Project Code"), TextColumn(6, "Project Title"),
             TextColumn(7, "Project Profit Centre"), TextColumn(8, "Project Category"),
             TextColumn(9, "Project Line Of Business"), TextColumn(13, "Project Company"),
             TextColumn(10, "Customer Name"),
             {"wkgpDateField1", "Week End Date", Kind::Date},
             {"wkgpDoubleField1", "Actual Hours", Kind::Double},
             {"wkgpDoubleField2", "Actual Hours - Billable", Kind::Double},
             {"wkgpDoubleField3", "Actual Hours - Non Billable", Kind::Double}},
            {},
            {{"Employee Name", "Project Code"}, {"Week End Date"}, {"Actual Hours"}}};
}

// The budget pivots: their rows are written as values, from no view.
PivotDefinition BudgetUtilisationDefinition(const char* pivotId, const char* code,
                                            const std::vector<const char*>& holderColumns) {
    std::vector<const char*> texts = {"Financial Year", "Financial Period"};
    texts.insert(texts.end(), holderColumns.begin(), holderColumns.end());
    std::vector<PivotColumn> columns = TextColumns(texts);
    columns.push_back({"wkgpDoubleField1", "Budget Utilisation", Kind::Double});
    return {pivotId, code, "", columns, {},
            {{holderColumns.size() > 1 ? "Employee Name" : "Profit Centre"},
             {"Financial Year", "Financial Period"},
             {"Budget Utilisation"},
             {"Budget Utilisation"}}};
}

PivotDefinition BudgetValueDefinition(const char* pivotId, const char* code) {
    std::vector<PivotColumn> columns = TextColumns(
        {"Financial Year", "Financial Period", "Customer Code", "Customer Name", "Project Code", "Project Title",
         "Project Profit Centre", "Project Line Of Business", "Project Charge Basis", "Amount Type"});
    columns.push_back({"wkgpCheckBoxField1", "Billable", Kind::Number});
    columns.push_back({"wkgpMoneyField1", "Budget Amount", Kind::Money});
    return {pivotId, code, "", columns, {}, ProjectsByPeriod({"Budget Amount"})};
}

// The forecast pivots: 25 (revenue) or 26 (billings) texts and the amount.
PivotDefinition ForecastDefinition(const char* pivotId, const char* code, const std::vector<const char*>& lastTexts) {
    std::vector<const char*> texts = {
        "Financial Year", "Financial Period", "Customer Code", "Customer Name", "Project Code", "Project Title",
        "Project Line Of Business", "Project Category", "Project Profit Centre", "Purchased Product", "Service",
        "Employee Name", "Employee Profit Centre", "Employment Basis", "Software Product", "Item Type",
        "Quote Order Type", "Quote Order Status", "Quote Order Open", "Quote Order Reference", "Quote Number",
        "Provisional"};
    texts.insert(texts.end(), lastTexts.begin(), lastTexts.end());
    std::vector<PivotColumn> columns = TextColumns(texts);
    columns.push_back({"wkgpMoneyField1", "Amount", Kind::Money});
    return {pivotId, code, "", columns, {}, ProjectsByPeriod({"Amount"})};
}

}  // namespace

const std::vector<PivotDefinition>& AllPivots() {
    static const std::vector<PivotDefinition> pivots = [] {
        std::vector<PivotDefinition> all = {
            ProjectMarginPivot(),
            AdjustedMarginPivot(),
            AdjustedSalesPivot("PRJFR015", "COMCL017", "vwORLANPRJFR015", "TimesheetBillableHours"),
            AdjustedSalesPivot("PRJFR016", "COMCL016", "vwORLANPRJFR016", "TimesheetTotalHours"),
            ActualHoursPivot(),
            // The sales pivots.
            MgtPeriodBillableHoursPivot(),
            MgtPeriodSalesAnalysisPivot(),
            ProjectSalesAnalysisPivot(),
            SalesSplitPivot("PRJFR005", "COMCL018", "vwORLANPRJFR005", "Adjusted Sales"),
            SalesSplitPivot("PRJFR004", "COMCL020", "vwORLANPRJFR004", "Invoice Sales"),
            // Employee hours pivots.
            EmployeeTaskForecastPivot(),
            EmployeeActualForecastPivot(),
            EmployeeAvailableHoursPivot(),
            EmployeeForecastHoursPivot(),
            BudgetUtilisationDefinition("SYSFR001", "COMCL056",
                                        {"Employee Number", "Employee Name", "Profit Centre", "Employment Basis",
                                         "Supervisor Name", "Line Of Business"}),
            BudgetUtilisationDefinition("SYSFR002", "COMCL067", {"Profit Centre"}),
            BudgetValueDefinition("SYSFR003", "COMCL068"),
            BudgetValueDefinition("SYSFR004", "COMCL069"),
            BudgetValueDefinition("SYSFR005", "COMCL070"),
            ForecastDefinition("PRJFR019", "COMCL071", {"Sales Person", "Revenue Type", "Employee Line Of Business"}),
            ForecastDefinition("PRJFR020", "COMCL072",
                               {"Charge Basis", "Sales Person", "Billing Type", "Employee Line Of Business"}),
        };
        for (PivotDefinition& pivot : all) pivot = WithCaptions(std::move(pivot));
        return all;
    }();
    return pivots;
}

PivotColumnKind TextColumnKind(std::string_view source) {
    const bool yearOrPeriod = source == "Year" || source == "Period" || source.ends_with(" Year") ||
                              source.ends_with(" Period") || source == "FinancialYear" || source == "FinancialPeriod";
    return yearOrPeriod ? PivotColumnKind::Digits : PivotColumnKind::Text;
}

PivotDefinition WithCaptions(PivotDefinition pivot) {
    for (PivotColumn& column : pivot.columns) {
        const auto caption = CodeNameCaptions().find(column.sourceColumn);
        if (column.caption.empty() && caption != CodeNameCaptions().end()) column.caption = caption->second;
    }
    return pivot;
}

const PivotDefinition* FindPivot(std::string_view pivotId) {
    for (const PivotDefinition& pivot : AllPivots())
        if (pivot.pivotId == pivotId) return &pivot;
    return nullptr;
}

std::string SourceColumnSql(const PivotDefinition& pivot, const PivotColumn& column) {
    const bool spaced = column.sourceColumn.find_first_of(" -") != std::string::npos;
    const std::string name = spaced ? "\"" + column.sourceColumn + "\"" : column.sourceColumn;
    const std::string qualified = pivot.view + "." + name;
    // The view's year and period text goes into an exact number.
    if (column.kind == PivotColumnKind::Number) return "CAST(" + qualified + " AS DECIMAL(19, 0))";
    return qualified;
}

std::string ColumnHeading(const PivotDefinition&, const PivotColumn& column) {
    return column.caption.empty() ? column.sourceColumn : column.caption;
}

}  // namespace CrossTabBuilder
